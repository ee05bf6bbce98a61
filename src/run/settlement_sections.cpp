#include "run/settlement_sections.h"
#include "model/analysis_model.h"

#include "output/settlement_writers.h"
#include "settlement/load_settlement.h"

namespace velko {

void WriteLoadSettlementSection(RunContext& ctx) {
  const AnalysisModel& m = ctx.m;
  WriteLoadSettlementHead(ctx.report, m);
  const Outputs out{ctx.report, ctx.graphic};
  const SettlementResults& r = m.SETTLEMENT;
  WriteReportCurves(out, m, r);
  WriteTipCurve(out, m, r);
  WriteLoadDistributions(out, m, r);
  WriteLoadSettlementTable(out, m, r);
}

void WriteVerificationSection(RunContext& ctx) {
  WriteVerificationHead(ctx.report);
  WriteVerificationCurves({ctx.report, ctx.graphic}, ctx.m, ctx.m.SETTLEMENT);
}

void LoadSettlementSection(RunContext& ctx) {
  LoadSettlementAnalysis(ctx.m);
  WriteLoadSettlementSection(ctx);
}

void VerificationCurveSection(RunContext& ctx) {
  VerificationCurves(ctx.m, ctx.m.SETTLEMENT);
  WriteVerificationSection(ctx);
}

}  // namespace velko
