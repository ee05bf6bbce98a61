// The General method: unit skin friction and end bearing given by the user
// with the soil profile.
#pragma once

#include "capacity/method_description.h"

namespace velko {

// Whether some grid segment has a user unit skin friction or end bearing; the
// General method runs only then.
bool HasUserUnitValues(const AnalysisModel& m);

// Tip area (ft2 or m2) of the General end bearing: the full section, the ring
// of OD and ENDID when the pile is unplugged, or the tip area given.
double GeneralTipArea(const AnalysisModel& m);

// The General method's state: the end bearing of every row (the user end
// bearing of the segment just above the row's tip) and the cumulative skin
// friction (factored by LRFDF).
struct GeneralState {
  TipRowArr EB;
  RowArr SKIN;
};
GeneralState& GeneralStateOf(AnalysisModel& m);
const GeneralState& GeneralStateOf(const AnalysisModel& m);

// Fills the state's EB and SKIN and the load-transfer column
// CUMFRIC(General) = SKIN for rows 1..NROWS.
void GeneralMethod(AnalysisModel& m);

extern const MethodDescription kGeneralMethod;

}  // namespace velko
