// The USACE (Army Corps) method: effective-stress friction in sand held at the
// critical depth, adhesion factors in clay (by strength, or by strength ratio
// and slenderness with the long-pile option), both summed in silt, and the
// end bearing of usace_bearing.h.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Fills SEGFRIC and PLUGFRIC(Usace) for every grid segment.
void UsaceSideFriction(AnalysisModel& m);

// Long-pile factor of the adhesion by the slenderness r of the embedded pile:
// 1.0 up to r = 50, falling linearly to 0.7 at r = 120 and beyond.
double UsaceLongPileFactor(const AnalysisModel& m);

extern const MethodDescription kUsaceMethod;

}  // namespace velko
