// The banner that opens the console output and the report, and the time stamp
// block of the report header.
#pragma once

#include <ctime>

#include "model/analysis_model.h"
#include "report/output_unit.h"

namespace velko {

void WriteBanner(OutputUnit& unit, const AnalysisModel& m);
void WriteTimeStamp(OutputUnit& report, const std::tm& now);

}  // namespace velko
