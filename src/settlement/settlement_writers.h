// Writers of the settlement results: each prints one part of the settlement
// sections to the report and writes its records to the graphic data file,
// from the results alone. English loads are printed in kips and English
// depths in feet; everything else as the results hold it.
#pragma once

#include "core/run_context.h"
#include "model/analysis_model.h"

namespace velko {

// Unit labels printed by the settlement sections.
struct SettlementLabels {
  const char* length;    // depths and distances
  const char* movement;  // pile and tip movements
  const char* force;
  const char* stress;  // unit load transfer
};
SettlementLabels SettlementLabelsFor(const AnalysisModel& m);

// The t-z curves of the report nodes below ground, numbered from 1, with
// their count on the graphic data file.
void WriteReportCurves(RunContext& ctx, const SettlementResults& r);

// The tip curve.
void WriteTipCurve(RunContext& ctx, const SettlementResults& r);

// What the solve leaves for the outputs: its warnings on the report; the
// number of solved tip movements and, for each, the load-distribution records
// of every NPRINT-th increment from the tip and of the head increment on the
// graphic data file.
void WriteLoadDistributions(RunContext& ctx, const SettlementResults& r);

// The load versus settlement table.
void WriteLoadSettlementTable(RunContext& ctx, const SettlementResults& r);

// The verification curves; a depth outside the soil profile is listed with a
// notice instead of a curve.
void WriteVerificationCurves(RunContext& ctx, const SettlementResults& r);

}  // namespace velko
