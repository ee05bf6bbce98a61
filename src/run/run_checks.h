// Checks of the input that protect the computation from values it cannot
// work with. Each failure throws InputError naming the input data file and the
// field.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// After reading: at least one soil row, a printing increment of at least 1 and
// a pile diameter (or perimeter) greater than zero.
void CheckRunInput(const AnalysisModel& m);

// After the embedded length is known: the pile-length rows fit the tables.
void CheckRowCount(const AnalysisModel& m);

}  // namespace velko
