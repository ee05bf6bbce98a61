// The API RP-2A (2010) method: effective-stress friction in sand, the alpha
// rule in clay and silt, the API limiting friction, and the Nq end bearing.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Fills SEGFRIC for every grid segment; reads the grid's stresses and leaves
// them as they are.
void ApiSideFriction(AnalysisModel& m);

extern const MethodDescription kApiMethod;

}  // namespace velko
