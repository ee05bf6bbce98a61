// The context of one run: the analysis model and the open output units.
// Every routine of the engine takes it by reference, so runs share nothing.
#pragma once

#include <istream>
#include <optional>

#include "core/run_stop.h"

namespace velko {

struct AnalysisModel;
class OutputUnit;

struct RunContext {
  AnalysisModel& m;
  OutputUnit& console;  // unit 0
  OutputUnit& report;   // unit 8
  OutputUnit& graphic;  // unit 6
  std::istream& consoleIn;
  int status = 0;
  std::optional<RunStop> stop = std::nullopt;  // why the run stopped (the last stop when there are several)
};

}  // namespace velko
