#include "capacity/cpt/ngi_method.h"

#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// SI pile of 10 m on twelve 1 m segments; segment 6 (top at 5 m) is sand with
// qc 10000 kPa and stresses 50 / 60 kPa; an open steel pipe in tension, so all
// three factors are 1.
std::unique_ptr<AnalysisModel> SandModel() {
  auto m = MakeGridModel(12, 1.0, 11, 2);
  m->TL = 10.0;
  m->OD = 914.0;
  m->ENDID = 864.0;
  m->TENSION = 1;
  m->PILETYPE = 1;
  for (int i = 1; i <= 12; ++i) {
    m->STYPE(i) = 1.0;
    m->QCL(i) = 10000.0;
    SetPair(m->SEGSIGV, i, 50.0, 60.0);
  }
  return m;
}

TEST(NgiSandFrictionTest, RelativeDensityForm) {
  auto m = SandModel();
  NgiSideFriction(*m);
  EXPECT_NEAR(m->SEGFRIC(1, 6), 41.8176, 1e-3);
  EXPECT_NEAR(m->SEGFRIC(2, 6), 39.6406, 1e-3);
  EXPECT_EQ(m->PLUGFRIC(MethodId::Ngi)(1, 6), m->SEGFRIC(1, 6));
  EXPECT_EQ(m->PLUGFRIC(MethodId::Ngi)(2, 6), m->SEGFRIC(2, 6));
}

// In SI a low cone resistance is raised to 22.22 sqrt(sigma pa) at the bottom
// and the raised value serves the top too.
TEST(NgiSandFrictionTest, LowConeResistanceRaisedFromTheBottom) {
  auto m = SandModel();
  m->QCL(6) = 100.0;
  NgiSideFriction(*m);
  EXPECT_NEAR(m->SEGFRIC(2, 6), 1.84417, 1e-4);
  EXPECT_NEAR(m->SEGFRIC(1, 6), 1.76200, 1e-4);
}

TEST(NgiSandFrictionTest, TipLoadAndMaterialFactors) {
  const struct {
    double endid;
    int tension, piletype;
    double factor;
  } cases[] = {
      {0.0, 0, 1, 2.08},     // closed steel pipe in compression: 1.6 x 1.3
      {0.0, 1, 1, 1.6},      // the same in tension
      {864.0, 0, 1, 1.3},    // open, compression
      {864.0, 1, 3, 1.2},    // precast concrete
      {0.0, 0, 2, 2.496},    // closed timber in compression
      {0.00001, 1, 1, 1.6},  // 1e-5 still counts as closed
  };
  auto base = SandModel();
  NgiSideFriction(*base);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ENDID " << c.endid << " TENSION " << c.tension << " type " << c.piletype);
    auto m = SandModel();
    m->ENDID = c.endid;
    m->TENSION = c.tension;
    m->PILETYPE = c.piletype;
    NgiSideFriction(*m);
    for (int k = 1; k <= 2; ++k) EXPECT_NEAR(m->SEGFRIC(k, 6) / base->SEGFRIC(k, 6), c.factor, 1e-6);
  }
}

// At the ground surface the top friction is 0; the friction leaves the
// stresses as built, and NGI's stress floor then raises the top stress to
// 1e-8 in English units for what follows.
TEST(NgiSandFrictionTest, GroundSurfaceAndEnglishStressFloor) {
  for (int units : {1, 2}) {
    SCOPED_TRACE(units);
    auto m = SandModel();
    m->UNITS = units;
    SetPair(m->SEGSIGV, 1, 0.0, 6.0);
    SetPair(m->SEGSIGV, 2, 0.0, 0.0);
    m->QCL(2) = 0.0;
    m->NYSR(2) = 0.0;
    NgiSideFriction(*m);
    EXPECT_EQ(m->SEGFRIC(1, 1), 0.0);
    EXPECT_EQ(m->SEGSIGV(1, 1), 0.0);
    ApplyNgiStressFloor(*m);
    EXPECT_EQ(m->SEGSIGV(1, 1), units == 1 ? 1e-8 : 0.0);
    EXPECT_EQ(m->SEGSIGV(1, 2), units == 1 ? 1e-8 : 0.0);
    EXPECT_EQ(m->SEGSIGV(2, 1), 6.0);
    // Zero stress at both ends with zero cone resistance: no friction.
    EXPECT_EQ(m->SEGFRIC(1, 2), 0.0);
    EXPECT_EQ(m->SEGFRIC(2, 2), 0.0);
  }
}

