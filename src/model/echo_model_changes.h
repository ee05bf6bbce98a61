// The changes the input echo makes to the model at its place in the run: every
// later step reads them.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// MODUNIT; XAREA computed from the section when AREAOPT = 0; TL becomes the
// embedded length TL - PSL; BATTER turned into radians; SOIL columns 14 and 15
// restored to the values as read.
void ApplyEchoModelChanges(AnalysisModel& m);

// XAREA from the diameters as read (AREAOPT = 0).
double SectionArea(const AnalysisModel& m);

}  // namespace velko
