// End bearing of the USACE (Army Corps) method in sand and silt: its bearing
// capacity factor and the effective stress held from a critical depth down.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// The USACE method's state: the end-bearing and plug-length columns of its
// end-bearing stage, and what its sand and silt end bearing keeps from one
// segment to the next, set at the first sand or silt segment of every
// end-bearing stage. SIGC is the critical stress carried from one sand or
// silt segment to the next; S2 and S3 keep the first stress captured below 15
// and below 20 diameters by the denser friction-angle classes;
// criticalDepth is the stage's UsaceCriticalDepth.
struct UsaceState {
  TipRowArr EB, PLUGLEN;
  double SIGC, S2, S3;
  double criticalDepth;
};
UsaceState& UsaceStateOf(AnalysisModel& m);

// The critical depth of the end bearing when CRITOPT >= 1 (ft / m): with
// CRITOPT = 1 the bottom of the first sand or silt segment whose bottom
// effective stress exceeds 3.5 ksf (168 kPa), 0 when there is none (then
// every segment below the surface is below it); otherwise CRITDEPTH as given.
double UsaceCriticalDepth(const AnalysisModel& m);

// Bearing capacity factor Nq at the friction angle phi (degrees): linear in
// the digitised chart, 1.0 at phi <= 0 and 415.1 beyond 50 degrees.
double UsaceBearingFactor(double phi);

// Unit end bearing SEGQB(1..2, i) of sand or silt segment i: Nq times the
// effective stress, held at the critical stress once the segment top lies
// below the critical depth (10, 15 or 20 diameters plus 1 by the friction
// angle, or UsaceCriticalDepth when CRITOPT >= 1), limited by a user QMAX.
// Must see the sand and silt segments of one stage in order from the top.
void UsaceSandBearing(AnalysisModel& m, int i);

}  // namespace velko
