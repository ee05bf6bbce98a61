// Unit end bearing at the top and bottom of every grid segment (SEGQB) for the
// method being accumulated (MODE).
#pragma once

#include "model/analysis_model.h"

namespace velko {

// The grid's N'q completed before a pass computes: a sand or silt segment
// whose NQ is 0 (below 1e-10) gets the API factor at PHI - 5.
void FillDefaultBearingFactors(AnalysisModel& m);

// Sand and silt segments: the method's sand branch fills SEGQB; methods
// without a sand branch leave SEGQB of the segment as it was. Clay segments:
// 9 SU, limited by QMAX unless QMAX is exactly 9999999. The grid's N'q is
// read, never written.
void EndBearingByMode(AnalysisModel& m);

// Sand rule of the Revised Lambda and API RP-2A methods for segment i: NQ times the effective stress,
// limited by QMAX, or by LimitingEndBearing when QMAX is 9999999.
void SandBearingNqRule(AnalysisModel& m, int i);

// Limiting unit end bearing (ksf when english, else kPa) for a bearing factor
// nq and a friction angle phi (degrees), used when no user maximum is given.
double LimitingEndBearing(double nq, double phi, bool english);

}  // namespace velko
