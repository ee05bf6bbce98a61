#include "model/effective_stress.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/blow_count_charts.h"

namespace velko {
namespace {

struct Layer {
  int segments;
  double gamma;
  double stype = 1.0;
  double phi = 30.0;
};

// A grid of uniform segments of thickness dz built from layers, top down.
std::unique_ptr<AnalysisModel> Grid(int units, double dz, const std::vector<Layer>& layers) {
  auto m = std::make_unique<AnalysisModel>();
  m->UNITS = units;
  m->CRITOPT = 2;
  m->CRITDEPTH = 1000.0;  // below the grid: nothing is held
  int i = 0;
  for (const Layer& l : layers) {
    for (int k = 0; k < l.segments; ++k) {
      ++i;
      m->ZTOP(i) = (i - 1) * dz;
      m->ZBOT(i) = i * dz;
      m->GAMMA(i) = l.gamma;
      m->STYPE(i) = l.stype;
      m->PHI(i) = l.phi;
      m->SU(i) = 1.0;
    }
  }
  m->NSUB = i;
  return m;
}

// Two layers, the second below the water table.
TEST(EffectiveStressProfile, StressPairsOverTwoLayers) {
  struct Case {
    const char* what;
    int units;
    double dz, gamma1, gamma2;
    std::vector<double> bottoms;
  };
  const Case cases[] = {
      {"English, ksf", 1, 5.0, 120.0, 60.0, {0.6, 1.2, 1.5, 1.8}},
      {"SI, kPa", 2, 1.0, 19.0, 9.0, {19.0, 38.0, 47.0, 56.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = Grid(c.units, c.dz, {{2, c.gamma1}, {2, c.gamma2}});
    EffectiveStressProfile(*m);
    double top = 0.0;
    for (int i = 1; i <= 4; ++i) {
      EXPECT_NEAR(m->SEGSIGV(1, i), top, 1e-12) << "top of " << i;
      EXPECT_NEAR(m->SEGSIGV(2, i), c.bottoms[static_cast<std::size_t>(i - 1)], 1e-12) << "bottom of " << i;
      EXPECT_EQ(m->SIGVCRIT(1, i), m->SEGSIGV(1, i));
      EXPECT_EQ(m->SIGVCRIT(2, i), m->SEGSIGV(2, i));
      top = m->SEGSIGV(2, i);
    }
  }
}

// The chart and its cap, including the cells where the chart carries no value
// (nearest chart value: 31 at N <= 10 and 44 at N >= 90 for 40 psi and above;
// N >= 90 between 20 and 40 psi reads the N > 55 rule with 44).
TEST(FrictionAngleFromBlowCount, ReadsTheChartAndLimitsItByTheCap) {
  struct Case {
    double n, sigma, chart, cap;
  };
  const Case cases[] = {
      {20.0, 10.0, 40.5, 36.25},  // 45 + 0.5 (36 - 45); 37.5 + 0.25 (32.5 - 37.5)
      {1.0, 10.0, 23.0, 28.75},   // below N = 2 on the 0 psi row
      {25.0, 5.0, 43.0, 38.125},    {10.0, 20.0, 32.0, 32.5},
      {3.0, 0.0, 33.0, 30.0},       {8.0, 30.0, 31.0, 30.25},  // 27 + 0.5 N
      {5.0, 30.0, 30.0, 28.75},                                // N <= 6
      {12.5, 25.0, 32.625, 32.5},                              // 20 psi row towards the 40 psi row
      {70.0, 30.0, 43.5, 39.25},                               // N > 55: 42 + 0.5 (45 - 42)
      {50.0, 45.0, 39.0, 37.0},                                // 40 psi row alone
      {5.0, 50.0, 31.0, 27.5},                                 // no value at 40 psi: N = 10 value
      {95.0, 50.0, 44.0, 38.0},                                // no value at 40 psi: N = 90 value
      {90.0, 30.0, 44.5, 39.25},                               // N = 90 between 20 and 40 psi
      {100.0, 25.0, 44.75, 39.875},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "N " << c.n << " at " << c.sigma << " psi");
    EXPECT_NEAR(FrictionAngleChart(c.n, c.sigma), c.chart, 1e-9);
    EXPECT_NEAR(FrictionAngleCap(c.n, c.sigma), c.cap, 1e-9);
    EXPECT_NEAR(FrictionAngleFromBlowCount(c.n, c.sigma), std::min(c.chart, c.cap), 1e-9);
  }
}

// A missing friction angle comes from the blow count at the stress of the
// segment bottom; a given one, or one without a blow count, stays.
TEST(EffectiveStressProfile, FillsMissingFrictionAngleFromBlowCount) {
  // 12 ft at 120 lb/ft3: 1.44 ksf = 10 psi at the bottom of segment 1.
  auto m = Grid(1, 12.0, {{1, 120.0, 1.0, 0.0}, {1, 0.0, 1.0, 33.0}, {1, 0.0, 1.0, 0.0}});
  m->NYSR(1) = 20.0;
  m->NYSR(2) = 20.0;
  m->NYSR(3) = 0.0;
  EffectiveStressProfile(*m);
  EXPECT_NEAR(m->PHI(1), 36.25, 1e-5);
  EXPECT_EQ(m->PHI(2), 33.0);
  EXPECT_EQ(m->PHI(3), 0.0);

  // SI: 68.94757 kPa = 10 psi.
  auto si = Grid(2, 1.0, {{1, 68.94757, 1.0, 0.0}});
  si->NYSR(1) = 20.0;
  EffectiveStressProfile(*si);
  EXPECT_NEAR(si->PHI(1), 36.25, 1e-5);
}

// A missing undisturbed shear strength is qc / 15; English qc is held in psf
// and the strength in ksf.
TEST(EffectiveStressProfile, FillsMissingShearStrengthFromConeResistance) {
  struct Case {
    int units;
    double qc, su, expected;
  };
  const Case cases[] = {
      {1, 30000.0, 0.0, 30.0 * 0.06667},
      {2, 1500.0, 0.0, 1500.0 * 0.06667},
      {1, 30000.0, 0.8, 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    auto m = Grid(c.units, 1.0, {{1, 100.0, 2.0, 0.0}});
    m->QCL(1) = c.qc;
    m->SU(1) = c.su;
    EffectiveStressProfile(*m);
    EXPECT_NEAR(m->SU(1), c.expected, 1e-12);
  }
}

// Limited pairs: bottoms at or below dc carry `held`, tops repeat the limited
// bottom above; stresses above dc are the effective stresses.
void ExpectHeldBelow(const AnalysisModel& m, double dc, double held) {
  EXPECT_EQ(m.SIGVCRIT(1, 1), 0.0);
  for (int i = 1; i <= m.NSUB; ++i) {
    const double expected = m.ZBOT(i) >= dc - 1e-6 && i > 1 ? held : m.SEGSIGV(2, i);
    EXPECT_NEAR(m.SIGVCRIT(2, i), expected, 1e-9) << "bottom of segment " << i;
    if (i > 1) {
      EXPECT_EQ(m.SIGVCRIT(1, i), m.SIGVCRIT(2, i - 1)) << "top of segment " << i;
    }
  }
}

// By density (CRITOPT 0, OD 24 in) each sand segment takes the critical
// depth of its own friction angle and clay keeps the one above it; the given
// CRITDEPTH is left as it was. All rows English, 1-ft segments.
TEST(EffectiveStressProfile, CriticalDepthByDensity) {
  const struct {
    const char* what;
    std::vector<Layer> layers;
    double bottomStress;  // SEGSIGV at the bottom of segment 40
    double dc, held;
  } cases[] = {
      // Phi 34: Dc = 15 x 2 ft = 30 ft; the stress at 30 ft from the top of
      // segment 29: 2.83 + 0.11 (30 - 28).
      {"sand over clay", {{25, 100.0, 1.0, 34.0}, {15, 110.0, 2.0, 0.0}}, 2.5 + 1.65, 30.0, 2.83 + 0.11 * 2.0},
      // The first segment alone is sand: the clay below still keeps its depth.
      {"one sand segment over clay", {{1, 100.0, 1.0, 34.0}, {39, 100.0, 2.0, 0.0}}, 4.0, 30.0, 3.0},
      // Phi 37 gives 40 ft in the upper layer, phi 30 gives 20 ft below it.
      {"sand layers of two angles", {{10, 100.0, 1.0, 37.0}, {30, 100.0, 1.0, 30.0}}, 4.0, 20.0, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = Grid(1, 1.0, c.layers);
    m->CRITOPT = 0;
    m->OD = 24.0;
    EffectiveStressProfile(*m);
    EXPECT_NEAR(m->SEGSIGV(2, 40), c.bottomStress, 1e-12);
    ExpectHeldBelow(*m, c.dc, c.held);
    EXPECT_EQ(m->CRITDEPTH, 1000.0);
  }
}

// CRITOPT 1 finds the depth where the effective stress first exceeds 3.5 ksf
// (167.58 kPa) at a segment bottom; CRITOPT 2 takes the given depth. Either
// way CRITDEPTH keeps the depth as given.
TEST(EffectiveStressProfile, CriticalDepthFromStressOrGivenDepth) {
  const struct {
    const char* what;
    int units;
    double dz;
    Layer layer;
    int critopt;
    double given, dc, held;
  } cases[] = {
      // 20 kN/m3: 180 kPa at the bottom of segment 9.
      {"SI, from the stress", 2, 1.0, {12, 20.0}, 1, 3.0, 9.0, 180.0},
      // 125 lb/ft3: 3.75 ksf at the bottom of segment 15.
      {"English, from the stress", 1, 2.0, {20, 125.0}, 1, 1000.0, 30.0, 3.75},
      // 7.5 m lies inside segment 8.
      {"given depth inside a segment", 2, 1.0, {12, 20.0}, 2, 7.5, 7.5, 150.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = Grid(c.units, c.dz, {c.layer});
    m->CRITOPT = c.critopt;
    m->CRITDEPTH = c.given;
    EffectiveStressProfile(*m);
    EXPECT_EQ(m->CRITDEPTH, c.given);
    ExpectHeldBelow(*m, c.dc, c.held);
  }
}

// Without any stress above 3,500 psf the profile has no critical depth and
// no stress is held (the given depth, 12 ft, plays no part).
TEST(EffectiveStressProfile, StressNeverReachingTheLimitHoldsNothing) {
  auto m = Grid(1, 1.0, {{30, 100.0}});
  m->CRITOPT = 1;
  m->CRITDEPTH = 12.0;
  EffectiveStressProfile(*m);
  EXPECT_EQ(m->CRITDEPTH, 12.0);
  for (int i = 1; i <= 30; ++i) {
    EXPECT_EQ(m->SIGVCRIT(1, i), m->SEGSIGV(1, i));
    EXPECT_EQ(m->SIGVCRIT(2, i), m->SEGSIGV(2, i));
  }
}

}  // namespace
}  // namespace velko
