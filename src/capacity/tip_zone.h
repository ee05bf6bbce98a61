// A per-depth quantity evaluated at the tip of every pile-length row: either
// at the tip depth itself, or averaged over the zone from k D above to k D
// below the tip (k = TIPAVGDIAM, D = OD), as TIPAVG selects.
#pragma once

#include "model/analysis_model.h"

namespace velko {

using RowValues = Arr1<double, kMaxRows + 1>;

// Rows 1..NROWS of a pair array (top and bottom value of every segment,
// linear in between).
void EvaluateAtRows(const AnalysisModel& m, const Pair& values, RowValues& out);

// Rows 1..NROWS of a per-segment step value (constant within each segment).
void EvaluateStepAtRows(const AnalysisModel& m, const SegArr& values, RowValues& out);

}  // namespace velko
