#include "settlement/settlement_sections.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include "settlement/load_settlement.h"
#include "settlement/settlement_writers.h"

namespace velko {

void LoadSettlementSection(RunContext& ctx) {
  AnalysisModel& m = ctx.m;

  ctx.report.Write(
      "(/,/,12X,'NOTES:',/,12X,'- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN',/,"
      "12X,'  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION',/,"
      "12X,'  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.',/)");
  if (m.TENSION == 1)
    ctx.report.Write("(/,12X,'- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE',/,12X,'  BOUYANCY EFFECT.',/)");

  ctx.report.Write("(/,/,16X,49('*'))");
  ctx.report.Write("(16X,'* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *')");
  ctx.report.Write("(16X,'* CURVES FOR AXIAL LOADING                      *')");
  ctx.report.Write("(16X,49('*'),/,/)");

  LoadSettlementAnalysis(m);
  const SettlementResults& r = m.SETTLEMENT;
  WriteReportCurves(ctx, r);
  WriteTipCurve(ctx, r);
  WriteLoadDistributions(ctx, r);
  WriteLoadSettlementTable(ctx, r);
}

void VerificationCurveSection(RunContext& ctx) {
  AnalysisModel& m = ctx.m;
  ctx.report.Write("(/,/,16X,49('*'))");
  ctx.report.Write("(16X,'* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *')");
  ctx.report.Write("(16X,'* (t-z) CURVES FOR VERIFICATION                 *')");
  ctx.report.Write("(16X,49('*'),/,/)");

  VerificationCurves(m, m.SETTLEMENT);
  WriteVerificationCurves(ctx, m.SETTLEMENT);
}

}  // namespace velko
