#include "capacity/cpt/ngi_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/cpt/cpt_profile.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// Factors of the sand friction fixed for the run: closed or solid tip 1.6,
// compression 1.3, timber or precast concrete 1.2.
struct SandFactors {
  double tip, load, material;
};

SandFactors SandFactorsOf(const AnalysisModel& m) {
  return {m.ENDID <= 1e-5 ? Single(1.6f) : 1.0, m.TENSION == kTensionLoading ? 1.0 : Single(1.3f),
          m.PILETYPE == PileType::Timber || m.PILETYPE == PileType::PrecastConcrete ? Single(1.2f) : 1.0};
}

void SandFriction(AnalysisModel& m, int i, const SandFactors& f) {
  const bool english = IsEnglish(m);
  const double pa = FrictionPa(m);
  const double drMin = english ? Single(0.200001f) : Single(0.20001f);
  const double depthRatio = m.ZTOP(i) / m.TL;
  double qc = SegmentCone(m, i, ConeUse::Friction);
  double tau[3] = {0.0, 0.0, 0.0};
  for (int k = 2; k >= 1; --k) {
    const double sigma = m.SEGSIGV(k, i);
    const double root = std::sqrt(sigma * pa);
    // (sigma / pa)^0.25 is 0 at zero stress, and so is the friction, whatever
    // the relative density there.
    if (!(root > 0.0)) continue;
    // SI: a cone resistance below 22 sqrt(sigma pa) is raised to 22.22 times
    // the root; the raised value serves the top end as well.
    if (!english && qc < 22.0 * root) qc = Single(22.22f) * root;
    const double dr = std::max(Single(0.4f) * std::log(qc / (22.0 * root)), drMin);
    const double fdr = Single(2.1f) * std::pow(dr - Single(0.1f), Single(1.7f));
    const double fsigma = std::pow(english ? sigma * Single(0.4788f) : sigma / 100.0, 0.25);
    tau[k] = depthRatio * pa * fdr * fsigma * f.tip * f.load * f.material;
  }
  for (int k = 1; k <= 2; ++k) {
    m.SEGFRIC(k, i) = tau[k];
    m.PLUGFRIC(MethodId::Ngi)(k, i) = tau[k];
  }
}

// The stress floors of NGI: a clay or silt bottom stress is taken at 1e-10 or
// more, and in English units a sand top stress at 1e-8 or more.
constexpr double kClayBottomFloor = 1e-10;
constexpr double kSandTopFloor = 1e-8;

double AtLeast(double stress, double floor) { return stress < floor ? floor : stress; }

void ClayFriction(AnalysisModel& m, int i) {
  const double sigma = AtLeast(m.SEGSIGV(2, i), kClayBottomFloor);
  const double su = m.SU(i);
  const double psi = std::max(su / sigma, 1e-10);
  const double tipFactor = IsEnglish(m) && m.ENDID >= 1e-5 ? Single(0.8f) + Single(0.2f) * std::sqrt(psi) : 1.0;

  // The expressions of 0.25 <= psi <= 1; the plug friction uses them in every
  // range: below 0.25 alpha holds at alpha0, its value at psi = 0.25, and
  // above 1 it is 0.5 psi^-0.3 as the friction's.
  const double pi12 = m.PI(i) <= 12.0 ? Single(12.000001f) : m.PI(i);
  const double tauMin = Single(0.06f) * sigma * std::pow(pi12 - 12.0, Single(0.33f));
  const double alpha0 = Single(0.32f) * std::pow(pi12 - 10.0, Single(0.3f));
  const double alpha1 = 0.5 * std::pow(psi, Single(-0.3f));
  double alpha = (psi * 4.0 / 3.0 - 1.0 / 3.0) * (alpha1 - alpha0) + alpha0;

  double tau;
  if (psi < 0.25) {
    const double pi10 = m.PI(i) <= 10.0 ? Single(10.000001f) : m.PI(i);
    tau = Single(0.08f) * std::pow(pi10 - 10.0, Single(0.3f)) * sigma;
    alpha = alpha0;
  } else if (psi > 1.0) {
    alpha = alpha1;
    tau = tipFactor * su * alpha;
  } else {
    tau = std::max(tipFactor * su * alpha, tauMin);
  }
  const double plug = std::max(tauMin, tipFactor * alpha * m.SU2(i));
  for (int k = 1; k <= 2; ++k) {
    m.SEGFRIC(k, i) = tau;
    m.PLUGFRIC(MethodId::Ngi)(k, i) = plug;
  }
}

}  // namespace

void NgiSideFriction(AnalysisModel& m) {
  const SandFactors factors = SandFactorsOf(m);
  for (int i = 1; i <= m.NSUB; ++i) {
    if (IsSand(m.STYPE(i)))
      SandFriction(m, i, factors);
    else
      ClayFriction(m, i);
  }
}

void ApplyNgiStressFloor(AnalysisModel& m) {
  const bool english = IsEnglish(m);
  for (int i = 1; i <= m.NSUB; ++i) {
    if (!IsSand(m.STYPE(i)))
      m.SEGSIGV(2, i) = AtLeast(m.SEGSIGV(2, i), kClayBottomFloor);
    else if (english)
      m.SEGSIGV(1, i) = AtLeast(m.SEGSIGV(1, i), kSandTopFloor);
  }
}

void NgiSandBearing(AnalysisModel& m, int i) {
  const double qc = SegmentCone(m, i, ConeUse::EndBearing);
  const double pa = BearingPa(m);
  const bool open = m.ENDID > 1e-4;
  for (int k = 1; k <= 2; ++k) {
    const double sigma = m.SEGSIGV(k, i);
    // The bearing tends to 0 as the cone resistance or the stress does (the
    // relative density grows without bound); both are taken at that limit.
    double q = 0.0;
    if (qc > 0.0 && sigma > 0.0) {
      const double dr = Single(0.4f) * std::log(qc / (22.0 * std::sqrt(sigma * pa)));
      q = open ? Single(0.7f) * qc / (1.0 + 3.0 * dr * dr) : Single(0.8f) * qc / (1.0 + dr * dr);
    }
    m.SEGQB(k, i) = q;
  }
  LimitSandBearing(m, i);
}

const MethodDescription kNgiMethod = {
    .id = MethodId::Ngi,
    .code = InputCode::Ngi,
    .title = "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *",
    .name = "NGI",
    .stage = Stage::Offshore,
    .sideFriction = NgiSideFriction,
    .sideForm = SideForm::Cpt,
    .accumulatesInCompression = true,
    .sandBearing = NgiSandBearing,
    .clayBearing = nullptr,  // 9 su, limited by QMAX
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
    .echoLine = "(10X,'- NGI (Norwegian Geotechnical Institute)')",
};

}  // namespace velko
