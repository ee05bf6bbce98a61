// The ICP/MTD (CPT-based) method: sand friction from the cone resistance, the
// distance to the tip over the equivalent radius and a dilation term; clay by
// the ICP-05 rule; end bearing reduced by the pile diameter in sand and silt
// and the shared clay rule.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Fills SEGFRIC and PLUGFRIC(Icp) for every grid segment.
void IcpSideFriction(AnalysisModel& m);

// End bearing of sand and silt segment i (both ends alike).
void IcpSandBearing(AnalysisModel& m, int i);

extern const MethodDescription kIcpMethod;

}  // namespace velko
