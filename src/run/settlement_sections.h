// The settlement sections of the report: the load-distribution and
// load-settlement section (notes, heading, t-z and tip curves, load versus
// settlement table) and the verification t-z curves at depths chosen by the
// user. The solve leaves its results in m.SETTLEMENT; the writers print them
// and write their records to the graphic data file, changing nothing.
#pragma once

#include "core/run_context.h"

namespace velko {

// Notes and heading, the curves of the solve, then the load versus settlement
// table, from the results in m.SETTLEMENT.
void WriteLoadSettlementSection(RunContext& ctx);

// Heading, then one t-z curve per verification depth (TZCURVEDEPTH, ft / m);
// depths outside the soil profile are listed but get no curve.
void WriteVerificationSection(RunContext& ctx);

// The solve, then its section.
void LoadSettlementSection(RunContext& ctx);

// The verification curves, then their section.
void VerificationCurveSection(RunContext& ctx);

}  // namespace velko
