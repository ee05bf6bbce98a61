// Short text summaries of run results for the command line.
#pragma once

#include <string>
#include <vector>

#include "velko/run.h"

namespace velko::cli {

// The lines a run wrote to the console after its banner, without empty lines:
// progress and stop messages.
std::vector<std::string> RunMessages(const RunResult& result);

// The summary table of one run: for every computed and selected method the
// ultimate capacity, skin friction and end bearing (self weight in tension)
// at the full embedded length; then the pile-head settlement at the largest
// load when a load-settlement analysis was made.
std::string SummaryTable(const RunResult& result);

// The table of a batch: one line per selected method of every run, or the
// reason a run stopped.
std::string BatchTable(const std::vector<std::string>& inputs, const std::vector<RunResult>& results);

}  // namespace velko::cli
