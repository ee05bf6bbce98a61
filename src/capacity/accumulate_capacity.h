// The end-bearing stage of every capacity method: for each candidate pile
// length the end bearing (or soil-plug resistance) with the plug decision, or
// the self weight under tension, stored for the method in MODE.
#pragma once

#include "model/analysis_model.h"

namespace velko {

void AccumulateCapacity(AnalysisModel& m);

}  // namespace velko
