// Unit end bearing at the top and bottom of every grid segment (SEGQB) for the
// method being accumulated (MODE).
#pragma once

#include "model/analysis_model.h"

namespace velko {

// Sand and silt segments: NQ left at 0 gets the API factor at PHI - 5 (and
// keeps it); the method's sand branch then fills SEGQB, and NQ is restored to
// that value afterwards whatever the branch did with it. Methods without a
// sand branch leave SEGQB of the segment as it was. Clay segments: 9 SU,
// limited by QMAX unless QMAX is exactly 9999999.
void EndBearingByMode(AnalysisModel& m);

// Sand rule of the Revised Lambda and API RP-2A methods for segment i: NQ times the effective stress,
// limited by QMAX, or by LimitingEndBearing when QMAX is 9999999.
void SandBearingNqRule(AnalysisModel& m, int i);

// Limiting unit end bearing (ksf when english, else kPa) for a bearing factor
// nq and a friction angle phi (degrees), used when no user maximum is given.
double LimitingEndBearing(double nq, double phi, bool english);

}  // namespace velko
