#include "model/effective_stress.h"

#include <optional>

#include "model/blow_count_charts.h"

namespace velko {

namespace {

// Stress increment of a soil column: unit weight times height, in ksf for
// English units (lb/ft3 x ft = psf) and kPa for SI.
double StressIncrement(bool english, double gamma, double height) {
  return english ? gamma * height / 1000.0 : gamma * height;
}

// Critical depth by density (CRITOPT 0): 10, 15 or 20 pile diameters by the
// friction angle, in the length unit.
double CriticalDepthByDensity(const AnalysisModel& m, double phi) {
  const double diameter = DiameterToLengthExact(IsEnglish(m), m.OD);
  if (phi < 33.0) return 10.0 * diameter;
  if (phi < 36.0) return 15.0 * diameter;
  return 20.0 * diameter;
}

// Effective stress at depth dc, which lies above the bottom of segment
// `upTo` (>= 2): taken from the top of the segment before the first segment,
// counted from segment 2, whose bottom reaches dc.
double StressAtDepth(const AnalysisModel& m, bool english, double dc, int upTo) {
  int lo = 2;
  int hi = upTo;
  while (lo < hi) {  // segment bottoms increase with depth
    const int mid = (lo + hi) / 2;
    if (m.ZBOT(mid) >= dc - 1e-6) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  const int k = lo - 1;
  return m.SEGSIGV(1, k) + StressIncrement(english, m.GAMMA(k), dc - m.ZTOP(k));
}

// Bottom of the first segment whose bottom stress exceeds 3,500 psf (167.58
// kPa); none when the stress never does.
std::optional<double> DepthOfStressLimit(const AnalysisModel& m, bool english) {
  const double limit = english ? 3.5 : 167.58;
  for (int i = 1; i <= m.NSUB; ++i)
    if (m.SEGSIGV(2, i) > limit) return m.ZBOT(i);
  return std::nullopt;
}

}  // namespace

void EffectiveStressProfile(AnalysisModel& m) {
  const bool english = IsEnglish(m);
  const int n = m.NSUB;
  if (n < 1) return;

  // Effective stresses down the grid.
  m.SEGSIGV(1, 1) = 0.0;
  m.SEGSIGV(2, 1) = StressIncrement(english, m.GAMMA(1), m.ZBOT(1) - m.ZTOP(1));
  for (int i = 2; i <= n; ++i) {
    m.SEGSIGV(1, i) = m.SEGSIGV(2, i - 1);
    m.SEGSIGV(2, i) = m.SEGSIGV(1, i) + StressIncrement(english, m.GAMMA(i), m.ZBOT(i) - m.ZTOP(i));
  }

  // Missing friction angles from the blow count at the segment bottom stress
  // (in psi); missing undisturbed shear strengths from the cone resistance.
  // English cone resistances are held in psf, shear strengths in ksf.
  const double toPsi = english ? 6.944444 : 0.1450368;
  const double qcToStress = english ? 0.001 : 1.0;
  for (int i = 1; i <= n; ++i) {
    if (m.PHI(i) < 1e-10 && m.NYSR(i) > 0.0) {
      m.PHI(i) = FrictionAngleFromBlowCount(m.NYSR(i), m.SEGSIGV(2, i) * toPsi);
    }
    if (m.SU(i) < 1e-10) m.SU(i) = m.QCL(i) * qcToStress * 0.06667;
  }

  // The critical depth of the held stresses: by density (CRITOPT 0 and
  // below, per segment, from the first segment on), where the stress first
  // exceeds its limit (CRITOPT 1), or the depth as given (CRITOPT 2). When the
  // stress never exceeds the limit there is no critical depth in the profile
  // and nothing is held.
  const bool byDensity = m.CRITOPT <= 0;
  bool critFound = true;
  double dc = m.CRITDEPTH;
  if (byDensity) {
    dc = IsClay(m.STYPE(1)) ? 0.0 : CriticalDepthByDensity(m, m.PHI(1));
  } else if (m.CRITOPT == 1) {
    const std::optional<double> atLimit = DepthOfStressLimit(m, english);
    critFound = atLimit.has_value();
    dc = atLimit.value_or(0.0);
  }

  // Limited bottom stresses: held at the stress at the critical depth from
  // that depth down.
  double heldDc = 0.0;
  double heldStress = 0.0;
  bool held = false;
  m.SIGVCRIT(2, 1) = m.SEGSIGV(2, 1);
  for (int i = 2; i <= n; ++i) {
    m.SIGVCRIT(2, i) = m.SEGSIGV(2, i);
    // A clay segment keeps the critical depth of the last non-clay segment.
    if (byDensity && !IsClay(m.STYPE(i))) dc = CriticalDepthByDensity(m, m.PHI(i));
    if (critFound && m.ZBOT(i) >= dc - 1e-6) {
      if (!held || dc != heldDc) {
        heldStress = StressAtDepth(m, english, dc, i);
        heldDc = dc;
        held = true;
      }
      m.SIGVCRIT(2, i) = heldStress;
    }
  }
  m.SIGVCRIT(1, 1) = 0.0;
  for (int i = 2; i <= n; ++i) m.SIGVCRIT(1, i) = m.SIGVCRIT(2, i - 1);
}

}  // namespace velko
