// Checks of the input that protect the computation from values it cannot
// work with. Each failure throws InputError naming the input data file and the
// field.
#pragma once

#include "core/method_id.h"
#include "model/analysis_model.h"

namespace velko {

// After the segment count: the pile-length rows of the embedded length fit
// the tables. Runs after CountSegments so that a pile too long for DZ first
// meets the segment limit and its message, as any over-long grid does.
void CheckRowCount(const AnalysisModel& m);

// A tapered pile (TAPER > 0) keeps a positive shaft diameter down to its tip:
// below the straight length ST the diameter narrows by 2 tan(TAPER) per unit
// length, and a taper that would close the shaft within the embedded length
// TL is refused. Expects TL as the embedded length.
void CheckTaper(const AnalysisModel& m);

// The tip area TIPAREA fits the pile's section: at most the area a perimeter
// PERIMETER can enclose (a circle of that perimeter), else at most twice the
// square on the outside diameter OD (room for H-piles wider than deep).
void CheckTipArea(const AnalysisModel& m);

// Before a method's capacity table is written: every printed row's skin
// friction, end bearing, ultimate capacity and unit friction fits its column
// (skin and tip F8.1, ultimate F9.1, unit friction F9.3). Only piles far
// beyond any driven pile reach these numbers; the run stops naming the
// method, the value and the pile length instead of printing asterisks.
void CheckTableFits(const AnalysisModel& m, MethodId id);

// When the Revised Lambda method is selected or chosen for unit load
// transfers: the modulus of elasticity and the section area of its pile
// compressibility number are positive.
void CheckLambdaStiffness(const AnalysisModel& m);

}  // namespace velko
