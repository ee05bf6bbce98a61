#include "run/soil_checks.h"
#include "model/analysis_model.h"
#include "model/grid.h"
#include "report/output_unit.h"

#include <cmath>
#include <limits>

namespace velko {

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
  if (required > deepestRow) {
    ctx.console.Write(
        "(/,/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' INFORMATION',/,10X,'WAS PROVIDED AT "
        "THE DEPTH ',F10.2,1X,A3,/,10X,'PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ',/,10X,' PILE "
        "LENGTH PLUS TWO PILE DIAMETERS')",
        {required, m.LENUNIT});
  }
  if (required > m.SOILDEPTH) {
    ctx.report.Write(
        "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE THE ','DEEPEST SOIL PROFILE ',F7.2,1X,A3,/,10X,'IS "
        "LESS THAN PILE ','EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ',F10.2,1X,A3)",
        {m.SOILDEPTH, m.LENUNIT, required, m.LENUNIT});
    ctx.status = 1;
    return false;
  }
  ctx.console.Write("(/,/,9X,'COMPUTATION IS PROCEEDING........')");
  return true;
}

bool CheckSoilRows(RunContext& ctx) {
  const AnalysisModel& m = ctx.m;
  if (m.NLAYER < 1) {
    const char* layout = "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' DATA POINTS WERE PROVIDED')";
    ctx.console.Write(layout);
    ctx.report.Write(layout);
    ctx.status = 1;
    return false;
  }
  if (m.NLAYER >= 2) {
    // Merging puts the second row at the depth of the first when they are
    // closer than DZ/2. A pair at the ground surface is harmless: the first
    // segment then interpolates below it.
    const double d = m.LDEPTH(2) - m.LDEPTH(1);
    const bool oneDepth = d < 0.0 || d < m.DZ / 2.0 || std::fabs(d) <= 1e-6;
    if (oneDepth && m.LDEPTH(1) > 1e-6) {
      const char* layout =
          "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE THE FIRST TWO',' SOIL DATA POINTS',/,10X,'ARE AT "
          "THE SAME DEPTH ',F10.2,1X,A3,/,10X,'PLEASE NOTE THAT THE FIRST SOIL DATA POINT SHOULD BE AT THE "
          "GROUND SURFACE')";
      ctx.console.Write(layout, {m.LDEPTH(1), m.LENUNIT});
      ctx.report.Write(layout, {m.LDEPTH(1), m.LENUNIT});
      ctx.status = 1;
      return false;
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
    const char* layout =
        "(/,/,1X,'YOUR COMPUTATION SEGMENT LENGTH ',F10.4,' IS NOT POSITIVE.',/,1X,'PLEASE CHANGE "
        "COMPUTATION SEGMENT LENGTH.')";
    ctx.console.Write(layout, {m.DZ});
    ctx.report.Write(layout, {m.DZ});
    ctx.status = 1;
    return false;
  }
  const int n = SegmentCount(m);
  if (n >= 501) {
    const char* layout =
        "(/,/,1X,'YOUR NUMBERS OF SEGMENT ',I4,' IS LARGER THAN',/,1X,'DEFAULT VALUE 500. PLEASE CHANGE "
        "COMPUTATION SEGMENT LENGTH.')";
    ctx.console.Write(layout, {n});
    ctx.report.Write(layout, {n});
    ctx.status = 1;
    return false;
  }
  m.NSUB = n;
  m.DZV = m.DZ * std::cos(m.BATTER);
  m.PASS = 1;
  return true;
}

}  // namespace velko
