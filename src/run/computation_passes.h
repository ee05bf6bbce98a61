// The two computation passes: which capacity methods run, in which order, and
// which tables they print.
#pragma once

#include "core/run_context.h"

namespace velko {

// Number of pile-length rows for the embedded length TL.
int CountRows(const AnalysisModel& m);

// Number of capacity tables the run writes (the graphic data file's header).
// Reads the grid of the pass: the General method counts only when some
// segment has user unit values.
int CountTables(const AnalysisModel& m);

// Pass 1 and pass 2, each starting from a freshly built grid.
void RunComputationPasses(RunContext& ctx);

}  // namespace velko
