// Friction of the soil plug inside an open-ended pile: the unit inner friction
// per segment (FINNER), its cumulative force from the ground surface
// (CUMINNER), and the part of it inside the enhanced end section at every row.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// FINNER for every segment and CUMINNER(1 .. 2 NSUB + 1) for every grid point.
// A clay or silt segment's strength ratio takes its bottom stress as 1e-10 at
// least; the grid's stresses are left as they are.
void InnerFriction(AnalysisModel& m);

// An unplugged pile has no inner friction: CUMINNER becomes 0 everywhere.
void ClearInnerFriction(AnalysisModel& m);

// ENDFRIC(j): the inner friction between the tip of row j and ENDLEN above it;
// ENDFRICINC(j): its increase from row j-1 to row j.
void EndSectionFriction(AnalysisModel& m);

}  // namespace velko
