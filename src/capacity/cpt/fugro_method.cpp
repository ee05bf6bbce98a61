#include "capacity/cpt/fugro_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/cpt/cpt_profile.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// 1 - (ENDID / OD)^2, the share of the tip that is wall (0 when the inner
// diameter is not smaller than the outer one).
double WallShare(const AnalysisModel& m) {
  const double r = m.ENDID / m.OD;
  return std::max(1.0 - r * r, 0.0);
}

void SandFriction(AnalysisModel& m, int i) {
  const double qc = SegmentCone(m, i, ConeUse::Friction);
  const double radius = (m.OD / 2.0) * std::sqrt(WallShare(m));
  const double h = std::max(TipDistance(m, i), 1e-5);
  const double r = h / radius;
  const bool tension = m.TENSION == kTensionLoading;
  for (int k = 1; k <= 2; ++k) {
    const double s = StressOverPa(m, m.SEGSIGV(k, i));
    double tau;
    if (tension) {
      tau = Single(0.045f) * qc * std::pow(s, Single(0.15f)) * std::pow(std::max(r, 4.0), Single(-0.85f));
    } else if (r > 4.0) {
      tau = Single(0.08f) * qc * std::pow(s, Single(0.05f)) * std::pow(r, Single(-0.90f));
    } else {
      tau = Single(0.02f) * qc * std::pow(s, Single(0.05f)) * std::pow(r, Single(-0.90f)) * r;
    }
    m.SEGFRIC(k, i) = tau;
    m.PLUGFRIC(MethodId::Fugro)(k, i) = tau;
  }
}

}  // namespace

void FugroSideFriction(AnalysisModel& m) { SandRuleOrIcpClay(m, MethodId::Fugro, SandFriction); }

void FugroSandBearing(AnalysisModel& m, int i) {
  const double qc = SegmentCone(m, i, ConeUse::EndBearing);
  const double pa = BearingPa(m);
  const double q = Single(8.5f) * pa * std::sqrt(qc / pa) * std::pow(WallShare(m), 0.25);
  m.SEGQB(1, i) = q;
  m.SEGQB(2, i) = q;
  LimitSandBearing(m, i);
}

const MethodDescription kFugroMethod = {
    .id = MethodId::Fugro,
    .code = InputCode::Fugro,
    .title = "*    FUGRO 2004 (FUGRO) METHOD    *",
    .name = "FUGRO 2004",
    .stage = Stage::Offshore,
    .sideFriction = FugroSideFriction,
    .sideForm = SideForm::Cpt,
    .accumulatesInCompression = true,
    .sandBearing = FugroSandBearing,
    .clayBearing = ClayTipBearing,
    .coneWallBearing = true,
    .plugFriction = PlugFriction::Own,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = false,
    .endBearing = SharedTipColumn,
    .alsoSharedTipColumn = false,
    .plugLength = nullptr,
    .skinFriction = SkinColumn,
    .unitFrictionAtTip = CappedUnitFriction,
    .style = TableStyle::Standard,
    .echoLine = "(10X,'- FUGRO (Offshore Driven Piles in Sand)')",
};

}  // namespace velko
