// Writers of why a run stops before its computation, and of what the
// soil-extent test found: the fixed messages of the checks and the line that
// names the file, the line and the item, on the console and in the report.
#pragma once

#include "core/run_stop.h"
#include "report/output_unit.h"

namespace velko {

struct AnalysisModel;

// A stop of the soil and grid checks: its fixed message, then the line naming
// the file, the line and the item; an input value, a read, output or
// internal error: one line ("INPUT ERROR: ..." and so on).
void WriteStopMessage(OutputUnit& console, OutputUnit& report, const AnalysisModel& m, const RunStop& stop);

// The console warning when the deepest soil row lies too high, then either
// the stop or the report warning and the proceeding message.
void WriteSoilExtentMessages(OutputUnit& console, OutputUnit& report, const AnalysisModel& m, const SoilExtent& e);

}  // namespace velko
