// The Fugro 2004 (CPT-based) method: sand friction as a power law of the cone
// resistance, the stress level and the distance to the tip over the equivalent
// radius (compression and tension laws); clay by the ICP-05 rule; end bearing
// from the square root of the cone resistance and the tip area ratio in sand
// and silt, and the shared clay rule.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Fills SEGFRIC and PLUGFRIC(Fugro) for every grid segment.
void FugroSideFriction(AnalysisModel& m);

// End bearing of sand and silt segment i (both ends alike).
void FugroSandBearing(AnalysisModel& m, int i);

extern const MethodDescription kFugroMethod;

}  // namespace velko
