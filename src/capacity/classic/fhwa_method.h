// The FHWA method: displaced-volume side friction in sand, chart adhesion in
// clay and silt, tapered piles, and the FHWA end bearing in sand.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Shaft diameter (ft or m) at depth x below the ground: OD below the pile head
// down to the straight length ST, narrowing by the taper angle below it.
double FhwaShaftDiameter(const AnalysisModel& m, double x);

// Fills FRIC_FHWA and PLUGFRIC(MethodId::Fhwa) of every grid segment, then
// integrates along the pile into FROW_FHWA, FMAXROW_FHWA, INC_FHWA,
// INCMAX_FHWA, SKIN_FHWA (the factored sum, as printed), SKINF and the
// load-transfer column CUMFRIC(MethodId::Fhwa). Sets MODE to FHWA.
void FhwaMethod(AnalysisModel& m);

// End bearing of a sand or silt segment i: N'q alpha_t times the effective
// stress (capped at 150 kPa), limited by the chart's limiting tip resistance
// and by QMAX. NQ(i) holds N'q alpha_t while the segment is worked on.
void FhwaSandBearing(AnalysisModel& m, int i);

extern const MethodDescription kFhwaMethod;

}  // namespace velko
