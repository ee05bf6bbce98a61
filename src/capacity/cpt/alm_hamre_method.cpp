#include "capacity/cpt/alm_hamre_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/cpt/cpt_profile.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// exp(c sqrt(qc / s) d): the share of the peak friction left at the distance
// d of a segment top from the tip (negative above it), with c per m or per ft.
// Where the exponent has no value it takes its limit: without cone resistance
// the friction does not decay (a zero rate, also at zero stress); with cone
// resistance at zero stress it has decayed fully. Segments below the tip keep
// the value at the tip.
double Decay(double c, double qc, double s, double d) {
  if (d >= 0.0 || qc <= 0.0) return 1.0;
  if (s <= 0.0) return 0.0;
  return std::exp(c * std::sqrt(qc / s) * d);
}

// Sand: peak C qc (sigma'v / pa)^0.13, decaying to a fifth of it.
void SandFriction(AnalysisModel& m, int i, double c, double d) {
  const double qc = SegmentCone(m, i, ConeUse::Friction);
  const double peakFactor = m.TENSION == kTensionLoading ? Single(0.0099f) : Single(0.0132f);
  for (int k = 1; k <= 2; ++k) {
    const double s = m.SEGSIGV(k, i);
    // A stress below zero (a negative unit weight) counts as none.
    const double peak = peakFactor * qc * std::pow(StressOverPa(m, std::max(s, 0.0)), Single(0.13f));
    const double f = peak * (Single(0.2f) + Single(0.8f) * Decay(c, qc, s, d));
    m.SEGFRIC(k, i) = f;
    m.PLUGFRIC(MethodId::AlmHamre)(k, i) = f;
  }
}

// Clay and silt: the peak of the segment decaying to a residual that follows
// the cone resistance and the stress level; the loading direction does not
// change it.
void ClayFriction(AnalysisModel& m, int i, double c, double d) {
  const bool english = IsEnglish(m);
  const double qc = SegmentCone(m, i, ConeUse::Friction);
  const double peak = m.FPEAK(i) >= 1e-5 ? m.FPEAK(i) : Single(0.03f) * qc;
  const double slope = english ? Single(0.001197f) : Single(2.5e-5f);
  // The bottom stress is taken as 1e-10 at least.
  for (int k = 1; k <= 2; ++k) {
    const double s = k == 2 ? std::max(m.SEGSIGV(2, i), kZeroTolerance) : m.SEGSIGV(1, i);
    const double residual = Single(0.004f) * qc * (1.0 - slope * s);
    const double f = residual + (peak - residual) * Decay(c, qc, s, d);
    m.SEGFRIC(k, i) = f;
    m.PLUGFRIC(MethodId::AlmHamre)(k, i) = f;
  }
}

void TipBearing(AnalysisModel& m, int i) {
  const double q = Single(0.15f) * SegmentCone(m, i, ConeUse::EndBearing) * m.SEGSIGV(1, i) / BearingPa(m);
  m.SEGQB(1, i) = q;
  m.SEGQB(2, i) = q;
}

}  // namespace

void AlmHamreSideFriction(AnalysisModel& m) {
  // Decay rate per unit length of sqrt(qc / sigma'v): 0.0125 per m.
  const double c = IsEnglish(m) ? Single(0.00381f) : Single(0.0125f);
  for (int i = 1; i <= m.NSUB; ++i) {
    const double d = CptGridDepth(m, i) - m.TL;
    if (IsSand(m.STYPE(i)))
      SandFriction(m, i, c, d);
    else
      ClayFriction(m, i, c, d);
  }
}

void AlmHamreSandBearing(AnalysisModel& m, int i) {
  TipBearing(m, i);
  LimitSandBearing(m, i);
}

void AlmHamreClayBearing(AnalysisModel& m, int i) { TipBearing(m, i); }

const MethodDescription kAlmHamreMethod = {
    .id = MethodId::AlmHamre,
    .code = InputCode::AlmHamre,
    .title = "*  ALM AND HAMRE METHOD (A&H) METHOD  *",
    .name = "ALM AND HAMRE",
    .stage = Stage::Offshore,
    .sideFriction = AlmHamreSideFriction,
    .sideForm = SideForm::Cpt,
    .accumulatesInCompression = true,
    .sandBearing = AlmHamreSandBearing,
    .clayBearing = AlmHamreClayBearing,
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
    .echoLine = "(10X,'- A&H (Alm and Hamre Method)')",
    .listedWhenSelected = false,
};

}  // namespace velko
