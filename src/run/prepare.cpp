#include "run/prepare.h"

#include <cmath>

#include "core/pile_codes.h"
#include "model/grid.h"
#include "run/run_checks.h"

namespace velko {

namespace {

// A pile described by its perimeter and tip area rather than its diameters.
bool IsNonCircular(const AnalysisModel& m) {
  return m.PILETYPE == PileType::HPile || (m.PILETYPE == PileType::PrecastConcrete && m.PERIMETER > 0.0);
}

// Cross-section area from the section as read: the tip area of a
// non-circular pile, the annulus of a pipe or circular concrete pile, the full
// circle otherwise (in2, or m2 from mm2).
double SectionArea(const AnalysisModel& m) {
  const double k = IsEnglish(m) ? 0.7854 : 0.7854e-6;
  if (IsNonCircular(m)) return m.TIPAREAREAD;
  if (m.PILETYPE == PileType::SteelPipe || m.PILETYPE == PileType::PrecastConcrete)
    return k * (m.ODREAD * m.ODREAD - m.ID * m.ID);
  return k * m.ODREAD * m.ODREAD;
}

void PreparePile(AnalysisModel& m) {
  if (m.UNITS == kSiUnits) m.MODUNIT.Set("KPA");
  if (IsEnglish(m)) m.MODUNIT.Set("PSI");
  if (m.AREAOPT == 0) m.XAREA = SectionArea(m);
  m.TL = m.TL - m.PSL;
  m.BATTERREAD = m.BATTER;
  m.BATTER = m.BATTER * kBatterRadiansPerDegree;
  // The grid transfer takes the user unit values as read.
  for (int j = 1; j <= m.NLAYER; ++j) {
    m.SOIL(j, kLUFRIC) = m.LUFRICRAW(j);
    m.SOIL(j, kLUBEAR) = m.LUBEARRAW(j);
  }
}

}  // namespace

Preparation PrepareAnalysis(AnalysisModel& m) {
  Preparation p;
  if (m.TENSION == kTensionLoading) m.TAPER = 0.0;

  p.extent = CheckSoilExtent(m);
  if (p.extent.stop) {
    p.stop = p.extent.stop;
    return p;
  }
  PreparePile(m);

  for (int j = 1; j <= m.NLAYER; ++j) m.LDEPTHREAD(j) = m.LDEPTH(j);
  MergeSoilDepths(m);
  p.stop = CheckSoilRows(m);
  if (!p.stop) p.stop = CheckSegmentCount(m);
  if (p.stop) return p;
  m.NSUB = SegmentCount(m);
  m.DZV = m.DZ * std::cos(m.BATTER);

  for (auto check : {CheckRowCount, CheckTaper, CheckTipArea, CheckLambdaStiffness}) {
    p.stop = check(m);
    if (p.stop) return p;
  }
  return p;
}

}  // namespace velko
