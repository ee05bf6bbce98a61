// Short text summaries of run results for the command line.
#pragma once

#include <string>
#include <vector>

#include "velko/run.h"

namespace velko::cli {

// The lines a run wrote to the console after its banner, without empty lines:
// progress and stop messages.
std::vector<std::string> RunMessages(const RunResult& result);

// One method's line of a summary: its values at the full embedded length.
struct MethodSummary {
  std::string name;
  int inputCode = 0;
  bool selected = false;
  double pileLength = 0.0;
  double ultimateCapacity = 0.0;
  double skinFriction = 0.0;
  double endBearing = 0.0;  // self weight in tension
  bool computed = true;     // false: the method of unit load transfers named no computed method
};

// What a summary shows of one run; all a batch keeps of a run once it is over.
struct RunSummary {
  std::string input;
  int status = kRunStopped;
  std::string stopReason;  // the last console line of a stopped run
  UnitNames units;
  bool tension = false;
  // The selected methods in the order of the input codes, then the method of
  // unit load transfers when it was computed but not selected.
  std::vector<MethodSummary> methods;
  // The pile-head settlement at the largest load of the load-settlement curve.
  bool settled = false;
  int settlementMethodCode = 0;  // input code of the method of unit load transfers
  std::string settlementMethod;
  double largestLoad = 0.0;
  double settlementAtLargestLoad = 0.0;
};

// The name of the method of unit load transfers, or "load-transfer code N"
// when the code names no method.
std::string LoadTransferName(const SettlementResult& settlement);

RunSummary Summarize(const std::string& input, const RunResult& result);

// The summary table of one run: for every selected method the ultimate
// capacity, skin friction and end bearing (self weight in tension) at the full
// embedded length; then the pile-head settlement at the largest load when a
// load-settlement analysis was made, naming the method of unit load transfers.
std::string SummaryTable(const RunSummary& summary);

// The table of a batch: one line per selected method of every run, the
// settlement on the line of the method of unit load transfers; or the reason a
// run stopped.
std::string BatchTable(const std::vector<RunSummary>& runs);

}  // namespace velko::cli
