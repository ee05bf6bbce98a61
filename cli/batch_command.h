// velko batch: many analyses at once on a pool of threads.
#pragma once

#include <string>
#include <vector>

namespace velko::cli {

struct BatchOptions {
  std::vector<std::string> inputs;
  unsigned jobs = 0;    // 0: all cores
  std::string profile;  // the profile of every input; empty: each input's .cpt sibling
  std::string outDir;
  std::string jsonFile;
  std::string csvFile;
};

// Runs every input, prints the batch table; returns the exit status (1 when
// any run stopped or an output could not be written).
int BatchCommand(const BatchOptions& options);

}  // namespace velko::cli
