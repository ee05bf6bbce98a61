// The settlement sections of the report: the load-distribution and
// load-settlement section (notes, heading, t-z and tip curves, load versus
// settlement table) and the verification t-z curves at depths chosen by the
// user. Each computes its results into m.SETTLEMENT, then has the output
// layer print them and write their records to the graphic data file.
#pragma once

#include "core/run_context.h"

namespace velko {

// Notes and heading, the solve, its curves, then the load versus settlement
// table.
void LoadSettlementSection(RunContext& ctx);

// Heading, then one t-z curve per verification depth (TZCURVEDEPTH, ft / m);
// depths outside the soil profile are listed but get no curve.
void VerificationCurveSection(RunContext& ctx);

}  // namespace velko
