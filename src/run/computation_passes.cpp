#include "run/computation_passes.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"
#include "run/run_checks.h"

#include "capacity/accumulate_capacity.h"
#include "capacity/capacity_table.h"
#include "capacity/classic/general_method.h"
#include "output/capacity_writers.h"

#include "capacity/cpt/cpt_profile.h"
#include "capacity/method_description.h"
#include "capacity/side_resistance.h"
#include "core/internal_error.h"
#include "core/pile_codes.h"
#include "model/effective_stress.h"
#include "model/grid.h"

namespace velko {

namespace {

// Runs a method: its side friction (and its own integration, or the common
// one in its form), the end-bearing stage, and the finishing of its rows. The
// report lines its routine raised are written at once.
void ComputeMethod(RunContext& ctx, const MethodDescription& method) {
  AnalysisModel& m = ctx.m;
  method.sideFriction(m);
  WriteCptNotices(ctx, method.id);
  if (method.sideForm != SideForm::Own) IntegrateSideResistance(m, method.sideForm, method.id);
  m.MODE = method.id;
  if (method.accumulatesInCompression || m.TENSION == kTensionLoading) AccumulateCapacity(m);
  FinishMethod(m, method.id);
}

void PrintIfSelected(RunContext& ctx, const MethodDescription& method) {
  if (!IsSelected(ctx.m, method.id)) return;
  // A capacity beyond its printed column stops the run as an input error.
  if (const std::optional<RunStop> stop = CheckTableFits(ctx.m, method.id)) throw InputError(StopDetail(*stop));
  WriteCapacityTable({ctx.report, ctx.graphic}, ctx.m, method.id);
}

// Computes every method of a stage, then prints the selected ones.
void RunStage(RunContext& ctx, Stage stage) {
  for (const MethodDescription* method : MethodTable())
    if (method->stage == stage) ComputeMethod(ctx, *method);
  for (const MethodDescription* method : MethodTable())
    if (method->stage == stage) PrintIfSelected(ctx, *method);
}

// Computes and prints the methods of a stage one by one: each table is printed
// before the next method's accumulation overwrites the shared tip column.
void RunStageInTurn(RunContext& ctx, Stage stage) {
  for (const MethodDescription* method : MethodTable()) {
    if (method->stage != stage) continue;
    ComputeMethod(ctx, *method);
    PrintIfSelected(ctx, *method);
  }
}

void PrepareGrid(AnalysisModel& m) {
  BuildGrid(m);
  m.NROWS = CountRows(m);
  m.NPRINTROWS = CountPrintedRows(m.NROWS, m.NPRINT);
  EffectiveStressProfile(m);
  // The early accumulations of the classic methods; their results are
  // overwritten later, but the defaults they write into the grid stay.
  for (MethodId id : {MethodId::Fhwa, MethodId::Usace, MethodId::Lambda}) {
    m.MODE = id;
    AccumulateCapacity(m);
  }
}

// The General method runs only on user unit values; selected without any, it
// leaves a notice where its table would be.
void RunGeneralStage(RunContext& ctx) {
  if (HasUserUnitValues(ctx.m))
    RunStageInTurn(ctx, Stage::General);
  else if (IsSelected(ctx.m, MethodId::General))
    ctx.report.Write(
        "(/,/,/,10X,'GENERAL METHOD: NO USER UNIT SKIN FRICTION OR END BEARING IS GIVEN; NO TABLE IS WRITTEN.')");
}

void PassOne(RunContext& ctx) {
  WriteGraphicHeader(ctx.graphic, ctx.m, CountTables(ctx.m));
  RunGeneralStage(ctx);
  RunStage(ctx, Stage::Classic);
}

void PassTwo(RunContext& ctx) {
  RunStageInTurn(ctx, Stage::Api);
  if (ctx.m.NOFFSHORE >= 1) RunStageInTurn(ctx, Stage::Offshore);
}

}  // namespace

int CountRows(const AnalysisModel& m) { return static_cast<int>(m.TL / m.DZ + 1e-6) + 1; }

int CountTables(const AnalysisModel& m) {
  int n = 0;
  for (const MethodDescription* method : MethodTable()) {
    if (method->stage == Stage::Offshore && m.OFFSHORE != 1) continue;
    // The General method writes no table (and no records) without user values.
    if (method->stage == Stage::General && !HasUserUnitValues(m)) continue;
    if (IsSelected(m, method->id)) ++n;
  }
  return n;
}

void RunComputationPasses(RunContext& ctx) {
  AnalysisModel& m = ctx.m;
  for (int pass = 1; pass <= 2; ++pass) {
    PrepareGrid(m);
    if (pass == 1)
      PassOne(ctx);
    else
      PassTwo(ctx);
  }
}

}  // namespace velko
