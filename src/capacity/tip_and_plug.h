// The tip resistance of every pile-length row: wall bearing, plugged bearing,
// the soil-plug decision of open-ended piles, and the pile's self weight under
// tension.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// TIPANN(j): the wall bearing QANN at the tip of row j. Without tip averaging
// the plug arrays PLUGFRIC0 and PLUGLEN are cleared (rows 1 .. NROWS + 1); row
// 1 of both is always 0.
void RowWallBearing(AnalysisModel& m);

// The depth of the water table that the self weight takes: WATERDEPTH, but a
// water table less than 1 (ft or m) below the ground is taken at 0.1.
double SelfWeightWaterDepth(double waterDepth);

// Self weight of the pile with its tip at depth x below ground, including the
// stick-up, with buoyancy below SelfWeightWaterDepth(WATERDEPTH). When solidForm is set and the pile
// is closed-ended or solid (XAREA > 1e-5 and PILETYPE 2, 4, 5 or 7, or a
// closed-ended pipe), the buoyancy acts on the full section.
double SelfWeight(const AnalysisModel& m, double x, bool solidForm);

// The plugged bearing and its QMAX limit at every row, the plug decision of an
// open-ended pile, the self weight under tension, and the storing of the
// selected value, the plug length and the plug state for the method in MODE.
void TipAndPlug(AnalysisModel& m);

}  // namespace velko
