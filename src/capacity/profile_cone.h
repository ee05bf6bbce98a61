// Cone tip resistance of the depth / cone-resistance profile at a depth.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// The profile value at depth z, interpolated linearly between the profile rows;
// the first row's value above it and the last row's value below it. Returns 0
// when no profile was read (NCPT = 0).
double ProfileCone(const AnalysisModel& m, double z);

}  // namespace velko
