// The tip load-transfer (q-w) curve: tip load Q (lb / kN) mobilised at a tip
// movement w (in / m), scaled to the end bearing of the load-transfer method
// for the full pile length.
#pragma once

#include "model/analysis_model.h"

namespace velko {

// The curve of the pile tip; `diameter` is the outside diameter in inches
// (English) or metres (SI).
QwCurve BuildTipCurve(const AnalysisModel& m, double diameter);

// Tip load at a tip movement w: the first point from point 1 on whose
// movement is at or beyond w and the point before it are interpolated
// linearly; beyond the last point the last load applies.
double TipLoadAt(const QwCurve& qw, double w);

}  // namespace velko
