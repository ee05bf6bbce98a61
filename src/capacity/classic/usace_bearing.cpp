#include "capacity/classic/usace_bearing.h"

#include <algorithm>
#include <array>

#include "capacity/method_state.h"
#include "core/piecewise_linear.h"

namespace velko {

namespace {

constexpr std::array<double, 13> kPhi = {0.0, 5.0, 10.0, 15.0, 20.0, 30.0, 32.0, 36.0, 38.0, 39.0, 40.0, 45.0, 50.0};
constexpr std::array<double, 13> kNq = {1.0, 1.6, 2.7, 4.4, 7.4, 23.0, 30.0, 56.0, 68.0, 79.0, 88.0, 200.0, 415.1};

// An angle in (phi(k-1), phi(k)] reads between rows k-1 and k, formed from
// the upper row.
constexpr LinearRule kChartRule = {.below = LinearRule::Ends::Hold,
                                   .above = LinearRule::Ends::Hold,
                                   .bracket = LinearRule::Bracket::FirstAtOrAbove,
                                   .form = LinearRule::Form::FromUpper};

// Whether no sand or silt segment lies above segment i. The end-bearing stage
// hands the sand and silt segments over from the top down, so this marks the
// start of a stage; each walk up crosses only the clay directly above i, so a
// stage walks the grid once.
bool FirstGranularSegment(const AnalysisModel& m, int i) {
  for (int k = i - 1; k >= 1; --k)
    if (IsGranular(m.STYPE(k))) return false;
  return true;
}

// Moves the critical stress by the friction-angle class of segment i, whose
// top lies at depth z. Loose sand (phi <= 33) holds the first stress below 10
// diameters; medium sand (33 < phi <= 36) takes the first stress its class
// captured below 15 diameters; dense sand (phi > 36) takes that one between 15
// and 20 diameters and the first stress its own class captured below 20.
void MoveCriticalStress(const AnalysisModel& m, UsaceState& s, int i, double d10, double d15, double d20) {
  const double phi = m.PHI(i);
  const double z = m.ZTOP(i);
  const double stress = m.SIGVCRIT(2, i);
  double& critical = s.SIGC;
  if (phi <= 33.0) {
    if (z > d10 && critical < 1e-5) critical = stress;
  } else if (phi <= 36.0) {
    if (z > d15) {
      if (s.S2 < 1e-5) s.S2 = stress;
      critical = s.S2;
    }
  } else if (z > d15) {
    critical = s.S2;
    if (z > d20) {
      if (s.S3 < 1e-5) s.S3 = stress;
      critical = s.S3;
    }
  }
}

}  // namespace

UsaceState& UsaceStateOf(AnalysisModel& m) { return MethodState<UsaceState>(m, MethodId::Usace); }

double UsaceCriticalDepth(const AnalysisModel& m) {
  if (m.CRITOPT != 1) return m.CRITDEPTH;
  const double limit = IsEnglish(m) ? 3.5 : 168.0;
  // A bottom at the surface counts as no depth found.
  double depth = 0.0;
  for (int i = 1; i <= m.NSUB; ++i)
    if (depth < 1e-5 && IsGranular(m.STYPE(i)) && m.SEGSIGV(2, i) > limit) depth = m.ZBOT(i);
  return depth;
}

double UsaceBearingFactor(double phi) { return Interpolate(kPhi, kNq, phi, kChartRule); }

void UsaceSandBearing(AnalysisModel& m, int i) {
  UsaceState& s = UsaceStateOf(m);
  if (FirstGranularSegment(m, i)) {
    s.SIGC = 0.0;
    s.S2 = 0.0;
    s.S3 = 0.0;
    s.criticalDepth = UsaceCriticalDepth(m);
  }
  const double nq = UsaceBearingFactor(m.PHI(i));

  double d10 = s.criticalDepth, d15 = s.criticalDepth, d20 = s.criticalDepth;
  if (m.CRITOPT <= 0) {
    // The diameter in ft or m; one length unit is added in either system.
    const double d = DiameterToLengthDouble(IsEnglish(m), m.OD);
    d10 = 10.0 * d + 1.0;
    d15 = 15.0 * d + 1.0;
    d20 = 20.0 * d + 1.0;
  }
  MoveCriticalStress(m, s, i, d10, d15, d20);

  const double critical = s.SIGC;
  for (int k = 1; k <= 2; ++k) m.SEGQB(k, i) = nq * m.SEGSIGV(k, i);
  if (m.SEGSIGV(2, i) > critical && critical > 1e-5) {
    m.SEGQB(1, i) = nq * critical;
    m.SEGQB(2, i) = nq * critical;
  }
  if (m.QMAX(i) != kNoLimit && m.QMAX(i) > 0.001) {
    for (int k = 1; k <= 2; ++k) m.SEGQB(k, i) = std::min(m.SEGQB(k, i), m.QMAX(i));
  }
}

}  // namespace velko
