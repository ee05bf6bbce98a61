// Checks of the soil profile before the computation, and the preparation of
// the soil depths: the profile must reach below the pile tip, close soil
// depths are merged, and the number of grid segments is limited to 500.
#pragma once

#include "core/run_context.h"

namespace velko {

// Tests that the soil profile reaches the embedded pile length plus two pile
// diameters. Writes the stop message and returns false (status 1) when
// SOILDEPTH is too shallow; otherwise writes the proceeding message and
// returns true. Expects TL as the total length and BATTER in degrees.
bool CheckSoilExtent(RunContext& ctx);

// Tests that the soil rows can be carried onto the grid: at least one row,
// and the first two rows not at one depth below the ground surface (the
// first segment would have no depth interval to interpolate in). Rows that
// merging puts at one depth count as at one depth, so the test gives the same
// answer before and after MergeSoilDepths. Writes the stop message to the
// console and the report and returns false (status 1) when a test fails.
bool CheckSoilRows(RunContext& ctx);

// Merges soil depths closer than half a pile-length increment DZ into one
// depth and moves depths between DZ/2 and DZ down to one full DZ.
void MergeSoilDepths(AnalysisModel& m);

// Counts the grid segments over SOILDEPTH. More than 500 segments, or a DZ of
// zero or below, stops the run (message to the console and the report,
// status 1, returns false). Otherwise sets NSUB, DZV = DZ cos(BATTER) (BATTER
// in radians) and PASS = 1.
bool CountSegments(RunContext& ctx);

}  // namespace velko
