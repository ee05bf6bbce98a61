// Prepare: the analysis model from the input as written. Everything the
// computation needs that follows from the input data file and the cone
// profile is done here once, before anything of the analysis is written; from
// here on no field of the model changes meaning during a run, and the values
// as written stay in the deck (the input echo shows them from there).
#pragma once

#include <optional>

#include "core/run_stop.h"
#include "model/analysis_model.h"
#include "run/soil_checks.h"
#include "velko/input_format.h"

namespace velko {

// What preparing found: the soil-extent test (written before the input echo)
// and the first check that stops the run. A stop of the soil-extent test
// comes before the echo; every other stop follows the echo and the head of
// the computation results.
struct Preparation {
  SoilExtent extent;
  std::optional<RunStop> stop;
  bool StopsBeforeEcho() const { return extent.stop.has_value(); }
};

// Prepares `m` from the deck and the profile. The model is filled in place
// rather than returned: it is a large block of fixed capacities that the run
// takes from fresh zero pages or from the caller's workspace, and it already
// holds the run-control texts (the input file that stop messages name). Its
// input fields are overwritten; nothing else of it is read.
//
// In this order, each step only when the ones before it passed:
//  1. the copy (FillModel, FillProfile): pile dimensions with the tip area
//     in ft2 or m2 and the equivalent diameter of a pile given by its
//     perimeter, the default enhanced end section, options, methods, the soil
//     table with its defaults, water table, unit conversions and "no limit"
//     markers, the auxiliary tables, the profile, the unit labels;
//  2. a pile in tension has no taper (TAPER = 0);
//  3. the soil-extent test (on the total length and the batter in degrees);
//  4. the modulus label MODUNIT; XAREA from the section as written when
//     AREAOPT = 0; TL becomes the embedded length TL - PSL and BATTER radians;
//  5. close soil depths are merged, then the soil-row and segment-count
//     tests; NSUB and DZV = DZ cos(BATTER);
//  6. the checks of the pile-length rows, the taper, the tip area and the
//     Revised Lambda stiffness.
Preparation Prepare(const InputDeck& deck, const ConeProfile& profile, AnalysisModel& m);

}  // namespace velko
