#include "model/grid.h"

#include <cmath>
#include <limits>

namespace velko {

namespace {

// Grid columns interpolated from the soil table, with their SOIL column.
struct GridColumn {
  SegArr AnalysisModel::*column;
  int soilColumn;
};

constexpr GridColumn kInterpolated[] = {
    {&AnalysisModel::KLAT, kLKLAT},   {&AnalysisModel::GAMMA, kLGAMMA}, {&AnalysisModel::PHI, kLPHI},
    {&AnalysisModel::NQ, kLNQ},       {&AnalysisModel::FMAX, kLFMAX},   {&AnalysisModel::QMAX, kLQMAX},
    {&AnalysisModel::SU, kLSU},       {&AnalysisModel::SU2, kLSUR},     {&AnalysisModel::NYSR, kLNYSR},
    {&AnalysisModel::PI, kLPI},       {&AnalysisModel::QCL, kLQC},      {&AnalysisModel::UFRIC, kLUFRIC},
    {&AnalysisModel::UBEAR, kLUBEAR}, {&AnalysisModel::LRFDF, kLLRFDF}, {&AnalysisModel::LRFDB, kLLRFDB},
    {&AnalysisModel::ZC, kLZC},       {&AnalysisModel::ZCCASE, kLZC},   {&AnalysisModel::ZPEAK, kLZPEAK},
    {&AnalysisModel::FPEAK, kLFPEAK}, {&AnalysisModel::SENS, kLSENS},
};

}  // namespace

int SegmentCount(const AnalysisModel& m) {
  const double q = m.SOILDEPTH / m.DZ + 1e-6;
  // Counts beyond the integer range are shown as the largest integer; they
  // are refused anyway.
  if (!(q < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  return static_cast<int>(q);
}

void BuildGrid(AnalysisModel& m) {
  const int n = m.DZ > 0.0 ? SegmentCount(m) : 0;
  const int last = m.NLAYER;
  m.ZG(1) = 0.0;
  m.GRIDZ(1) = 0.0;
  int lower = 2;  // the row search never goes back
  for (int i = 1; i <= n; ++i) {
    m.ZTOP(i) = m.ZG(i);
    m.ZBOT(i) = m.ZG(i) + m.DZV;
    m.ZG(i + 1) = m.ZBOT(i);
    m.GRIDZ(i + 1) = m.ZG(i + 1);
    m.SEGTHK(i) = m.ZBOT(i) - m.ZTOP(i);

    // Lower row: the first row below the segment top; the upper row is the
    // one before it. Below the deepest row (or with a single row) both are
    // the deepest row, whose values then hold.
    while (lower <= last && m.LDEPTH(lower) - m.ZG(i) <= 1e-6) ++lower;
    const int lowerRow = lower <= last ? lower : last;
    const int upperRow = lower <= last ? lower - 1 : last;

    m.STYPE(i) = last >= 1 ? m.LTYPE(upperRow) : 0.0;

    // Interpolation factor at the segment mid-depth. Rows at one depth take
    // the lower row; a mid-depth below the deepest row holds that row.
    double f = 1.0;
    if (last >= 1) {
      const double span = m.LDEPTH(lowerRow) - m.LDEPTH(upperRow);
      if (span > 1e-6) f = (m.ZG(i) + m.DZV / 2.0 - m.LDEPTH(upperRow)) / span;
      if (lowerRow == last && f > 1.0) f = 1.0;
    }
    for (const GridColumn& g : kInterpolated) {
      double x = 0.0;
      if (last >= 1) {
        const double xu = m.SOIL(upperRow, g.soilColumn);
        x = xu + (m.SOIL(lowerRow, g.soilColumn) - xu) * f;
      }
      (m.*g.column)(i) = x;
    }

    if (std::fabs(m.KLAT(i)) < 1e-10) m.KLAT(i) = 0.8;
    // English user unit values are still in psf in the soil table.
    if (IsEnglish(m)) {
      m.UFRIC(i) *= 0.001 * m.TENSIONFACTOR;
      m.UBEAR(i) *= 0.001 * m.TENSIONFACTOR;
    }
  }
  m.NSUB = n;
}

}  // namespace velko
