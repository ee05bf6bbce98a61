// UWA method: sand friction and end bearing on a uniform sand column, worked
// out in SI units and checked in both unit systems.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "capacity/capacity_fixture.h"
#include "capacity/cpt/cpt_profile.h"
#include "capacity/cpt/uwa_method.h"
#include "capacity/end_bearing.h"

namespace velko::test {
namespace {

constexpr double kKpaPerKsf = 47.880259;

// Twenty 1 m segments (1 m expressed in ft in English runs) of sand with
// phi 35, a 20 m pile, the diameters in mm, the cone resistance and a uniform
// effective stress in kPa; values are converted for English runs.
std::unique_ptr<AnalysisModel> SandColumn(int units, double od, double endId, double qc, double sigma) {
  const bool english = units == 1;
  const double metre = english ? 1.0 / 0.3048 : 1.0;
  const double stress = english ? 1.0 / kKpaPerKsf : 1.0;
  auto m = MakeGridModel(20, metre, 21, units);
  m->TL = 20 * metre;
  m->OD = english ? od / 25.4 : od;
  m->ENDID = english ? endId / 25.4 : endId;
  for (int i = 1; i <= 20; ++i) {
    m->STYPE(i) = 1.0;
    m->PHI(i) = 35.0;
    m->QCL(i) = english ? qc * stress * 1000.0 : qc;  // psf in English
    SetPair(m->SEGSIGV, i, sigma * stress, sigma * stress);
  }
  return m;
}

// A stress of the model in kPa.
double InKpa(const AnalysisModel& m, double v) { return IsEnglish(m) ? v * kKpaPerKsf : v; }

// Closed-ended 1 m pile, qc 10 MPa, sigma'v = pa: radial stress 0.03 qc / sqrt(h/D)
// and the dilation 14.8 mm x qc x (qc/pa)^-0.75 / D on tan(30 deg).
TEST(UwaMethod, SandFrictionOfAClosedPile) {
  const double tan30 = std::tan(std::numbers::pi / 6.0);
  const double dilation = 14.8 * 10000.0 * std::pow(100.0, -0.75) / 1000.0;
  struct Case {
    int units, tension, segment;
    double expected;
  } cases[] = {
      // segment 11: 10 m above the tip (h/D = 10); segment 20: 1 m (h/D held at 2)
      {2, 0, 11, (0.03 * 10000.0 / std::sqrt(10.0) + dilation) * tan30},
      {2, 0, 20, (0.03 * 10000.0 / std::sqrt(2.0) + dilation) * tan30},
      {2, 1, 11, 0.75 * (0.03 * 10000.0 / std::sqrt(10.0) + dilation) * tan30},
      {1, 0, 11, (0.03 * 10000.0 / std::sqrt(10.0) + dilation) * tan30},
      {1, 1, 20, 0.75 * (0.03 * 10000.0 / std::sqrt(2.0) + dilation) * tan30},
  };
  for (const Case& c : cases) {
    auto m = SandColumn(c.units, 1000.0, 0.0, 10000.0, 100.0);
    m->TENSION = c.tension;
    UwaSideFriction(*m);
    const double tolerance = c.expected * (c.units == 1 ? 1e-3 : 1e-5);
    for (int k = 1; k <= 2; ++k) {
      EXPECT_NEAR(InKpa(*m, m->SEGFRIC(k, c.segment)), c.expected, tolerance) << c.units << " " << c.segment;
      EXPECT_EQ(m->PLUGFRIC(MethodId::Uwa)(k, c.segment), m->SEGFRIC(k, c.segment));
    }
  }
}

// Sand end bearing (0.15 + 0.45 A) qc with A = 1 - IFR (Di/D)^2: a 1.0 m
// opening fills at IFR 0.9221 in both unit systems, 1.5 m and more at 1; a
// closed tip or a plugged thin-walled pile carries at least 0.3 qc, an open
// one at least 0.15 qc; a user maximum holds the result.
TEST(UwaMethod, SandEndBearingAndItsFloor) {
  const double thinOpen = 0.15 + 0.45 * (1.0 - std::pow(0.96 / 1.5, 0.2) * 0.96 * 0.96);
  struct Case {
    int units;
    double od, endId;
    int plug;
    double qmax, ratio;  // expected SEGQB / qc
  } cases[] = {
      {2, 1100.0, 1000.0, 0, kNoLimit, 0.15 + 0.45 * (1.0 - 0.9221 * std::pow(1000.0 / 1100.0, 2))},
      {1, 1100.0, 1000.0, 0, kNoLimit, 0.15 + 0.45 * (1.0 - 0.9221 * std::pow(1000.0 / 1100.0, 2))},
      {2, 2000.0, 1600.0, 0, kNoLimit, 0.15 + 0.45 * (1.0 - 0.64)},
      {2, 1000.0, 0.0, 0, kNoLimit, 0.6},
      {2, 1000.0, 960.0, 0, kNoLimit, thinOpen},
      {2, 1000.0, 960.0, 2, kNoLimit, thinOpen},
      {2, 1000.0, 960.0, 1, kNoLimit, 0.3},
      {2, 1000.0, 0.0, 0, 500.0, 0.05},
  };
  for (const Case& c : cases) {
    auto m = SandColumn(c.units, c.od, c.endId, 10000.0, 100.0);
    m->PLUG = c.plug;
    m->QMAX(5) = c.qmax;
    m->MODE = MethodId::Uwa;
    EndBearingByMode(*m);
    const double qc = SegmentCone(*m, 5, ConeUse::EndBearing);
    EXPECT_NEAR(m->SEGQB(1, 5) / qc, c.ratio, 2e-5) << c.units << " " << c.od << " " << c.endId << " " << c.plug;
    EXPECT_EQ(m->SEGQB(2, 5), m->SEGQB(1, 5));
  }
}

// No cone resistance in sand (no soil-table value, no profile, no blow count)
// and no stress at the ground surface: friction and end bearing are 0, never
// undefined.
TEST(UwaMethod, ZeroConeResistanceGivesZero) {
  for (int units : {1, 2}) {
    auto m = SandColumn(units, 1000.0, 900.0, 0.0, 0.0);
    m->MODE = MethodId::Uwa;
    UwaSideFriction(*m);
    EndBearingByMode(*m);
    for (int i : {1, 20})
      for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(m->SEGFRIC(k, i), 0.0);
        EXPECT_EQ(m->SEGQB(k, i), 0.0);
      }
  }
}

}  // namespace
}  // namespace velko::test
