#include "capacity/cpt/ucpt_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/cpt/cpt_profile.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// (Di / D)^2 of the end section.
double OpenAreaFraction(const AnalysisModel& m) { return (m.ENDID / m.OD) * (m.ENDID / m.OD); }

// Sand friction of segment i at both ends.
void SandFriction(AnalysisModel& m, int i) {
  const bool english = IsEnglish(m);
  const double qc = SegmentCone(m, i, ConeUse::Friction);
  const double h = std::max(TipDistance(m, i), 1e-5);
  const double distanceFactor = std::pow(std::max(1.0, h / m.OD), Single(-0.4f));
  // A large pile driven unplugged takes the full open area and no dilation.
  const bool largeUnplugged = m.PLUG == 2 && m.OD > (english ? Single(39.37f) : 1000.0);
  // Effective area ratios are kept at 0 or more: an end section wider than
  // the pile leaves no area, never a negative one.
  double rc;
  if (largeUnplugged) {
    const double area = std::max(1.0 - OpenAreaFraction(m), 0.0);
    rc = Single(0.0125f) * qc * std::pow(area, Single(0.3f)) * distanceFactor;
  } else {
    // Plug length ratio from the inner diameter over the cone diameter.
    const double di = english ? m.ENDID * Single(0.7114846f) : m.ENDID / Single(35.7f);
    const double plr = di > 0.0 ? std::tanh(Single(0.3f) * std::sqrt(di)) : 0.0;
    const double area = std::max(1.0 - plr * OpenAreaFraction(m), 0.0);
    rc = Single(0.022727f) * qc * std::pow(area, Single(0.3f)) * distanceFactor;
  }
  const double dilation = english ? Single(0.14055119f) : Single(3.57f);
  const double t = m.TENSION == kTensionLoading ? Single(0.41573162f) : Single(0.55430883f);
  for (int k = 1; k <= 2; ++k) {
    const double s = m.SEGSIGV(k, i);
    // Radial stress increase from dilation; it vanishes with the cone
    // resistance and at zero stress.
    double rd = 0.0;
    if (!largeUnplugged && qc > 0.0 && s > 0.0) rd = dilation * qc * std::pow(qc / s, Single(-0.33f)) / m.OD;
    const double tau = (rc + rd) * t;
    m.SEGFRIC(k, i) = tau;
    m.PLUGFRIC(MethodId::Ucpt)(k, i) = tau;
  }
}

// Share of the cone resistance that the tip carries: 0.12 + 0.38 A, with
// A = 1 on a closed-ended or plugged tip and 0 on an open one.
double TipShare(const AnalysisModel& m) { return (m.ENDID < 1e-4 || m.PLUG == 1) ? Single(0.5f) : Single(0.12f); }

void TipBearing(AnalysisModel& m, int i) {
  const double q = TipShare(m) * SegmentCone(m, i, ConeUse::EndBearing);
  m.SEGQB(1, i) = q;
  m.SEGQB(2, i) = q;
}

}  // namespace

void UcptSideFriction(AnalysisModel& m) { SandRuleOrIcpClay(m, MethodId::Ucpt, SandFriction); }

void UcptSandBearing(AnalysisModel& m, int i) {
  TipBearing(m, i);
  LimitSandBearing(m, i);
}

void UcptClayBearing(AnalysisModel& m, int i) { TipBearing(m, i); }

const MethodDescription kUcptMethod = {
    .id = MethodId::Ucpt,
    .code = InputCode::Ucpt,
    .title = "*  UCPT (The Unified CPT-Based Offshore Piles)  *",
    .name = "UCPT",
    .stage = Stage::Offshore,
    .sideFriction = UcptSideFriction,
    .sideForm = SideForm::Cpt,
    .accumulatesInCompression = true,
    .sandBearing = UcptSandBearing,
    .clayBearing = UcptClayBearing,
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
    .echoLine = "(10X,'- UCPT (The Unified CPT-Based Offshore Piles)')",
    .listedWhenSelected = false,
};

}  // namespace velko
