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

// "<file>, line <n>: " as far as they are known.
std::string Where(const AnalysisModel& m, int line) {
  std::string s(m.INPUTFILE.Trimmed());
  if (line > 0) s += (s.empty() ? "line " : ", line ") + std::to_string(line);
  return s.empty() ? s : s + ": ";
}

// " (line <n>)" when the line is known.
std::string OnLine(int line) { return line > 0 ? " (line " + std::to_string(line) + ")" : ""; }

// The one way a check stops a run: its fixed message to the console and the
// report, then a line naming the file, the line and the item, and status 1.
bool StopRun(RunContext& ctx, std::string_view layout, std::initializer_list<FmtItem> items,
             const std::string& detail) {
  ctx.console.Write(layout, items);
  ctx.report.Write(layout, items);
  ctx.console.Write("(1X,A)", {detail});
  ctx.report.Write("(1X,A)", {detail});
  ctx.status = 1;
  return false;
}

}  // namespace

bool CheckSoilExtent(RunContext& ctx) {
  const AnalysisModel& m = ctx.m;
  const double embedded = m.TL - m.PSL;
  const double c = std::cos(m.BATTER * kBatterRadiansPerDegree);
  // Two pile diameters in the length unit: inches to feet in English units;
  // every other unit code takes the SI branch (millimetres to metres).
  const double twoDiameters = IsEnglish(m) ? m.OD / 6.0 : m.OD * 0.002;
  const double required = embedded * c + twoDiameters;

  // Without any soil row the deepest row counts as the ground surface.
  const double deepestRow = m.NLAYER >= 1 ? m.LDEPTH(m.NLAYER) : 0.0;
  const bool rowsTooShallow = required > deepestRow;
  if (required > m.SOILDEPTH) {
    if (rowsTooShallow) {
      ctx.console.Write(
          "(/,/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' INFORMATION',/,10X,'WAS PROVIDED AT "
          "THE DEPTH ',F10.2,1X,A3,/,10X,'PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ',/,10X,' PILE "
          "LENGTH PLUS TWO PILE DIAMETERS')",
          {required, m.LENUNIT});
    }
    return StopRun(ctx,
                   "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE THE ','DEEPEST SOIL PROFILE ',F7.2,1X,A3,/,10X,'IS "
                   "LESS THAN PILE ','EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ',F10.2,1X,A3)",
                   {m.SOILDEPTH, m.LENUNIT, required, m.LENUNIT},
                   Where(m, m.LINES.soilDepth) + "SOILDEPTH " + Number(m.SOILDEPTH) +
                       " is less than the embedded length TL - PSL" + OnLine(m.LINES.pile) +
                       " times cos(BATTER) plus two pile diameters, " + Number(required));
  }
  if (rowsTooShallow) {
    // The run goes on: the grid holds the deepest row's values below it. The
    // console gets the same warning, not the stop message of a run that ends.
    constexpr std::string_view kWarning =
        "(/,10X,'WARNING: THE DEEPEST SOIL DATA POINT (',F10.2,1X,A3,') LIES ABOVE THE PILE EMBEDDED',/,10X,'LENGTH "
        "PLUS TWO PILE DIAMETERS (',F10.2,1X,A3,'); ITS PROPERTIES ARE USED DOWN TO THAT DEPTH.')";
    ctx.console.Write(kWarning, {deepestRow, m.LENUNIT, required, m.LENUNIT});
    ctx.report.Write(kWarning, {deepestRow, m.LENUNIT, required, m.LENUNIT});
  }
  ctx.console.Write("(/,/,9X,'COMPUTATION IS PROCEEDING........')");
  return true;
}

bool CheckSoilRows(RunContext& ctx) {
  const AnalysisModel& m = ctx.m;
  if (m.NLAYER < 1) {
    return StopRun(ctx, "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' DATA POINTS WERE PROVIDED')", {},
                   Where(m, m.LINES.counts) + "NLAYER " + std::to_string(m.NLAYER) + ": no soil rows");
  }
  if (m.NLAYER >= 2) {
    // Merging puts the second row at the depth of the first when they are
    // closer than DZ/2. A pair at the ground surface is harmless: the first
    // segment then interpolates below it.
    const double d = m.LDEPTH(2) - m.LDEPTH(1);
    const bool oneDepth = d < 0.0 || d < m.DZ / 2.0 || std::fabs(d) <= 1e-6;
    if (oneDepth && m.LDEPTH(1) > 1e-6) {
      return StopRun(ctx,
                     "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE THE FIRST TWO',' SOIL DATA POINTS',/,10X,'ARE AT "
                     "THE SAME DEPTH ',F10.2,1X,A3,/,10X,'PLEASE NOTE THAT THE FIRST SOIL DATA POINT SHOULD BE AT THE "
                     "GROUND SURFACE')",
                     {m.LDEPTH(1), m.LENUNIT},
                     Where(m, m.LINES.soilRow(1)) + "LDEPTH of soil row 1 is " + Number(m.LDEPTH(1)) +
                         " and soil row 2" + OnLine(m.LINES.soilRow(2)) +
                         " lies less than DZ/2 below it: the first soil row must be at the ground surface");
    }
  }
  return true;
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

bool CountSegments(RunContext& ctx) {
  AnalysisModel& m = ctx.m;
  if (!(m.DZ > 0.0)) {
    return StopRun(ctx,
                   "(/,/,1X,'YOUR COMPUTATION SEGMENT LENGTH ',F10.4,' IS NOT POSITIVE.',/,1X,'PLEASE CHANGE "
                   "COMPUTATION SEGMENT LENGTH.')",
                   {m.DZ}, Where(m, m.LINES.options) + "DZ " + Number(m.DZ) + " must be greater than zero");
  }
  const int n = SegmentCount(m);
  if (n >= 501) {
    return StopRun(ctx,
                   "(/,/,1X,'YOUR NUMBERS OF SEGMENT ',I4,' IS LARGER THAN',/,1X,'DEFAULT VALUE 500. PLEASE CHANGE "
                   "COMPUTATION SEGMENT LENGTH.')",
                   {n},
                   Where(m, m.LINES.soilDepth) + "SOILDEPTH " + Number(m.SOILDEPTH) + " divided by DZ " + Number(m.DZ) +
                       OnLine(m.LINES.options) + " gives " + Number(std::floor(m.SOILDEPTH / m.DZ + 1e-6)) +
                       " segments; at most 500 are allowed");
  }
  m.NSUB = n;
  m.DZV = m.DZ * std::cos(m.BATTER);
  m.PASS = 1;
  return true;
}

}  // namespace velko
