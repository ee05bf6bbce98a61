// Alm and Hamre method: friction decaying from its peak at the tip towards its
// residual far above it, in sand and clay, and the end bearing of its own.
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity_fixture.h"
#include "capacity/cpt/alm_hamre_method.h"
#include "capacity/end_bearing.h"

namespace velko::test {
namespace {

constexpr double kKpaPerKsf = 47.880259;

// Twenty 1 m segments (1 m expressed in ft in English runs) of one soil type
// below a 19 m pile, so that segment 20 starts at the tip; cone resistance
// and a uniform effective stress in kPa, converted for English runs.
std::unique_ptr<AnalysisModel> Column(int units, double stype, double qc, double sigma) {
  const bool english = units == 1;
  const double metre = english ? 1.0 / 0.3048 : 1.0;
  const double stress = english ? 1.0 / kKpaPerKsf : 1.0;
  auto m = MakeGridModel(20, metre, 20, units);
  m->TL = 19 * metre;
  m->OD = english ? 1000.0 / 25.4 : 1000.0;
  for (int i = 1; i <= 20; ++i) {
    m->STYPE(i) = stype;
    m->QCL(i) = english ? qc * stress * 1000.0 : qc;  // psf in English
    SetPair(m->SEGSIGV, i, sigma * stress, sigma * stress);
  }
  return m;
}

double InKpa(const AnalysisModel& m, double v) { return IsEnglish(m) ? v * kKpaPerKsf : v; }

// Decay exp(-0.0125 sqrt(qc / sigma'v) d) at d metres above the tip.
double Decay(double qc, double sigma, double d) { return std::exp(-0.0125 * std::sqrt(qc / sigma) * d); }

// Sand, qc 10 MPa: peak 0.0132 qc (sigma'v/pa)^0.13 (0.0099 in tension), decaying
// towards 0.2 of it. Clay, qc 2 MPa: peak from the soil table (or 0.03 qc),
// residual 0.004 qc (1 - 0.0025 sigma'v/pa), the same in tension. Segment 20
// starts at the tip, segment 10 lies 10 m above it, segment 1 19 m; at
// sigma'v = 1 kPa the friction 19 m up has all but reached its residual.
TEST(AlmHamreMethod, FrictionAtTheTipAndFarAboveIt) {
  const double sandPeak = 0.0132 * 10000.0;
  const double sandPeakLow = 0.0132 * 10000.0 * std::pow(0.01, 0.13);
  const double clayResidual = 0.004 * 2000.0 * (1.0 - 0.0025);
  const double clayResidualLow = 0.004 * 2000.0 * (1.0 - 0.000025);
  struct Case {
    int units, tension;
    double stype, fpeak, sigma;
    int segment;
    double expected;
  } cases[] = {
      {2, 0, 1.0, 0.0, 100.0, 20, sandPeak},
      {2, 0, 1.0, 0.0, 100.0, 10, sandPeak * (0.2 + 0.8 * Decay(10000.0, 100.0, 10.0))},
      {2, 0, 1.0, 0.0, 1.0, 1, 0.2 * sandPeakLow},
      {2, 1, 1.0, 0.0, 100.0, 10, 0.75 * sandPeak * (0.2 + 0.8 * Decay(10000.0, 100.0, 10.0))},
      {1, 0, 1.0, 0.0, 100.0, 10, sandPeak * (0.2 + 0.8 * Decay(10000.0, 100.0, 10.0))},
      {2, 0, 2.0, 50.0, 100.0, 20, 50.0},
      {2, 0, 2.0, 50.0, 100.0, 10, clayResidual + (50.0 - clayResidual) * Decay(2000.0, 100.0, 10.0)},
      {2, 1, 2.0, 50.0, 100.0, 10, clayResidual + (50.0 - clayResidual) * Decay(2000.0, 100.0, 10.0)},
      {2, 0, 2.0, 50.0, 1.0, 1, clayResidualLow + (50.0 - clayResidualLow) * Decay(2000.0, 1.0, 19.0)},
      {2, 0, 2.0, 0.0, 100.0, 20, 0.03 * 2000.0},
      {2, 0, 3.0, 0.0, 100.0, 10, clayResidual + (60.0 - clayResidual) * Decay(2000.0, 100.0, 10.0)},
      {1, 0, 2.0, 0.0, 100.0, 10, clayResidual + (60.0 - clayResidual) * Decay(2000.0, 100.0, 10.0)},
  };
  for (const Case& c : cases) {
    auto m = Column(c.units, c.stype, c.stype == 1.0 ? 10000.0 : 2000.0, c.sigma);
    m->TENSION = c.tension;
    m->FPEAK(c.segment) = IsEnglish(*m) ? c.fpeak / kKpaPerKsf : c.fpeak;
    AlmHamreSideFriction(*m);
    const double tolerance = c.expected * (c.units == 1 ? 2e-3 : 1e-4);
    for (int k = 1; k <= 2; ++k) {
      EXPECT_NEAR(InKpa(*m, m->SEGFRIC(k, c.segment)), c.expected, tolerance)
          << c.units << " " << c.stype << " " << c.sigma << " " << c.segment << " " << c.tension;
      EXPECT_EQ(m->PLUGFRIC(MethodId::AlmHamre)(k, c.segment), m->SEGFRIC(k, c.segment));
    }
  }
}

// Where the decay rate has no value (no cone resistance at zero stress) the
// friction does not decay: sand has none, clay keeps its peak. With cone
// resistance at zero stress (the ground surface) sand has no friction and
// clay its residual.
TEST(AlmHamreMethod, ZeroConeResistanceAndZeroStressStayFinite) {
  struct Case {
    double stype, qc, fpeak, expectedTop;
  } cases[] = {
      {1.0, 0.0, 0.0, 0.0},
      {2.0, 0.0, 40.0, 40.0},
      {1.0, 10000.0, 0.0, 0.0},
      {2.0, 2000.0, 40.0, 0.004 * 2000.0},
  };
  for (const Case& c : cases) {
    auto m = Column(2, c.stype, c.qc, 0.0);
    m->FPEAK(1) = c.fpeak;
    m->MODE = MethodId::AlmHamre;
    AlmHamreSideFriction(*m);
    EndBearingByMode(*m);
    EXPECT_NEAR(m->SEGFRIC(1, 1), c.expectedTop, 1e-6) << c.stype << " " << c.qc;
    for (int k = 1; k <= 2; ++k) {
      EXPECT_TRUE(std::isfinite(m->SEGFRIC(k, 1)));
      EXPECT_EQ(m->SEGQB(k, 1), 0.0);
    }
  }
}

// A segment below the tip keeps the value at the tip rather than growing past
// its peak.
TEST(AlmHamreMethod, BelowTheTipTheFrictionStaysAtItsPeak) {
  for (double stype : {1.0, 2.0}) {
    auto m = Column(2, stype, 10000.0, 100.0);
    m->TL = 18.0;
    m->FPEAK(20) = 50.0;
    AlmHamreSideFriction(*m);
    EXPECT_NEAR(m->SEGFRIC(1, 20), stype == 1.0 ? 0.0132 * 10000.0 : 50.0, 1e-4) << stype;
  }
}

// The end bearing is 0.15 qc sigma'v/pa with the stress at the segment top
// (pa 100 kPa, or 2.1168 ksf = 101.35 kPa) in sand, silt and clay alike, whatever another
// method left in the grid before; then each soil's user maximum.
TEST(AlmHamreMethod, EndBearingIsItsOwnInSandSiltAndClay) {
  struct Case {
    int units;
    double stype, qmax, expected;  // kPa
  } cases[] = {
      {2, 1.0, kNoLimit, 0.15 * 10000.0 * 2.0},
      {1, 1.0, kNoLimit, 0.15 * 10000.0 * 200.0 / (2.1168 * kKpaPerKsf)},
      {2, 3.0, kNoLimit, 0.15 * 10000.0 * 2.0},
      {2, 2.0, kNoLimit, 0.15 * 10000.0 * 2.0},
      {2, 1.0, 2500.0, 2500.0},
      {2, 2.0, 2500.0, 2500.0},
  };
  for (const Case& c : cases) {
    auto m = Column(c.units, 1.0, 10000.0, 200.0);
    m->STYPE(5) = c.stype;
    m->SEGSIGV(2, 5) = m->SEGSIGV(1, 5) * 1.1;
    m->QMAX(5) = c.qmax;
    // The UWA end bearing runs first and leaves its values in the grid.
    m->MODE = MethodId::Uwa;
    EndBearingByMode(*m);
    m->MODE = MethodId::AlmHamre;
    EndBearingByMode(*m);
    for (int k = 1; k <= 2; ++k)
      EXPECT_NEAR(InKpa(*m, m->SEGQB(k, 5)), c.expected, c.expected * 2e-4) << c.units << " " << c.stype;
  }
}

}  // namespace
}  // namespace velko::test
