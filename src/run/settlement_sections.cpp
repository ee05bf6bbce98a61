#include "run/settlement_sections.h"
#include "model/analysis_model.h"

#include "output/settlement_writers.h"
#include "settlement/load_settlement.h"

namespace velko {

void LoadSettlementSection(RunContext& ctx) {
  AnalysisModel& m = ctx.m;
  WriteLoadSettlementHead(ctx.report, m);
  LoadSettlementAnalysis(m);
  const Outputs out{ctx.report, ctx.graphic};
  const SettlementResults& r = m.SETTLEMENT;
  WriteReportCurves(out, m, r);
  WriteTipCurve(out, m, r);
  WriteLoadDistributions(out, m, r);
  WriteLoadSettlementTable(out, m, r);
}

void VerificationCurveSection(RunContext& ctx) {
  AnalysisModel& m = ctx.m;
  WriteVerificationHead(ctx.report);
  VerificationCurves(m, m.SETTLEMENT);
  WriteVerificationCurves({ctx.report, ctx.graphic}, m, m.SETTLEMENT);
}

}  // namespace velko
