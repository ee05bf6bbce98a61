// The settlement stage at the end of the second pass: the hand-over of the
// load-transfer method's columns, the load-settlement section and the
// verification curves.
#pragma once

#include "core/run_context.h"

namespace velko {

// Copies, for every row, the chosen method's load-transfer column into SKIN,
// its unfactored end bearing into TIPSEL and its unit side friction at the tip
// into FROWCAP. A code outside 1..11 copies nothing.
void HandOverLoadTransferMethod(AnalysisModel& m, int ltmethodCode);

// The load-settlement section and, when verification depths are given, the
// verification curves; their results are left in m.SETTLEMENT. When the
// chosen load-transfer method has no table in this run, a notice replaces
// the sections.
void RunSettlementStage(RunContext& ctx);

}  // namespace velko
