// velko run: one analysis of an input data file.
#pragma once

#include <string>

namespace velko::cli {

struct RunOptions {
  std::string input;
  std::string profile;
  std::string outDir;
  std::string jsonFile;
};

// Runs the analysis, prints its messages and summary; returns the exit status.
int RunCommand(const RunOptions& options);

}  // namespace velko::cli
