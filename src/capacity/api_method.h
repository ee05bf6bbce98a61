// Side friction of a driven pile by the API method (mode 4): effective-stress
// friction in sand, the alpha rule in clay and silt, then the shared side
// resistance integration with the API limiting friction.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// Fills SEGFRIC for every grid segment and integrates it into CUMFRIC(kApi).
void ApiMethod(AnalysisModel& m);

// Adhesion factor of clay: 0.5 psi^-0.5 for psi <= 1, else 0.5 psi^-0.25, at
// most 1, with psi = su / effective stress.
double ClayAlpha(double psi);

}  // namespace velko
