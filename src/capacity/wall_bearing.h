// End-bearing force on the pile wall (the annulus of an open section) at every
// grid point (QANN).
#pragma once

#include "model/analysis_model.h"

namespace velko {

// QANN at the top and bottom of every segment: the unit bearing times the
// annulus between OD and ENDID (or times TIPAREA when one is given). The unit
// bearing is SEGQB, except for the methods whose description asks for the
// cone-based wall bearing (the CPT-based methods, and the General method with
// them) on an open end section, which take the cone tip resistance of the grid
// point.
void WallBearing(AnalysisModel& m);

}  // namespace velko
