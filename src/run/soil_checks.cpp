#include "run/soil_checks.h"
#include "model/analysis_model.h"
#include "model/grid.h"
#include "output/stop_writers.h"

#include <cmath>
#include <cstdio>
#include <string>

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
  WriteSoilExtentMessages(ctx.console, ctx.report, ctx.m, e);
  if (e.stop) {
    ctx.status = 1;
    ctx.stop = e.stop;
  }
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
  WriteStopMessage(ctx.console, ctx.report, ctx.m, stop);
  ctx.status = 1;
  ctx.stop = stop;
}

}  // namespace velko
