#include "capacity/cpt/uwa_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/cpt/cpt_profile.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// Incremental filling ratio of the open end, (Di / 1.5 m)^0.2 and at most 1;
// 0 for a closed or solid tip.
double FillingRatio(const AnalysisModel& m) {
  const double di = IsEnglish(m) ? m.ENDID * Single(0.016933333f) : m.ENDID / 1500.0;
  return di > 0.0 ? std::min(1.0, std::pow(di, Single(0.2f))) : 0.0;
}

// Sand friction of segment i at both ends.
void SandFriction(AnalysisModel& m, int i) {
  const bool english = IsEnglish(m);
  const double qc = SegmentCone(m, i, ConeUse::Friction);
  // An end section wider than the pile leaves no effective area, never a
  // negative one.
  const double ars = std::max(1.0 - FillingRatio(m) * (m.ENDID / m.OD) * (m.ENDID / m.OD), 0.0);
  const double h = std::max(TipDistance(m, i), 1e-5);
  const double hd = std::max(2.0, h / m.OD);
  // Radial stress after installation, one value for the segment.
  const double rc = Single(0.03f) * qc * std::pow(ars, Single(0.3f)) / std::sqrt(hd);
  const double dilation = english ? Single(0.58267716f) : Single(14.8f);
  const double pa = FrictionPa(m);
  const double tanDelta = TanPhiLessFive(m.PHI(i));
  for (int k = 1; k <= 2; ++k) {
    const double qc1 = (qc / pa) / std::sqrt(std::max(StressOverPa(m, m.SEGSIGV(k, i)), 1e-7));
    // Radial stress increase from dilation; it vanishes with the cone
    // resistance.
    const double rd = qc1 > 0.0 ? dilation * qc * std::pow(qc1, Single(-0.75f)) / m.OD : 0.0;
    double tau = (rc + rd) * tanDelta;
    if (m.TENSION == kTensionLoading) tau *= Single(0.75f);
    m.SEGFRIC(k, i) = tau;
    m.PLUGFRIC(MethodId::Uwa)(k, i) = tau;
  }
}

}  // namespace

void UwaSideFriction(AnalysisModel& m) { SandRuleOrIcpClay(m, MethodId::Uwa, SandFriction); }

void UwaSandBearing(AnalysisModel& m, int i) {
  const double qc = SegmentCone(m, i, ConeUse::EndBearing);
  const double open = m.OD > 0.0 ? m.ENDID * m.ENDID / (m.OD * m.OD) : 0.0;
  const double are = std::max(1.0 - FillingRatio(m) * open, 0.0);
  const double floor = (m.ENDID < 1e-4 || m.PLUG == 1) ? Single(0.3f) * qc : Single(0.15f) * qc;
  const double q = std::max((Single(0.15f) + Single(0.45f) * are) * qc, floor);
  m.SEGQB(1, i) = q;
  m.SEGQB(2, i) = q;
  LimitSandBearing(m, i);
}

const MethodDescription kUwaMethod = {
    .id = MethodId::Uwa,
    .code = InputCode::Uwa,
    .title = "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *",
    .name = "UWA",
    .stage = Stage::Offshore,
    .sideFriction = UwaSideFriction,
    .sideForm = SideForm::Cpt,
    .accumulatesInCompression = true,
    .sandBearing = UwaSandBearing,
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
    .echoLine = "(10X,'- UWA (University of Western Australia)')",
};

}  // namespace velko
