// Writers of the capacity results: the head of the computation results, the
// graphic data file's header record, each method's report notices and its
// table with its graphic records, from the finished tables alone.
#pragma once

#include "capacity/capacity_results.h"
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

// Writes the capacity results in the run's order: the graphic header, then
// stage by stage (General, the classic group, API RP-2A, the offshore group)
// the "no plasticity index" notices of every computed method and the tables
// of the selected ones, each table after its own method's notices (the
// classic group: after all the group's notices); where the General method was
// not computed for want of user unit values and is selected, a notice takes
// the place of its table. Ends before the table of results.stopBefore.
void WriteCapacityResults(Outputs out, const AnalysisModel& m, const CapacityResults& results);

}  // namespace velko
