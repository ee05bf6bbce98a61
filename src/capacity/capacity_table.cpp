#include "capacity/capacity_table.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include <cmath>
#include <string>

#include "capacity/capacity_head.h"
#include "capacity/method_catalog.h"

namespace velko {

void FillDepthElev(AnalysisModel& m) {
  const double c = std::cos(m.BATTER);
  for (int j = 1; j <= m.NROWS; ++j) {
    const double l = (j - 1) * m.DZ;
    m.DEPTHELEVBELOWGROUND(j) = m.ELEVOUT == 1 ? m.GROUNDELEV + (0.0 - l) * c : (l - 0.0) * c;
  }
}

void FillLengthElev(AnalysisModel& m) {
  const double c = std::cos(m.BATTER);
  for (int j = 1; j <= m.NROWS; ++j) {
    const double l = (j - 1) * m.DZ;
    m.LENGTHELEVBELOWGROUND(j) = m.ELEVOUT == 1 ? m.GROUNDELEV + (0.0 - l) * c : l;
  }
}

bool IsPrintedRow(int j, int nrows, int nprint) { return (j - 1) % nprint == 0 || j == nrows; }

int CountPrintedRows(int nrows, int nprint) {
  int n = (nrows + nprint - 1) / nprint;
  if ((nrows - 1) % nprint != 0) ++n;
  return n;
}

namespace {

// The working columns a method's accumulation leaves its results in.
struct MethodColumns {
  RowArr* skin;
  RowArr* fricTip;
  double (*endBearing)(AnalysisModel&, int);
  double (*plugLength)(AnalysisModel&, int);
};

MethodColumns ColumnsOf(AnalysisModel& m, int mode) {
  if (mode == kUsace)
    return {&m.SKIN, &m.FROW, [](AnalysisModel& a, int j) { return a.EB_USACE(j); },
            [](AnalysisModel& a, int j) { return a.PLUGLEN_USACE(j); }};
  if (mode == kApi || IsCptMethod(mode))
    return {&m.SKIN, &m.FROWCAP, [](AnalysisModel& a, int j) { return a.TIPSEL(j); },
            [](AnalysisModel& a, int j) { return a.PLUGLEN(j); }};
  throw InternalError("no capacity columns for method " + std::to_string(mode));
}

void StoreEndBearing(AnalysisModel& m, int mode, int j, double value) {
  switch (mode) {
    case kFhwa: m.EB_FHWA(j) = value; break;
    case kUsace: m.EB_USACE(j) = value; break;
    case kGeneral:
      m.EB_GENERAL(j) = value;
      m.TIPSEL(j) = value;
      break;
    default: m.TIPSEL(j) = value; break;
  }
}

}  // namespace

void FinishMethod(AnalysisModel& m, int mode) {
  const MethodColumns cols = ColumnsOf(m, mode);
  CapacityTable& t = m.TABLE(mode);
  for (int j = 1; j <= m.NROWS; ++j) {
    const double raw = cols.endBearing(m, j);
    const double eb = raw * m.LRFDB(m.RowSeg(j));
    t.ENDBRAW(j) = raw;
    StoreEndBearing(m, mode, j, eb);  // the factored value replaces the unfactored one
    t.ENDB(j) = eb;
    t.SKINF(j) = (*cols.skin)(j);
    t.ULT(j) = eb + t.SKINF(j);
    t.PLUGLEN(j) = cols.plugLength(m, j);
    t.FRICTIP(j) = (*cols.fricTip)(j);
    t.CUMFRIC(j) = m.CUMFRIC(mode)(j);
  }
  t.computed = true;
}

void WriteCapacityTable(RunContext& ctx, int mode) {
  AnalysisModel& m = ctx.m;
  const CapacityTable& t = m.TABLE(mode);
  FillDepthElev(m);
  FillLengthElev(m);
  WriteCapacityHead(ctx.report, MethodInfoOf(mode).title, m.UNITS, m.TENSION, m.BATTER, m.ELEVOUT, m.ID, m.CLOSEDEND,
                    m.PLUG);
  const bool battered = std::fabs(m.BATTER) >= 1e-10;
  const bool plugColumn = m.TENSION == 0 && ShowsPlugColumn(m.ID, m.CLOSEDEND, m.PLUG);
  for (int j = 1; j <= m.NROWS; ++j) {
    if (!IsPrintedRow(j, m.NROWS, m.NPRINT)) continue;
    const double length = (j - 1) * m.DZ;
    const double depth = m.DEPTHELEVBELOWGROUND(j);
    const char* marker = m.PLUGSTATE(j, mode) == 2 ? "*" : " ";
    if (!plugColumn && !battered)
      ctx.report.Write("(15X,F7.2,9X,F8.1,8X,F8.1,7X,F9.1)", {depth, t.SKINF(j), t.ENDB(j), t.ULT(j)});
    else if (!plugColumn)
      ctx.report.Write("(11X,F7.2,6X,F7.2,6X,F8.1,6X,F8.1,4X,F9.1)", {length, depth, t.SKINF(j), t.ENDB(j), t.ULT(j)});
    else if (!battered)
      ctx.report.Write("(11X,F7.2,6X,F8.1,6X,F8.1,A1,3X,F9.1,3X,F9.2)",
                       {depth, t.SKINF(j), t.ENDB(j), marker, t.ULT(j), t.PLUGLEN(j)});
    else
      ctx.report.Write("(11X,F7.2,6X,F7.2,6X,F8.1,6X,F8.1,A1,3X,F9.1,3X,F9.2)",
                       {length, depth, t.SKINF(j), t.ENDB(j), marker, t.ULT(j), t.PLUGLEN(j)});
    ctx.graphic.Write("(2X,F7.2,2X,F8.1,2X,F8.1,2X,F9.1,2X,F9.3)",
                      {m.LENGTHELEVBELOWGROUND(j), t.SKINF(j), t.ENDB(j), t.ULT(j), t.FRICTIP(j)});
  }
}

void WriteGraphicHeader(RunContext& ctx, int tableCount) {
  ctx.graphic.WriteList({tableCount, ctx.m.NPRINTROWS, ctx.m.UNITS, ctx.m.LTMETHOD});
}

void WriteComputationResultHead(OutputUnit& report) {
  report.Write("(/,/,/,'1',/,10X,22('*'),/,10X,'* COMPUTATION RESULT *',/,10X,22('*'))");
}

}  // namespace velko
