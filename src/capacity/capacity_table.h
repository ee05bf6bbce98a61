// The capacity table of a method: the ultimate capacity of every pile-length
// row and which rows the report prints (the writers are in output/).
#pragma once

#include "core/run_context.h"
#include "model/analysis_model.h"

namespace velko {

// Tip depth (or elevation) and pile length (or elevation) of every row.
void FillDepthElev(AnalysisModel& m);
void FillLengthElev(AnalysisModel& m);

// Rows 1, 1 + NPRINT, 1 + 2 NPRINT, ... are printed, and the last row too.
bool IsPrintedRow(int j, int nrows, int nprint);
int CountPrintedRows(int nrows, int nprint);

// After a method's accumulation: multiplies its end bearing (or self weight)
// by the row's LRFDB, forms the ultimate capacity and keeps the method's
// columns in TABLE(id) for the load-transfer stage; forms the tip depth or
// elevation and the pile length or elevation of every row for the tables.
void FinishMethod(AnalysisModel& m, MethodId id);

}  // namespace velko
