#include "capacity/classic/usace_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/classic/usace_bearing.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// Pile-soil friction angle as a fraction of the soil friction angle, by pile
// type: timber 0.9, precast concrete 0.95, H-piles the mean of 1 and 0.75,
// steel pipes and tapered piles 0.75.
double InterfaceFraction(int pileType) {
  switch (pileType) {
    case PileType::Timber: return Single(0.9f);
    case PileType::PrecastConcrete: return Single(0.95f);
    case PileType::HPile: return 0.875;
    default: return 0.75;
  }
}

// Adhesion factor of clay by undrained strength alone (ksf when english, else
// kPa): 1.0 for soft clay, falling linearly to 0.5 for stiff clay.
double AlphaByStrength(double su, bool english) {
  if (english) {
    if (su <= 0.5) return 1.0;
    if (su <= 1.5) return 1.0 - 0.5 * (su - 0.5);
    return 0.5;
  }
  if (su <= 24.0) return 1.0;
  if (su <= 72.0) return 1.0 - 0.0104166667 * (su - 24.0);
  return 0.5;
}

// Adhesion factor of the long-pile option by the strength ratio psi = su /
// effective stress, before the long-pile factor.
double AlphaByStrengthRatio(double psi) {
  if (psi <= Single(0.35f)) return 1.0;
  if (psi <= Single(0.8f)) return 1.0 - Single(1.1111111f) * (psi - Single(0.35f));
  return 0.5;
}

}  // namespace

double UsaceLongPileFactor(const AnalysisModel& m) {
  const double r = IsEnglish(m) ? m.TL * 12.0 / m.OD : m.TL * 1000.0 / m.OD;
  if (r <= 50.0) return 1.0;
  if (r < 120.0) return 1.2142857 - 0.0042857143 * r;
  return Single(0.7f);
}

void UsaceSideFriction(AnalysisModel& m) {
  const bool english = IsEnglish(m);
  const double kDefault = m.TENSION == kTensionLoading ? Single(0.6f) : 1.25;
  // With API RP-2A selected the soil table's coefficient belongs to that
  // method, and this one takes its default.
  const bool apiSelected = IsSelected(m, MethodId::Api);
  const bool battered = m.BATTER > 0.0;
  const double sinBatter = std::sin(m.BATTER);
  const double cosBatter = std::cos(m.BATTER);
  const double longPile = UsaceLongPileFactor(m);

  for (int i = 1; i <= m.NSUB; ++i) {
    const double type = m.STYPE(i);
    // The effective-stress part of sand and silt, at the top and the bottom.
    double sand[2] = {0.0, 0.0};
    if (IsGranular(type)) {
      const double delta = InterfaceFraction(m.PILETYPE) * m.PHI(i);
      const double tanDelta = std::tan(delta / kDegreesPerRadian);
      double k = apiSelected ? kDefault : m.KLAT(i);
      if (k < 1e-10) k = kDefault;
      for (int e = 1; e <= 2; ++e) {
        const double sigma = m.SIGVCRIT(e, i);
        sand[e - 1] = battered ? tanDelta * sigma * (k * cosBatter + sinBatter) : k * tanDelta * sigma;
        m.SEGFRIC(e, i) = sand[e - 1];
        m.PLUGFRIC(MethodId::Usace)(e, i) = sand[e - 1];
      }
      if (IsSand(type)) continue;
    }

    // Clay, and the cohesive part of silt.
    const double su = m.SU(i);
    double alpha;
    if (m.LONGPILE == 1) {
      // A stress-free segment bottom makes the ratio unbounded: the factor of
      // the highest ratios applies.
      const double psi = su / std::max(m.SEGSIGV(2, i), kZeroTolerance);
      alpha = AlphaByStrengthRatio(psi) * longPile;
    } else {
      alpha = AlphaByStrength(su, english);
    }
    const double fc = alpha * su;
    const double plug = alpha * m.SU2(i);
    for (int e = 1; e <= 2; ++e) {
      m.SEGFRIC(e, i) = fc + sand[e - 1];
      m.PLUGFRIC(MethodId::Usace)(e, i) = plug + sand[e - 1];
    }
  }
}

const MethodDescription kUsaceMethod = {
    .id = MethodId::Usace,
    .code = InputCode::Usace,
    .title = "* ARMY CORPS METHOD  *",
    .name = "USACE",
    .stage = Stage::Classic,
    .sideFriction = UsaceSideFriction,
    .sideForm = SideForm::Usace,
    .accumulatesInCompression = true,
    .sandBearing = UsaceSandBearing,
    .clayBearing = nullptr,
    .coneWallBearing = false,
    .plugFriction = PlugFriction::Own,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = false,
    .endBearing = [](AnalysisModel& m) -> TipRowArr& { return UsaceStateOf(m).EB; },
    .alsoSharedTipColumn = false,
    .plugLength = [](AnalysisModel& m) -> TipRowArr& { return UsaceStateOf(m).PLUGLEN; },
    .skinFriction = SkinColumn,
    .unitFrictionAtTip = RowUnitFriction,
    .style = TableStyle::Standard,
    .echoLine = "(10X,'- USACE (U.S. Army Corps of Engineers)')",
    .state = SlotFor<UsaceState>(),
};

}  // namespace velko
