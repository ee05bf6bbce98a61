// The UWA (CPT-based) method: sand friction from the cone resistance, an
// effective area ratio set by the filling ratio of the open end, the distance
// to the tip and a dilation term; the ICP-05 rule in clay and silt; sand and
// silt end bearing growing with the effective area ratio.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Fills SEGFRIC and PLUGFRIC(Uwa) for every grid segment.
void UwaSideFriction(AnalysisModel& m);

// End bearing of sand and silt segment i into SEGQB(1..2, i).
void UwaSandBearing(AnalysisModel& m, int i);

extern const MethodDescription kUwaMethod;

}  // namespace velko
