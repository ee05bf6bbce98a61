// Prepare: everything the computation needs that follows from the input as
// read, done once after reading and before anything of the analysis is
// written. From here on no field of the model changes meaning during a run.
#pragma once

#include <optional>

#include "core/run_stop.h"
#include "model/analysis_model.h"
#include "run/soil_checks.h"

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

// In this order, each step only when the ones before it passed:
//  1. a pile in tension has no taper (TAPER = 0);
//  2. the soil-extent test (on the total length and the batter in degrees);
//  3. the modulus label MODUNIT; XAREA from the section when AREAOPT = 0;
//     TL becomes the embedded length TL - PSL and BATTER radians (the values
//     as read stay in TLTOTAL and BATTERREAD); the soil columns of the user
//     unit skin friction and end bearing take the values as read (the echo
//     shows their converted values);
//  4. close soil depths are merged (the depths as read stay in LDEPTHREAD),
//     then the soil-row and segment-count tests; NSUB and DZV = DZ cos(BATTER);
//  5. the checks of the pile-length rows, the taper and the Revised Lambda
//     stiffness.
Preparation PrepareAnalysis(AnalysisModel& m);

}  // namespace velko
