// The FHWA method: displaced-volume side friction in sand, chart adhesion in
// clay and silt, tapered piles, and the FHWA end bearing in sand.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Shaft diameter (ft or m) at depth x below the ground: OD below the pile head
// down to the straight length ST, narrowing by the taper angle below it.
double FhwaShaftDiameter(const AnalysisModel& m, double x);

// Volume of soil displaced per unit length of pile at segment i (ft3/ft) and
// the taper angle acting there (degrees): the wall annulus of an open pile
// that the soil enters, the full section of a plugged, closed or solid one
// (narrowed by the taper below the straight length), or a tip area given for
// an H-pile. Reads the plug state that the latest FHWA accumulation left at
// row i.
struct FhwaDisplacement {
  double volume;
  double omega;
};
FhwaDisplacement FhwaDisplacedVolume(const AnalysisModel& m, int i);

// K_delta for the friction angle phi, between the charts of 25, 30, 35 and 40
// degrees (the nearest chart below 25 and from 40 on).
double FhwaKdelta(double phi, double omega, double v);

// The FHWA method's state: unit side friction per segment, its integration
// per row (unit friction at the tip, limit, increment and its limit,
// cumulative skin friction as printed), the adhesion factor of the last
// cohesive segment, and the end-bearing and plug-length columns of its
// end-bearing stage. The plug friction and the load-transfer column are
// PLUGFRIC and CUMFRIC of MethodId::Fhwa.
struct FhwaState {
  Pair FRIC;
  RowArr FROW, FMAXROW, INC, INCMAX, SKIN;
  double ALPHA;
  TipRowArr EB, PLUGLEN;
};
FhwaState& FhwaStateOf(AnalysisModel& m);
const FhwaState& FhwaStateOf(const AnalysisModel& m);

// Fills FRIC and PLUGFRIC(MethodId::Fhwa) of every grid segment, then
// integrates along the pile into FROW, FMAXROW, INC, INCMAX, SKIN (the
// factored sum, as printed) of the state, SKINF and the load-transfer column
// CUMFRIC(MethodId::Fhwa). Sets MODE to FHWA.
void FhwaMethod(AnalysisModel& m);

// End bearing of a sand or silt segment i: N'q alpha_t times the effective
// stress (capped at 150 kPa), limited by the chart's limiting tip resistance
// and by QMAX.
void FhwaSandBearing(AnalysisModel& m, int i);

extern const MethodDescription kFhwaMethod;

}  // namespace velko
