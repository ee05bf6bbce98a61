#include "run/soil_checks.h"
#include "model/analysis_model.h"
#include "model/grid.h"
#include "report/output_unit.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velko {

namespace {

std::string Number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// " (line <n>)" when the line is known.
std::string OnLine(int line) { return line > 0 ? " (line " + std::to_string(line) + ")" : ""; }

RunStop Stop(const AnalysisModel& m, StopKind kind, int line, const char* item, std::string message,
             double value = 0.0) {
  return RunStop{kind, std::string(m.INPUTFILE.Trimmed()), line, item, std::move(message), value};
}

// A stop of a check: its fixed message to the console and the report, then
// the line naming the file, the line and the item, and status 1.
void WriteFixedStop(RunContext& ctx, const RunStop& stop, std::string_view layout,
                    std::initializer_list<FmtItem> items) {
  const std::string detail = StopDetail(stop);
  ctx.console.Write(layout, items);
  ctx.report.Write(layout, items);
  ctx.console.Write("(1X,A)", {detail});
  ctx.report.Write("(1X,A)", {detail});
  ctx.status = 1;
  ctx.stop = stop;
}

}  // namespace

SoilExtent CheckSoilExtent(const AnalysisModel& m) {
  SoilExtent e;
  const double embedded = m.TL - m.PSL;
  const double c = std::cos(m.BATTER * kBatterRadiansPerDegree);
  // Two pile diameters in the length unit: inches to feet in English units;
  // every other unit code takes the SI branch (millimetres to metres).
  const double twoDiameters = IsEnglish(m) ? m.OD / 6.0 : m.OD * 0.002;
  e.required = embedded * c + twoDiameters;
  // Without any soil row the deepest row counts as the ground surface.
  e.deepestRow = m.NLAYER >= 1 ? m.LDEPTH(m.NLAYER) : 0.0;
  e.rowsTooShallow = e.required > e.deepestRow;
  if (e.required > m.SOILDEPTH) {
    e.stop = Stop(m, StopKind::SoilDepthTooShallow, m.LINES.soilDepth, "SOILDEPTH",
                  "SOILDEPTH " + Number(m.SOILDEPTH) + " is less than the embedded length TL - PSL" +
                      OnLine(m.LINES.pile) + " times cos(BATTER) plus two pile diameters, " + Number(e.required),
                  e.required);
  }
  return e;
}

void WriteSoilExtent(RunContext& ctx, const SoilExtent& e) {
  const AnalysisModel& m = ctx.m;
  if (e.rowsTooShallow) {
    ctx.console.Write(
        "(/,/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' INFORMATION',/,10X,'WAS PROVIDED AT "
        "THE DEPTH ',F10.2,1X,A3,/,10X,'PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ',/,10X,' PILE "
        "LENGTH PLUS TWO PILE DIAMETERS')",
        {e.required, m.LENUNIT});
  }
  if (e.stop) {
    WriteStop(ctx, *e.stop);
    return;
  }
  if (e.rowsTooShallow) {
    // The run goes on: the grid holds the deepest row's values below it.
    ctx.report.Write(
        "(/,10X,'WARNING: THE DEEPEST SOIL DATA POINT (',F10.2,1X,A3,') LIES ABOVE THE PILE EMBEDDED',/,10X,'LENGTH "
        "PLUS TWO PILE DIAMETERS (',F10.2,1X,A3,'); ITS PROPERTIES ARE USED DOWN TO THAT DEPTH.')",
        {e.deepestRow, m.LENUNIT, e.required, m.LENUNIT});
  }
  ctx.console.Write("(/,/,9X,'COMPUTATION IS PROCEEDING........')");
}

std::optional<RunStop> CheckSoilRows(const AnalysisModel& m) {
  if (m.NLAYER < 1) {
    return Stop(m, StopKind::NoSoilRows, m.LINES.counts, "NLAYER",
                "NLAYER " + std::to_string(m.NLAYER) + ": no soil rows");
  }
  if (m.NLAYER >= 2) {
    // Merging puts the second row at the depth of the first when they are
    // closer than DZ/2. A pair at the ground surface is harmless: the first
    // segment then interpolates below it.
    const double d = m.LDEPTH(2) - m.LDEPTH(1);
    const bool oneDepth = d < 0.0 || d < m.DZ / 2.0 || std::fabs(d) <= 1e-6;
    if (oneDepth && m.LDEPTH(1) > 1e-6) {
      return Stop(m, StopKind::FirstRowsAtOneDepth, m.LINES.soilRow(1), "LDEPTH",
                  "LDEPTH of soil row 1 is " + Number(m.LDEPTH(1)) + " and soil row 2" + OnLine(m.LINES.soilRow(2)) +
                      " lies less than DZ/2 below it: the first soil row must be at the ground surface",
                  m.LDEPTH(1));
    }
  }
  return std::nullopt;
}

