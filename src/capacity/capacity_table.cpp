#include "capacity/capacity_table.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include <cmath>
#include <string>

#include "capacity/capacity_head.h"
#include "capacity/method_description.h"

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
  // Rows 1, 1 + NPRINT, ... up to NROWS, and NROWS itself when it is not
  // among them; written so that no sum can overflow for any NPRINT >= 1.
  int n = (nrows - 1) / nprint + 1;
  if ((nrows - 1) % nprint != 0) ++n;
  return n;
}

void FinishMethod(AnalysisModel& m, MethodId id) {
  FillDepthElev(m);
  FillLengthElev(m);
  const MethodDescription& method = Describe(id);
  CapacityTable& t = m.TABLE(id);
  TipRowArr& endBearing = m.*method.endBearing;
  for (int j = 1; j <= m.NROWS; ++j) {
    const double raw = endBearing(j);
    const double eb = raw * m.LRFDB(m.RowSeg(j));
    t.ENDBRAW(j) = raw;
    // The factored value replaces the unfactored one in the method's column.
    endBearing(j) = eb;
    if (method.alsoSharedTipColumn) m.TIPSEL(j) = eb;
    t.ENDB(j) = eb;
    t.SKINF(j) = method.skinFriction(m, j);
    t.ULT(j) = eb + t.SKINF(j);
    t.PLUGLEN(j) = method.plugLength != nullptr ? (m.*method.plugLength)(j) : m.PLUGLEN(j);
    t.FRICTIP(j) = method.unitFrictionAtTip(m, j);
    t.CUMFRIC(j) = m.CUMFRIC(id)(j);
    t.PLUGSTATE(j) = m.PLUGSTATE(j, id);
  }
  t.computed = true;
}

namespace {

// The General method's table: its own head, no plug column, and the same
// graphic records as every other table.
void WriteGeneralTable(RunContext& ctx, const CapacityTable& t) {
  AnalysisModel& m = ctx.m;
  WriteGeneralHead(ctx.report, m.TENSION, m.BATTER, m.LENUNIT.View(), m.FORCEUNIT.View());
  const bool battered = std::fabs(m.BATTER) >= 1e-10;
  for (int j = 1; j <= m.NROWS; ++j) {
    if (!IsPrintedRow(j, m.NROWS, m.NPRINT)) continue;
    const double length = (j - 1) * m.DZ;
    const double depth = m.DEPTHELEVBELOWGROUND(j);
    if (!battered)
      ctx.report.Write("(11X,F7.2,6X,F8.1,6X,F8.1,4X,F9.1)", {depth, t.SKINF(j), t.ENDB(j), t.ULT(j)});
    else
      ctx.report.Write("(11X,F7.2,6X,F7.2,6X,F8.1,6X,F8.1,4X,F9.1)", {length, depth, t.SKINF(j), t.ENDB(j), t.ULT(j)});
    ctx.graphic.Write("(2X,F7.2,2X,F8.1,2X,F8.1,2X,F9.1,2X,F9.3)",
                      {m.LENGTHELEVBELOWGROUND(j), t.SKINF(j), t.ENDB(j), t.ULT(j), t.FRICTIP(j)});
  }
}

}  // namespace

void WriteCapacityTable(RunContext& ctx, MethodId id) {
  const AnalysisModel& m = ctx.m;
  const CapacityTable& t = m.TABLE(id);
  if (Describe(id).style == TableStyle::General) {
    WriteGeneralTable(ctx, t);
    return;
  }
  WriteCapacityHead(ctx.report, Describe(id).title, m.UNITS, m.TENSION, m.BATTER, m.ELEVOUT, m.ID, m.CLOSEDEND, m.PLUG);
  const bool battered = std::fabs(m.BATTER) >= 1e-10;
  const bool plugColumn = m.TENSION == 0 && ShowsPlugColumn(m.ID, m.CLOSEDEND, m.PLUG);
  for (int j = 1; j <= m.NROWS; ++j) {
    if (!IsPrintedRow(j, m.NROWS, m.NPRINT)) continue;
    const double length = (j - 1) * m.DZ;
    const double depth = m.DEPTHELEVBELOWGROUND(j);
    const char* marker = t.PLUGSTATE(j) == PlugDecision::Unplugged ? "*" : " ";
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
