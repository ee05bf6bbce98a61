#include "capacity/classic/fhwa_method.h"

#include <algorithm>
#include <cmath>

#include "capacity/classic/fhwa_charts.h"
#include "capacity/side_resistance.h"
#include "core/pile_codes.h"
#include "core/single_literal.h"

namespace velko {

namespace {

// Degrees to radians in the friction rule.
constexpr double kFrictionRadiansPerDegree = Single(0.017453286f);

// The chart case before any is chosen, and after every sand segment.
constexpr int kNoCase = 10;

// Diameter of the straight shaft in ft or m.
double BaseDiameter(const AnalysisModel& m) { return DiameterToLength(IsEnglish(m), m.OD); }

double TaperTangent(const AnalysisModel& m) { return std::tan(m.TAPER * Single(0.01745f)); }

}  // namespace

FhwaDisplacement FhwaDisplacedVolume(const AnalysisModel& m, int i) {
  const bool english = IsEnglish(m);
  const PlugDecision plug = m.PLUGSTATE(i, MethodId::Fhwa);
  const double annulus = m.OD * m.OD - m.ID * m.ID;
  const double full = m.OD * m.OD;
  const bool closedEnd = m.ENDLEN > Single(0.001f) && m.ENDID < 1e-5;
  double v;
  double omega = 0.0;
  if (english) {
    v = m.TIPAREA > 1e-6 ? m.TIPAREA : annulus * Single(0.7853975f) / 144.0;
    if (plug == PlugDecision::Unplugged) {
      v = annulus * Single(0.7853975f) / 144.0;
    } else if (plug == PlugDecision::Plugged) {
      v = full * Single(0.7853975f) / 144.0;
    }
    if (closedEnd) v = full * Single(0.7854f) / 144.0;
  } else {
    // A given tip area stays in force when the soil enters the pile.
    v = m.TIPAREA > 1e-6 ? m.TIPAREA : annulus * Single(0.7853975e-6f);
    if (plug == PlugDecision::Plugged) v = full * Single(0.7854e-6f);
    if (closedEnd) v = full * Single(0.7854e-6f);
  }
  if (closedEnd && m.TAPER > 0.0) {
    double d = BaseDiameter(m);
    if (m.PSL + m.ZBOT(i) > m.ST) {
      d += 2.0 * TaperTangent(m) * (m.ST - (m.PSL + m.ZBOT(i)));
      omega = m.TAPER;
    }
    v = Single(0.7853975f) * d * d;
  }
  if (m.PILETYPE == PileType::HPile && m.TIPAREA > 1e-6) v = m.TIPAREA;
  if (!english) v *= kSquareMetreToSquareFoot;
  return {v, omega};
}

double FhwaKdelta(double phi, double omega, double v) {
  const double fifth = Single(0.2f);
  if (phi < 25.0) return FhwaKdelta25(omega, v);
  if (phi < 30.0) {
    const double k25 = FhwaKdelta25(omega, v);
    return k25 + (FhwaKdelta30(omega, v) - k25) * fifth * (phi - 25.0);
  }
  if (phi < 35.0) {
    const double k30 = FhwaKdelta30(omega, v);
    return k30 + (FhwaKdelta35(omega, v) - k30) * fifth * (phi - 30.0);
  }
  if (phi < 40.0) {
    const double k35 = FhwaKdelta35(omega, v);
    return k35 + (FhwaKdelta40(omega, v) - k35) * fifth * (phi - 35.0);
  }
  return FhwaKdelta40(omega, v);
}

namespace {

void SandSegment(AnalysisModel& m, FhwaState& state, int i) {
  const FhwaDisplacement d = FhwaDisplacedVolume(m, i);
  const double phi = m.PHI(i);
  const double ratio = FhwaDeltaRatio(d.volume, m.PILETYPE);
  const double cf = FhwaCorrectionCF(ratio, phi);
  const double k = FhwaKdelta(phi, d.omega, d.volume);
  const double delta = ratio * phi;
  const double shape =
      std::sin((delta + d.omega) * kFrictionRadiansPerDegree) / std::cos(d.omega * kFrictionRadiansPerDegree);
  for (int e = 1; e <= 2; ++e) {
    const double f = k * cf * m.SEGSIGV(e, i) * shape;
    state.FRIC(e, i) = f;
    m.PLUGFRIC(MethodId::Fhwa)(e, i) = f;
  }
}

struct Stretch {
  double top;
  double bottom;
};

// The stretch of the soil profile between two soil rows that holds depth z.
// A depth outside every stretch takes the deepest one; a single soil row
// reaches down to the bottom of the profile.
Stretch SoilStretch(const AnalysisModel& m, double z) {
  for (int p = 1; p <= m.NLAYER - 1; ++p) {
    if (m.LDEPTH(p) < z && z <= m.LDEPTH(p + 1) + kDepthTolerance) return {m.LDEPTH(p), m.LDEPTH(p + 1)};
  }
  if (m.NLAYER >= 2) return {m.LDEPTH(m.NLAYER - 1), m.LDEPTH(m.NLAYER)};
  const double top = m.NLAYER == 1 ? m.LDEPTH(1) : 0.0;
  return {top, std::max(top, m.SOILDEPTH)};
}

// The chart case of a cohesive segment i: chosen at the top of every run of
// cohesive segments from the segment above (sand: case 1; clay or silt: case
// 2 below 0.8 ksf, else case 3), kept down the run, and overridden by the
// segment's own ZCCASE.
int ChartCase(const AnalysisModel& m, int i, int current) {
  int c = current;
  if (c == kNoCase && m.NSUB > 2) {
    const int k = std::max(i - 1, 1);
    if (m.STYPE(k) - 1.0 < kZeroTolerance) {
      c = 1;
    } else {
      const double su = m.UNITS == 2 ? m.SU(k) * kKpaToKsf : m.SU(k);
      c = su < Single(0.8f) ? 2 : 3;
    }
  }
  // The integer part of ZCCASE; anything from 5 up is no case of the charts.
  if (m.ZCCASE(i) > 1e-6) c = m.ZCCASE(i) < 5.0 ? static_cast<int>(m.ZCCASE(i)) : 5;
  return c;
}

// Adhesion factor of chart case c; a segment without a case of the charts
// (none chosen, or a ZCCASE outside 1 to 4) reads case 3.
double AdhesionFactor(const AnalysisModel& m, int c, double su, double j) {
  switch (c) {
    case 1: return FhwaAdhesionCase1(su, j, m.UNITS);
    case 2: return FhwaAdhesionCase2(su, j, m.UNITS);
    case 4: return m.PILETYPE < 3 ? FhwaAdhesionCase4Light(su, j, m.UNITS) : FhwaAdhesionCase4Heavy(su, j, m.UNITS);
    default: return FhwaAdhesionCase3(su, j, m.UNITS);
  }
}

// Cohesive segment i (clay or silt): alpha su. The penetration ratio J is the
// pile's penetration into the stretch of the profile that holds the segment
// bottom, plus the penetration accumulated through the stretches above, over
// the mean shaft diameter.
void CohesiveSegment(AnalysisModel& m, FhwaState& state, int i, int& chartCase, double& penetration) {
  const double z = m.ZBOT(i);
  const Stretch s = SoilStretch(m, z);
  const double near = IsEnglish(m) ? Single(0.95f) : Single(0.28956f);
  const bool atStretchBottom = std::fabs(s.bottom - z) < near;
  const double r = atStretchBottom ? s.bottom : s.top;
  double meanDiameter = (FhwaShaftDiameter(m, r) + FhwaShaftDiameter(m, s.bottom)) / 2.0;
  // A stretch reaching far below the tip of a tapered pile would see the taper
  // continued past zero diameter; the tip diameter stands in for it then.
  if (!(meanDiameter > 0.0)) meanDiameter = FhwaShaftDiameter(m, m.TL);
  const double j = (penetration + std::min(s.bottom, m.TL) - s.top) / meanDiameter;
  if (atStretchBottom) penetration += s.bottom - s.top;

  chartCase = ChartCase(m, i, chartCase);
  const double alpha = AdhesionFactor(m, chartCase, m.SU(i), j);
  state.ALPHA = alpha;
  for (int e = 1; e <= 2; ++e) {
    state.FRIC(e, i) = alpha * m.SU(i);
    m.PLUGFRIC(MethodId::Fhwa)(e, i) = alpha * m.SU2(i);
  }
}

// Integration along the pile with the shaft perimeter at each row. The
// increment ending at row j takes the previous row's friction after its limit
// and this row's before it; the row's friction is then limited in place.
void IntegrateAlongPile(AnalysisModel& m, FhwaState& s) {
  UnitFrictionAtRows(m, s.FRIC, s.FROW);
  for (int j = 1; j <= m.NROWS; ++j) s.FMAXROW(j) = m.FMAX(m.RowSeg(j));
  s.INC(1) = 0.0;
  s.SKIN(1) = 0.0;
  s.INCMAX(1) = 0.0;
  m.SKINF(1) = 0.0;
  if (m.NROWS <= 1) return;

  // Half the perimeter (ft or m), for the trapezoid of two rows.
  const double straightHalfPerimeter = IsEnglish(m) ? m.OD * Single(0.13089959f) : m.OD * Single(0.0015707951f);
  RowArr& loadTransfer = m.CUMFRIC(MethodId::Fhwa);
  for (int j = 2; j <= m.NROWS; ++j) {
    const double x = (j - 1) * m.DZV;
    const double halfPerimeter = m.TAPER > 0.0 ? FhwaShaftDiameter(m, x) * Single(1.5707951f) : straightHalfPerimeter;
    if (m.TENSION == kTensionLoading) s.FROW(j) *= m.TENSIONFACTOR;
    s.INC(j) = (s.FROW(j - 1) + s.FROW(j)) * m.DZ * halfPerimeter;
    s.INCMAX(j) = (s.FMAXROW(j - 1) + s.FMAXROW(j)) * m.DZ * halfPerimeter;
    if (s.FMAXROW(j) < s.FROW(j)) s.FROW(j) = s.FMAXROW(j);
    if (s.INC(j) - s.INCMAX(j) > 1e-6) s.INC(j) = s.INCMAX(j);
    s.SKIN(j) = s.SKIN(j - 1) + s.INC(j);
    m.SKINF(j) = m.SKINF(j - 1) + s.INC(j) * m.LRFDF(m.RowSeg(j));
    if (m.REDUCED == 0) {
      loadTransfer(j) = s.SKIN(j);
    } else if (m.REDUCED == 1) {
      loadTransfer(j) = m.SKINF(j);
    }
  }
  // The table prints the factored sum.
  for (int j = 2; j <= m.NROWS; ++j) s.SKIN(j) = m.SKINF(j);
}

}  // namespace

double FhwaShaftDiameter(const AnalysisModel& m, double x) {
  const double d = BaseDiameter(m);
  if (m.PSL + x <= m.ST) return d;
  return d + 2.0 * TaperTangent(m) * (m.ST - (m.PSL + x));
}

FhwaState& FhwaStateOf(AnalysisModel& m) { return MethodState<FhwaState>(m, MethodId::Fhwa); }
const FhwaState& FhwaStateOf(const AnalysisModel& m) { return MethodState<FhwaState>(m, MethodId::Fhwa); }

void FhwaMethod(AnalysisModel& m) {
  m.MODE = MethodId::Fhwa;
  FhwaState& state = FhwaStateOf(m);
  int chartCase = kNoCase;
  double penetration = 0.0;
  for (int i = 1; i <= m.NSUB; ++i) {
    if (m.STYPE(i) - 1.0 <= 0.0) {
      SandSegment(m, state, i);
      chartCase = kNoCase;
    } else {
      CohesiveSegment(m, state, i, chartCase, penetration);
    }
  }
  IntegrateAlongPile(m, state);
}

void FhwaSandBearing(AnalysisModel& m, int i) {
  const bool english = IsEnglish(m);
  const double phi = m.PHI(i);
  const double lengthToDiameter = m.TL / BaseDiameter(m);
  const double nq = FhwaBearingNq(phi) * FhwaTipCoefficient(phi, lengthToDiameter);
  // Effective stress capped at 150 kPa (3.1328 ksf); the chart's limiting tip
  // resistance in tsf is 2 ksf or 95.76 kPa per tsf.
  const double stressCap = english ? 3.1328320103127485 : 150.0;
  const double tipLimit = (english ? 2.0 : Single(95.76f)) * FhwaTipLimit(phi);
  const double limit = std::min(m.QMAX(i), tipLimit);
  for (int k = 1; k <= 2; ++k) {
    const double q = nq * std::min(m.SEGSIGV(k, i), stressCap);
    m.SEGQB(k, i) = q > limit ? limit : q;
  }
}

const MethodDescription kFhwaMethod = {
    .id = MethodId::Fhwa,
    .code = InputCode::Fhwa,
    .title = "*  FED. HWY. METHOD  *",
    .name = "FHWA",
    .stage = Stage::Classic,
    .sideFriction = FhwaMethod,
    .sideForm = SideForm::Own,
    .accumulatesInCompression = true,
    .sandBearing = FhwaSandBearing,
    .clayBearing = nullptr,
    .coneWallBearing = false,
    .plugFriction = PlugFriction::Own,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = true,
    .endBearing = [](AnalysisModel& m) -> TipRowArr& { return FhwaStateOf(m).EB; },
    .alsoSharedTipColumn = false,
    .plugLength = [](AnalysisModel& m) -> TipRowArr& { return FhwaStateOf(m).PLUGLEN; },
    .skinFriction = [](const AnalysisModel& m, int j) { return FhwaStateOf(m).SKIN(j); },
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return FhwaStateOf(m).FROW(j); },
    .style = TableStyle::Standard,
    .echoLine = "(10X,'- FHWA (Federal Highway Administration)')",
    .state = SlotFor<FhwaState>(),
};

}  // namespace velko
