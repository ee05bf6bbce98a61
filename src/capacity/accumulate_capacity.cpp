#include "capacity/accumulate_capacity.h"

#include "capacity/end_bearing.h"
#include "capacity/inner_friction.h"
#include "capacity/tip_and_plug.h"
#include "capacity/wall_bearing.h"

namespace velko {

void AccumulateCapacity(AnalysisModel& m) {
  EndBearingByMode(m);
  WallBearing(m);
  InnerFriction(m);
  if (m.PLUG == 2) ClearInnerFriction(m);
  EndSectionFriction(m);
  RowWallBearing(m);
  TipAndPlug(m);
}

}  // namespace velko
