#include "capacity/cpt/icp_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/cpt/cpt_profile.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

void SandFriction(AnalysisModel& m, int i) {
  const bool english = IsEnglish(m);
  const double qc = SegmentCone(m, i, ConeUse::Friction);
  const double h = std::max(TipDistance(m, i), 1e-5);
  // Near the tip the ratio is held at 8; the comparison also holds it there
  // when the ratio has no value (no wall area).
  const double ratio = h / EquivalentRadius(m);
  const double hr = ratio > 8.0 ? ratio : 8.0;
  const double distance = std::pow(hr, Single(-0.38f));

  // Dilation term, one per segment, from the bottom stress. At zero stress
  // eta grows without bound and the term tends to 0.
  double dilation = 0.0;
  const double sigmaBottom = m.SEGSIGV(2, i);
  if (sigmaBottom > 0.0) {
    const double eta = qc / std::sqrt(FrictionPa(m) * sigmaBottom);
    const double stiffness = Single(0.0203f) + Single(0.00125f) * eta - Single(1.216e-6f) * eta * eta;
    const double shift = english ? Single(0.0015748031f) : Single(0.04f);
    if (stiffness != 0.0) dilation = shift * qc / ((m.OD / 2.0) * stiffness);
  }

  const double tanDelta = TanPhiLessFive(m.PHI(i));
  const bool tension = m.TENSION == kTensionLoading;
  for (int k = 1; k <= 2; ++k) {
    const double radial = Single(0.029f) * qc * std::pow(StressOverPa(m, m.SEGSIGV(k, i)), Single(0.13f)) * distance;
    double tau;
    if (tension) {
      tau = (Single(0.8f) * radial + dilation) * tanDelta;
      if (m.ENDID > 1e-5) tau *= Single(0.9f);
    } else {
      tau = (radial + dilation) * tanDelta;
    }
    m.SEGFRIC(k, i) = tau;
    m.PLUGFRIC(MethodId::Icp)(k, i) = tau;
  }
}

}  // namespace

void IcpSideFriction(AnalysisModel& m) { SandRuleOrIcpClay(m, MethodId::Icp, SandFriction); }

void IcpSandBearing(AnalysisModel& m, int i) {
  const bool english = IsEnglish(m);
  const double qc = SegmentCone(m, i, ConeUse::EndBearing);
  const double d = english ? m.OD * Single(25.4f) : m.OD;  // mm
  const double overCone = english ? m.OD * Single(0.7055556f) : m.OD / 36.0;
  double q;
  if (m.ENDID >= 1e-4) {
    q = qc * (0.5 - 0.25 * std::log10(overCone));
    if (d > 900.0 && q < Single(0.15f) * qc) q = Single(0.15f) * qc;
    if (m.PLUG == 2) q = qc;
  } else {
    q = qc * (1.0 - 0.5 * std::log10(overCone));
    if (d > 900.0 && q < Single(0.3f) * qc) q = Single(0.3f) * qc;
  }
  m.SEGQB(1, i) = q;
  m.SEGQB(2, i) = q;
  LimitSandBearing(m, i);
}

const MethodDescription kIcpMethod = {
    .id = MethodId::Icp,
    .code = InputCode::Icp,
    .title = "*  IMPERIAL COLLEGE (MTD) METHOD  *",
    .name = "ICP/MTD",
    .stage = Stage::Offshore,
    .sideFriction = IcpSideFriction,
    .sideForm = SideForm::Cpt,
    .accumulatesInCompression = true,
    .sandBearing = IcpSandBearing,
    .clayBearing = ClayTipBearing,
    .coneWallBearing = true,
    .plugFriction = PlugFriction::Own,
    .plugAtLeastWallBearing = true,
    .taperedTipArea = false,
    .endBearing = SharedTipColumn,
    .alsoSharedTipColumn = false,
    .plugLength = nullptr,
    .skinFriction = SkinColumn,
    .unitFrictionAtTip = CappedUnitFriction,
    .style = TableStyle::Standard,
    .echoLine = "(10X,'- ICP/MTD (Imperial College of London)')",
};

}  // namespace velko
