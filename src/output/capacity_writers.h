// Writers of the capacity results: the head of the computation results, the
// graphic data file's header record and each method's table with its graphic
// records, from the finished table alone.
#pragma once

#include "model/analysis_model.h"
#include "output/outputs.h"

namespace velko {

// The head of the computation results.
void WriteComputationResultHead(OutputUnit& report);

// The graphic data file's header record: number of tables, printed rows per
// table, UNITS and LTMETHOD.
void WriteGraphicHeader(OutputUnit& graphic, const AnalysisModel& m, int tableCount);

// Writes the table of a finished method to the report and its printed rows to
// the graphic data file.
void WriteCapacityTable(Outputs out, const AnalysisModel& m, MethodId id);

}  // namespace velko
