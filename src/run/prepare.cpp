#include "run/prepare.h"

#include <cmath>

#include "core/pile_codes.h"
#include "model/grid.h"
#include "model/input_file.h"
#include "model/pile_line.h"
#include "run/run_checks.h"

namespace velko {

namespace {

// A pile described by its perimeter and tip area rather than its diameters.
bool IsNonCircular(const AnalysisModel& m) {
  return m.PILETYPE == PileType::HPile || (m.PILETYPE == PileType::PrecastConcrete && m.PERIMETER > 0.0);
}

// Cross-section area from the section as written: the tip area of a
// non-circular pile, the annulus of a pipe or circular concrete pile, the full
// circle otherwise (in2, or m2 from mm2).
double SectionArea(const InputDeck& deck, const AnalysisModel& m) {
  const double k = IsEnglish(m) ? 0.7854 : 0.7854e-6;
  if (IsNonCircular(m)) return PileLineValue(deck, "TIPAREA");
  const double od = PileLineValue(deck, "OD");
  if (m.PILETYPE == PileType::SteelPipe || m.PILETYPE == PileType::PrecastConcrete) return k * (od * od - m.ID * m.ID);
  return k * od * od;
}

void PreparePile(const InputDeck& deck, AnalysisModel& m) {
  if (m.UNITS == kSiUnits) m.MODUNIT.Set("KPA");
  if (IsEnglish(m)) m.MODUNIT.Set("PSI");
  if (m.AREAOPT == 0) m.XAREA = SectionArea(deck, m);
  m.TL = m.TL - m.PSL;
  m.BATTER = m.BATTER * kBatterRadiansPerDegree;
}

}  // namespace

Preparation Prepare(const InputDeck& deck, const ConeProfile& profile, AnalysisModel& m) {
  FillModel(deck, m);
  FillProfile(profile, m);

  Preparation p;
  if (m.TENSION == kTensionLoading) m.TAPER = 0.0;

  p.extent = CheckSoilExtent(m);
  if (p.extent.stop) {
    p.stop = p.extent.stop;
    return p;
  }
  PreparePile(deck, m);

  MergeSoilDepths(m);
  p.stop = CheckSoilRows(m);
  if (!p.stop) p.stop = CheckSegmentCount(m);
  if (p.stop) return p;
  m.NSUB = SegmentCount(m);
  m.DZV = m.DZ * std::cos(m.BATTER);

  p.stop = CheckRowCount(m);
  if (!p.stop) p.stop = CheckTaper(m);
  if (!p.stop) p.stop = CheckTipArea(m, PileLineValue(deck, "TIPAREA"));
  if (!p.stop) p.stop = CheckLambdaStiffness(m);
  return p;
}

}  // namespace velko