// Clay: bottom stress 100 kPa, PI 30 (alpha0 0.78607, tau_min 15.5737)
// unless a case says otherwise.
TEST(NgiClayFrictionTest, BranchesOfTheStrengthRatio) {
  const struct {
    const char* name;
    double su, su2, pi;
    double tau, plug;
  } cases[] = {
      {"psi 0.1: PI form", 10.0, 5.0, 30.0, 19.6516, 15.5737},
      {"psi 0.2: same friction below 0.25", 20.0, 5.0, 30.0, 19.6516, 15.5737},
      // Below 0.25 the plug's alpha holds at alpha0 (0.393966 at PI 12), not
      // the interpolation carried on (0.366 at psi 0.2, -0.117 at psi 0.01).
      {"psi 0.2, PI 12: plug alpha0 su2", 20.0, 40.0, 12.0, 9.84916, 15.7587},
      {"psi 0.01, PI 12: plug alpha0 su2", 1.0, 40.0, 12.0, 9.84916, 15.7587},
      {"psi 0.25 exactly: alpha0", 25.0, 25.0, 30.0, 19.6516, 19.6516},
      {"psi 1 exactly: alpha1", 100.0, 100.0, 30.0, 50.0, 50.0},
      {"psi 1 with tau_min above alpha1 su", 100.0, 100.0, 700.0, 51.8269, 51.8269},
      {"psi 2: alpha = 0.5 psi^-0.3", 200.0, 100.0, 30.0, 81.2252, 40.6126},
      {"PI at most 12 in the range: tau_min tiny", 50.0, 0.0, 12.0, 23.3913, 0.0618519},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = MakeGridModel(3, 1.0, 3, 2);
    m->TL = 2.0;
    m->ENDID = 864.0;
    m->OD = 914.0;
    SetPair(m->SEGSIGV, 2, 80.0, 100.0);
    m->SU(2) = c.su;
    m->SU2(2) = c.su2;
    m->PI(2) = c.pi;
    // The segment above has other values, which must not leak into segment 2.
    SetPair(m->SEGSIGV, 1, 0.0, 80.0);
    m->SU(1) = 60.0;
    m->SU2(1) = 60.0;
    m->PI(1) = 50.0;
    NgiSideFriction(*m);
    EXPECT_NEAR(m->SEGFRIC(1, 2), c.tau, 1e-3);
    EXPECT_EQ(m->SEGFRIC(2, 2), m->SEGFRIC(1, 2));
    EXPECT_NEAR(m->PLUGFRIC(MethodId::Ngi)(1, 2), c.plug, 1e-3);
    EXPECT_EQ(m->PLUGFRIC(MethodId::Ngi)(2, 2), m->PLUGFRIC(MethodId::Ngi)(1, 2));
  }
}

// English clay on an open pipe carries 0.8 + 0.2 sqrt(psi); SI carries none.
TEST(NgiClayFrictionTest, EnglishTipFactor) {
  for (int units : {1, 2}) {
    SCOPED_TRACE(units);
    auto m = MakeGridModel(1, 1.0, 2, units);
    m->TL = 1.0;
    m->OD = 36.0;
    m->ENDID = 34.0;
    SetPair(m->SEGSIGV, 1, 1.0, 2.0);
    m->SU(1) = 8.0;  // psi 4: alpha = 0.5 4^-0.3
    NgiSideFriction(*m);
    const double plain = 8.0 * 0.5 * std::pow(4.0, -0.3);
    EXPECT_NEAR(m->SEGFRIC(1, 1), units == 1 ? plain * 1.2 : plain, 1e-5);
  }
}

// A zero bottom stress counts as 1e-10; the floor raises it in the shared
// array only afterwards, and leaves the top stress of clay alone.
TEST(NgiClayFrictionTest, BottomStressFloor) {
  auto m = MakeGridModel(1, 1.0, 2, 1);
  m->TL = 1.0;
  m->SU(1) = 1.0;
  NgiSideFriction(*m);
  EXPECT_EQ(m->SEGSIGV(2, 1), 0.0);
  auto raised = MakeGridModel(1, 1.0, 2, 1);
  raised->TL = 1.0;
  raised->SU(1) = 1.0;
  raised->SEGSIGV(2, 1) = 1e-10;
  NgiSideFriction(*raised);
  EXPECT_EQ(m->SEGFRIC(1, 1), raised->SEGFRIC(1, 1));
  ApplyNgiStressFloor(*m);
  EXPECT_EQ(m->SEGSIGV(2, 1), 1e-10);
  EXPECT_EQ(m->SEGSIGV(1, 1), 0.0);
  EXPECT_TRUE(std::isfinite(m->SEGFRIC(1, 1)));
  EXPECT_TRUE(std::isfinite(m->PLUGFRIC(MethodId::Ngi)(1, 1)));
}

// End bearing: 0.8 qc / (1 + Dr^2) closed, 0.7 qc / (1 + 3 Dr^2) open, then
// QMAX; zero stress or zero cone resistance give no bearing.
TEST(NgiSandBearingTest, ClosedOpenLimitAndZeroes) {
  const struct {
    const char* name;
    double endid, qc, top, bottom, qmax;
    double qTop, qBottom;
  } cases[] = {
      {"closed", 0.0, 10000.0, 50.0, 60.0, 9999999.0, 5148.16, 5329.77},
      {"open", 864.0, 10000.0, 50.0, 60.0, 9999999.0, 2629.74, 2796.63},
      {"QMAX", 864.0, 10000.0, 50.0, 60.0, 2700.0, 2629.74, 2700.0},
      {"zero stress at the top", 0.0, 10000.0, 0.0, 60.0, 9999999.0, 0.0, 5329.77},
      {"zero cone resistance", 0.0, 0.0, 0.0, 60.0, 9999999.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = MakeGridModel(1, 1.0, 2, 2);
    m->STYPE(1) = 1.0;
    m->ENDID = c.endid;
    m->QCL(1) = c.qc;
    m->QMAX(1) = c.qmax;
    SetPair(m->SEGSIGV, 1, c.top, c.bottom);
    NgiSandBearing(*m, 1);
    EXPECT_NEAR(m->SEGQB(1, 1), c.qTop, 0.01);
    EXPECT_NEAR(m->SEGQB(2, 1), c.qBottom, 0.01);
  }
}

}  // namespace
}  // namespace velko
