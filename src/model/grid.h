// The computation grid: the soil profile divided into NSUB segments of equal
// vertical thickness DZV, with the soil table carried onto every segment.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// Builds the grid from the soil table: segment depths (ZG, ZTOP, ZBOT,
// GRIDZ, SEGTHK), the soil type of the row above each segment and every other
// soil column interpolated at the segment mid-depth. Uses the segment count
// of SOILDEPTH / DZ and DZV set by Prepare, and sets NSUB to that count (the
// value Prepare gave it). Segments below the deepest soil row take that row's
// values.
void BuildGrid(AnalysisModel& m);

// Number of segments of DZ in SOILDEPTH (the integer part, with a 1e-6
// tolerance). DZ must be positive.
int SegmentCount(const AnalysisModel& m);

}  // namespace velko
