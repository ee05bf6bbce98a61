// The NGI (CPT-based) method: sand friction from the relative density of the
// cone resistance, clay friction from su / sigma' and the plasticity index,
// end bearing from the cone resistance in sand and silt and 9 su in clay.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Fills SEGFRIC and PLUGFRIC(Ngi) for every grid segment from the stresses as
// built; a clay or silt bottom stress counts as 1e-10 at least.
void NgiSideFriction(AnalysisModel& m);

// The stress floor that NGI leaves in the shared SEGSIGV once its friction is
// formed: every clay or silt bottom stress below 1e-10 is raised to 1e-10
// and, in English units, every sand top stress below 1e-8 to 1e-8. NGI's end
// bearing and the methods computed after it read the raised stresses.
void ApplyNgiStressFloor(AnalysisModel& m);

// End bearing of sand and silt segment i (both ends).
void NgiSandBearing(AnalysisModel& m, int i);

extern const MethodDescription kNgiMethod;

}  // namespace velko
