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

// What the settlement stage makes of the run's load-transfer method: a solve,
// a notice because the method has no table in this run, or a stop because
// the solve's movements overflow.
enum class SettlementPlan { Solve, GeneralNotComputed, CptNotComputed, MovementsOverflow };

// The solve: hands over the load-transfer method's columns, computes the
// load-settlement analysis and, when verification depths are given, the
// verification curves; the results are left in m.SETTLEMENT. Nothing is
// written. When the method has no table, nothing is computed.
SettlementPlan SolveSettlement(AnalysisModel& m);

// Writes what the solve left: the load-settlement section and the
// verification curves, or the notice that replaces them.
void WriteSettlement(RunContext& ctx, SettlementPlan plan);

// The solve, then its writing.
void RunSettlementStage(RunContext& ctx);

}  // namespace velko
