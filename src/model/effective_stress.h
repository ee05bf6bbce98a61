// Completion of the computation grid before every pass: vertical effective
// stresses, missing friction angles and undisturbed shear strengths, the
// critical depth for sand and the effective stresses held below it.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// Fills SEGSIGV (top and bottom effective stress of every segment, ksf / kPa),
// PHI where it is missing and a blow count is given, SU where it is missing
// (from the cone resistance), CRITDEPTH for CRITOPT = 1, and SIGVCRIT (the
// stresses held at the critical depth below it). Works on the grid of
// BuildGrid in place.
void EffectiveStressProfile(AnalysisModel& m);

}  // namespace velko
