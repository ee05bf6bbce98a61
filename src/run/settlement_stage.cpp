#include "run/settlement_stage.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include "capacity/method_description.h"
#include "run/run_checks.h"
#include "run/settlement_sections.h"
#include "run/soil_checks.h"
#include "settlement/load_settlement.h"

namespace velko {

void HandOverLoadTransferMethod(AnalysisModel& m, int ltmethodCode) {
  const std::optional<MethodId> id = MethodIdOfInputCode(ltmethodCode);
  if (!id) return;
  const CapacityTable& t = m.TABLE(*id);
  for (int j = 1; j <= m.NROWS; ++j) {
    m.SKIN(j) = t.CUMFRIC(j);
    // The end bearing as the table printed it, divided by the row's LRFDB:
    // the unfactored value kept with the table.
    m.TIPSEL(j) = t.ENDBRAW(j);
    m.FROWCAP(j) = t.FRICTIP(j);
  }
}

SettlementPlan SolveSettlement(AnalysisModel& m) {
  const std::optional<MethodId> id = MethodIdOfInputCode(m.LTMETHOD);
  // The General method runs on user unit values alone.
  if (id == MethodId::General && !m.TABLE(*id).computed) return SettlementPlan::GeneralNotComputed;
  // A CPT-based method runs only with the offshore option on and one of them
  // selected; its columns would otherwise hold nothing.
  if (id && !m.TABLE(*id).computed) return SettlementPlan::CptNotComputed;
  HandOverLoadTransferMethod(m, m.LTMETHOD);
  LoadSettlementAnalysis(m);
  if (!m.SETTLEMENT.movementsFinite) return SettlementPlan::MovementsOverflow;
  if (m.NTZCURVE >= 1) VerificationCurves(m, m.SETTLEMENT);
  return SettlementPlan::Solve;
}

void WriteSettlement(RunContext& ctx, SettlementPlan plan) {
  const AnalysisModel& m = ctx.m;
  switch (plan) {
    case SettlementPlan::GeneralNotComputed:
      ctx.report.Write(
          "(/,/,10X,'THE METHOD FOR UNIT LOAD TRANSFERS (',A,') WAS NOT COMPUTED: NO USER UNIT',/,10X,"
          "'SKIN FRICTION OR END BEARING IS GIVEN; NO LOAD-SETTLEMENT ANALYSIS IS MADE.')",
          {Describe(MethodId::General).name});
      return;
    case SettlementPlan::CptNotComputed:
      ctx.report.Write(
          "(/,/,10X,'THE METHOD FOR UNIT LOAD TRANSFERS (',A,') WAS NOT COMPUTED: THE CPT-BASED',/,10X,"
          "'METHODS RUN ONLY WITH THE OFFSHORE OPTION ON AND ONE OF THEM SELECTED;',/,10X,"
          "'NO LOAD-SETTLEMENT ANALYSIS IS MADE.')",
          {Describe(*MethodIdOfInputCode(m.LTMETHOD)).name});
      return;
    case SettlementPlan::MovementsOverflow: WriteStop(ctx, SettlementOverflowStop(m)); return;
    case SettlementPlan::Solve:
      WriteLoadSettlementSection(ctx);
      if (m.NTZCURVE >= 1) WriteVerificationSection(ctx);
      return;
  }
}

void RunSettlementStage(RunContext& ctx) { WriteSettlement(ctx, SolveSettlement(ctx.m)); }

}  // namespace velko