void MergeSoilDepths(AnalysisModel& m) {
  for (int j = 2; j <= m.NLAYER; ++j) {
    const double d = m.LDEPTH(j) - m.LDEPTH(j - 1);
    if (d < 0.0 || d < m.DZ / 2.0) {
      m.LDEPTH(j) = m.LDEPTH(j - 1);  // one depth: a change of layer
    } else if (d < m.DZ) {
      m.LDEPTH(j) = m.LDEPTH(j - 1) + m.DZ;
    }
  }
}

std::optional<RunStop> CheckSegmentCount(const AnalysisModel& m) {
  if (!(m.DZ > 0.0)) {
    return Stop(m, StopKind::SegmentLengthNotPositive, m.LINES.options, "DZ",
                "DZ " + Number(m.DZ) + " must be greater than zero", m.DZ);
  }
  const int n = SegmentCount(m);
  if (n > kMaxSegmentCount) {
    return Stop(m, StopKind::TooManySegments, m.LINES.soilDepth, "SOILDEPTH",
                "SOILDEPTH " + Number(m.SOILDEPTH) + " divided by DZ " + Number(m.DZ) + OnLine(m.LINES.options) +
                    " gives " + Number(std::floor(m.SOILDEPTH / m.DZ + 1e-6)) + " segments; at most " +
                    std::to_string(kMaxSegmentCount) + " are allowed",
                n);
  }
  return std::nullopt;
}

void WriteStop(RunContext& ctx, const RunStop& stop) {
  const AnalysisModel& m = ctx.m;
  switch (stop.kind) {
    case StopKind::SoilDepthTooShallow:
      WriteFixedStop(ctx, stop,
                     "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE THE ','DEEPEST SOIL PROFILE ',F7.2,1X,A3,/,10X,"
                     "'IS LESS THAN PILE ','EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ',F10.2,1X,A3)",
                     {m.SOILDEPTH, m.LENUNIT, stop.value, m.LENUNIT});
      return;
    case StopKind::NoSoilRows:
      WriteFixedStop(ctx, stop, "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' DATA POINTS WERE PROVIDED')",
                     {});
      return;
    case StopKind::FirstRowsAtOneDepth:
      WriteFixedStop(ctx, stop,
                     "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE THE FIRST TWO',' SOIL DATA POINTS',/,10X,'ARE AT "
                     "THE SAME DEPTH ',F10.2,1X,A3,/,10X,'PLEASE NOTE THAT THE FIRST SOIL DATA POINT SHOULD BE AT THE "
                     "GROUND SURFACE')",
                     {stop.value, m.LENUNIT});
      return;
    case StopKind::SegmentLengthNotPositive:
      WriteFixedStop(ctx, stop,
                     "(/,/,1X,'YOUR COMPUTATION SEGMENT LENGTH ',F10.4,' IS NOT POSITIVE.',/,1X,'PLEASE CHANGE "
                     "COMPUTATION SEGMENT LENGTH.')",
                     {stop.value});
      return;
    case StopKind::TooManySegments:
      WriteFixedStop(ctx, stop,
                     "(/,/,1X,'YOUR NUMBERS OF SEGMENT ',I4,' IS LARGER THAN',/,1X,'DEFAULT VALUE 500. PLEASE CHANGE "
                     "COMPUTATION SEGMENT LENGTH.')",
                     {static_cast<int>(stop.value)});
      return;
    case StopKind::InputValue:
    case StopKind::ReadError:
    case StopKind::OutputError:
    case StopKind::InternalError: {
      const std::string line = StopLine(stop);
      ctx.console.Write("(/,1X,A)", {line});
      ctx.report.Write("(/,1X,A)", {line});
      ctx.status = 1;
      ctx.stop = stop;
      return;
    }
  }
}

}  // namespace velko
