// Checks of the input that protect the computation from values it cannot
// work with. Each returns the stop naming the input data file, the line and
// the item, or nothing.
#pragma once

#include <optional>

#include "core/method_id.h"
#include "core/run_stop.h"
#include "model/analysis_model.h"

namespace velko {

// After the segment count: the pile-length rows of the embedded length fit
// the tables. Runs after the segment count so that a pile too long for DZ
// first meets the segment limit and its message, as any over-long grid does.
std::optional<RunStop> CheckRowCount(const AnalysisModel& m);

// A tapered pile (TAPER > 0) keeps a positive shaft diameter down to its tip:
// below the straight length ST the diameter narrows by 2 tan(TAPER) per unit
// length, and a taper that would close the shaft within the embedded length
// TL is refused. Expects TL as the embedded length.
std::optional<RunStop> CheckTaper(const AnalysisModel& m);

// The tip area TIPAREA as written (in2 or m2) fits the pile's section: at
// most the area a perimeter PERIMETER can enclose (a circle of that
// perimeter), else at most twice the square on the outside diameter OD (room
// for H-piles wider than deep).
std::optional<RunStop> CheckTipArea(const AnalysisModel& m, double tipAreaAsWritten);

// Before a method's capacity table is written: every printed row's skin
// friction, end bearing, ultimate capacity and unit friction fits its column
// (skin and tip F8.1, ultimate F9.1, unit friction F9.3). Only piles far
// beyond any driven pile reach these numbers; the stop names the method, the
// value and the pile length, so that the run stops instead of printing
// asterisks.
std::optional<RunStop> CheckTableFits(const AnalysisModel& m, MethodId id);

// When the Revised Lambda method is selected or chosen for unit load
// transfers: the modulus of elasticity and the section area of its pile
// compressibility number are positive.
std::optional<RunStop> CheckLambdaStiffness(const AnalysisModel& m);

// The stop of a load-settlement solve whose loads or movements overflow: the
// axial stiffness AE is too small for any pile material.
RunStop SettlementOverflowStop(const AnalysisModel& m);

}  // namespace velko
