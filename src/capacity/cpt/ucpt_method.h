// The UCPT (unified CPT-based) method: sand friction from the cone
// resistance, an effective area ratio set by the plug length ratio of the open
// end, the distance to the tip and a dilation term, on an interface friction
// angle of 29 degrees; the ICP-05 rule in clay and silt; end bearing as a
// fraction of the cone resistance set by the state of the tip.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Fills SEGFRIC and PLUGFRIC(Ucpt) for every grid segment.
void UcptSideFriction(AnalysisModel& m);

// End bearing of segment i into SEGQB(1..2, i): 0.5 qc on a closed-ended or
// plugged tip, 0.12 qc on an open one, in sand, silt and clay alike. Sand and
// silt are then held to their user maximum; clay is limited by the end-bearing
// stage.
void UcptSandBearing(AnalysisModel& m, int i);
void UcptClayBearing(AnalysisModel& m, int i);

extern const MethodDescription kUcptMethod;

}  // namespace velko
