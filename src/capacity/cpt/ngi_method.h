// The NGI (CPT-based) method: sand friction from the relative density of the
// cone resistance, clay friction from su / sigma' and the plasticity index,
// end bearing from the cone resistance in sand and silt and 9 su in clay.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Fills SEGFRIC and PLUGFRIC(Ngi) for every grid segment. Raises a clay or
// silt bottom stress below 1e-10 to 1e-10 and, in English units, a sand top
// stress below 1e-8 to 1e-8 (after its friction is formed), in the shared
// SEGSIGV that the later methods read.
void NgiSideFriction(AnalysisModel& m);

// End bearing of sand and silt segment i (both ends).
void NgiSandBearing(AnalysisModel& m, int i);

extern const MethodDescription kNgiMethod;

}  // namespace velko
