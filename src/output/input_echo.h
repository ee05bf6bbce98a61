// The input information section of the report: the project, the methods and
// options chosen, the pile and the soil tables, written once after the soil
// extent test and before the computation results.
#pragma once

namespace velko {

struct AnalysisModel;
class OutputUnit;

// Writes the whole input echo of the prepared model to the report. Where the
// echo shows a value as read (the total length, the batter angle in degrees,
// the soil depths, the user unit values in the report's units) it takes the
// copy kept as read.
void WriteInputEcho(OutputUnit& report, const AnalysisModel& m);

}  // namespace velko
