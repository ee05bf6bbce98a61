#include "run/computation_passes.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include <cmath>

#include "capacity/accumulate_capacity.h"
#include "capacity/api_method.h"
#include "capacity/capacity_table.h"
#include "capacity/method_catalog.h"
#include "model/effective_stress.h"
#include "model/grid.h"

namespace velko {

namespace {

using MethodRoutine = void (*)(AnalysisModel&);

// The routine of each method (MethodId 1..11); null where this build does not
// compute the method yet.
MethodRoutine RoutineOf(int id) {
  switch (id) {
    case kApi: return ApiMethod;
    default: return nullptr;
  }
}

bool Selected(const AnalysisModel& m, int id) { return m.METHOD(InputCodeOfMethodId(id)) == 1; }

void WriteNotAvailable(RunContext& ctx, int id) {
  ctx.report.Write("(/,/,/,10X,A,' METHOD IS NOT AVAILABLE IN THIS VERSION; NO TABLE IS WRITTEN.')",
                   {MethodInfoOf(id).name});
}

// Runs a method and its accumulation and keeps its results.
void ComputeMethod(RunContext& ctx, int id) {
  AnalysisModel& m = ctx.m;
  RoutineOf(id)(m);
  m.MODE = id;
  AccumulateCapacity(m);
  FinishMethod(m, id);
}

void PrintIfSelected(RunContext& ctx, int id) {
  if (!Selected(ctx.m, id)) return;
  if (MethodAvailable(id))
    WriteCapacityTable(ctx, id);
  else
    WriteNotAvailable(ctx, id);
}

bool HasUserUnitValues(const AnalysisModel& m) {
  for (int i = 1; i <= m.NSUB; ++i)
    if (std::fabs(m.UFRIC(i)) >= 1e-10 || std::fabs(m.UBEAR(i)) >= 1e-10) return true;
  return false;
}

void PrepareGrid(AnalysisModel& m) {
  BuildGrid(m);
  m.NROWS = CountRows(m);
  m.NPRINTROWS = CountPrintedRows(m.NROWS, m.NPRINT);
  EffectiveStressProfile(m);
  // The early accumulations of the classic modes; their results are
  // overwritten later, but the defaults they write into the grid stay.
  for (int mode : {kFhwa, kUsace, kLambda}) {
    m.MODE = mode;
    AccumulateCapacity(m);
  }
}

void PassOne(RunContext& ctx) {
  AnalysisModel& m = ctx.m;
  WriteGraphicHeader(ctx, CountTables(m));
  if (HasUserUnitValues(m)) {
    if (MethodAvailable(kGeneral)) ComputeMethod(ctx, kGeneral);
    PrintIfSelected(ctx, kGeneral);
  }
  for (int id : {kFhwa, kUsace, kLambda})
    if (MethodAvailable(id)) ComputeMethod(ctx, id);
  for (int id : {kFhwa, kUsace, kLambda}) PrintIfSelected(ctx, id);
}

void PassTwo(RunContext& ctx) {
  AnalysisModel& m = ctx.m;
  ComputeMethod(ctx, kApi);
  PrintIfSelected(ctx, kApi);
  if (m.NOFFSHORE >= 1) {
    for (int id : kCptMethods) {
      if (MethodAvailable(id)) ComputeMethod(ctx, id);
      PrintIfSelected(ctx, id);
    }
  }
}

}  // namespace

int CountRows(const AnalysisModel& m) { return static_cast<int>(m.TL / m.DZ + 1e-6) + 1; }

bool MethodAvailable(int id) { return RoutineOf(id) != nullptr; }

int CountTables(const AnalysisModel& m) {
  int n = 0;
  for (int id : {kFhwa, kUsace, kLambda, kApi, kGeneral})
    if (Selected(m, id) && MethodAvailable(id)) ++n;
  if (m.OFFSHORE == 1)
    for (int id : kCptMethods)
      if (Selected(m, id) && MethodAvailable(id)) ++n;
  return n;
}

void RunComputationPasses(RunContext& ctx) {
  AnalysisModel& m = ctx.m;
  for (int pass = 1; pass <= 2; ++pass) {
    m.PASS = pass;
    PrepareGrid(m);
    if (pass == 1)
      PassOne(ctx);
    else
      PassTwo(ctx);
  }
}

}  // namespace velko
