// Completion of the computation grid before every pass: vertical effective
// stresses, missing friction angles and undisturbed shear strengths, the
// critical depth for sand and the effective stresses held below it.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// Fills SEGSIGV (top and bottom effective stress of every segment, ksf / kPa),
// PHI where it is missing and a blow count is given, SU where it is missing
// (from the cone resistance), and SIGVCRIT (the stresses held at the critical
// depth below it). With CRITOPT = 1 the critical depth is the bottom of the
// first segment whose bottom stress exceeds 3.5 ksf (167.58 kPa), found here
// for the held stresses alone; CRITDEPTH keeps the depth as given. Works on
// the grid of BuildGrid in place.
void EffectiveStressProfile(AnalysisModel& m);

}  // namespace velko
