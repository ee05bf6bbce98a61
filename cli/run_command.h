// velko run: one analysis of an input data file.
#pragma once

#include <string>

#include "design.h"

namespace velko::cli {

struct RunOptions {
  std::string input;
  std::string profile;
  std::string outDir;
  std::string jsonFile;
  std::string csvDir;
  bool designAsked = false;
  DesignRequest design;
};

// Runs the analysis, prints its messages, summary and design answer, writes
// the JSON and CSV outputs; returns the exit status.
int RunCommand(const RunOptions& options);

}  // namespace velko::cli
