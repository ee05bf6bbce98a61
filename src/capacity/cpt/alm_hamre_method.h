// The Alm and Hamre (CPT-based) method: unit side friction that decays with
// the distance from the tip from a peak towards a residual value. In sand the
// peak follows the cone resistance and the stress level and the residual is a
// fifth of it; in clay the peak is the soil table's peak friction (or 3 % of
// the cone resistance) and the residual follows the cone resistance and the
// stress level. End bearing from the cone resistance and the stress level.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Fills SEGFRIC and PLUGFRIC(AlmHamre) for every grid segment.
void AlmHamreSideFriction(AnalysisModel& m);

// End bearing of segment i into SEGQB(1..2, i): 0.15 qc sigma'v / pa with the
// stress at the top of the segment, at both ends, in sand, silt and clay
// alike. Sand and silt are then held to their user maximum; clay is limited by
// the end-bearing stage.
void AlmHamreSandBearing(AnalysisModel& m, int i);
void AlmHamreClayBearing(AnalysisModel& m, int i);

extern const MethodDescription kAlmHamreMethod;

}  // namespace velko
