// Checks of the soil profile before the computation, and the preparation of
// the soil depths: the profile must reach below the pile tip, close soil
// depths are merged, and the number of grid segments is limited to 500. The
// checks only look; the run prepares the model and writes what they found.
#pragma once

#include <optional>

#include "core/run_context.h"
#include "core/run_stop.h"
#include "model/analysis_model.h"

namespace velko {

// Tests that the soil profile reaches the embedded pile length plus two pile
// diameters. Expects TL as the total length and BATTER in degrees (the values
// as read).
SoilExtent CheckSoilExtent(const AnalysisModel& m);

// Writes what the soil-extent test found (see WriteSoilExtentMessages); a
// stop ends the run (status 1).
void WriteSoilExtent(RunContext& ctx, const SoilExtent& extent);

// Tests that the soil rows can be carried onto the grid: at least one row,
// and the first two rows not at one depth below the ground surface (the
// first segment would have no depth interval to interpolate in). Rows that
// merging puts at one depth count as at one depth, so the test gives the same
// answer before and after MergeSoilDepths.
std::optional<RunStop> CheckSoilRows(const AnalysisModel& m);

// Merges soil depths closer than half a pile-length increment DZ into one
// depth and moves depths between DZ/2 and DZ down to one full DZ.
void MergeSoilDepths(AnalysisModel& m);

// The number of grid segments over SOILDEPTH, at most 500 with a positive DZ.
inline constexpr int kMaxSegmentCount = kMaxSegments;
std::optional<RunStop> CheckSegmentCount(const AnalysisModel& m);

// Writes a stop (see WriteStopMessage) and ends the run with it: status 1,
// and the stop kept as the run's reason.
void WriteStop(RunContext& ctx, const RunStop& stop);

}  // namespace velko
