#include "capacity/cpt/fugro_method.h"

#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity_fixture.h"
#include "capacity/cpt/ngi_method.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// SI closed pile of 500 mm (R* = 250 mm) on 1 mm segments: segment i lies
// TL - (i - 1) mm above the tip. Sand with qc 10000 kPa and 50 kPa at both
// ends (sigma / pa = 0.5).
std::unique_ptr<AnalysisModel> SandModel(double tl) {
  auto m = MakeGridModel(3, 0.001, 3, 2);
  m->TL = tl;
  m->OD = 500.0;
  m->ENDID = 0.0;
  for (int i = 1; i <= 3; ++i) {
    m->STYPE(i) = 1.0;
    m->QCL(i) = 10000.0;
    SetPair(m->SEGSIGV, i, 50.0, 50.0);
  }
  return m;
}

// At r = 4 both compression laws give 221.914 kPa; just above it the far law
// gives the same to within the step.
TEST(FugroSandFrictionTest, CompressionLawsMeetAtFour) {
  auto at = SandModel(1.0);  // segment 1: h = 1000 mm, r = 4
  auto above = SandModel(1.0 + 1e-9);
  FugroSideFriction(*at);
  FugroSideFriction(*above);
  EXPECT_NEAR(at->SEGFRIC(1, 1), 221.914, 1e-3);
  EXPECT_NEAR(above->SEGFRIC(1, 1), at->SEGFRIC(1, 1), 1e-5);
  EXPECT_EQ(at->PLUGFRIC(MethodId::Fugro)(1, 1), at->SEGFRIC(1, 1));
}

// Near the tip compression friction falls as r^0.1; tension is held at its
// value for r = 4 (124.827 kPa).
TEST(FugroSandFrictionTest, NearTheTip) {
  auto m = SandModel(0.01);  // r = 0.04 at segment 1
  FugroSideFriction(*m);
  EXPECT_NEAR(m->SEGFRIC(1, 1), 221.914 * std::pow(0.01, 0.1), 1e-3);
  m->TENSION = 1;
  FugroSideFriction(*m);
  EXPECT_NEAR(m->SEGFRIC(1, 1), 124.827, 1e-3);
  EXPECT_NEAR(m->SEGFRIC(2, 1), 124.827, 1e-3);
}

// End bearing 8.5 pa sqrt(qc / pa) (1 - (ENDID / OD)^2)^0.25, the same at both
// ends and independent of the stress; then QMAX.
TEST(FugroSandBearingTest, AreaRatioAndLimit) {
  const struct {
    double od, endid, qmax, expected;
  } cases[] = {
      {914.0, 0.0, 9999999.0, 8500.0},
      {914.0, 864.0, 9999999.0, 4854.80},
      {914.0, 864.0, 4000.0, 4000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.endid << " " << c.qmax);
    auto m = MakeGridModel(1, 1.0, 2, 2);
    m->STYPE(1) = 1.0;
    m->OD = c.od;
    m->ENDID = c.endid;
    m->QMAX(1) = c.qmax;
    m->QCL(1) = 10000.0;
    SetPair(m->SEGSIGV, 1, 10.0, 90.0);
    FugroSandBearing(*m, 1);
    EXPECT_NEAR(m->SEGQB(1, 1), c.expected, 0.01);
    EXPECT_EQ(m->SEGQB(2, 1), m->SEGQB(1, 1));
  }
}

// In English units NGI's stress floor, applied after NGI, which runs first,
// leaves 1e-8 ksf at the top of a sand segment at the ground surface, so the
// Fugro top friction there is (4.788e-9)^0.05 = 0.3837 of its value at
// sigma = pa; in SI it is 0.
TEST(FugroSandFrictionTest, TopFrictionAfterTheNgiStressFloor) {
  for (int units : {1, 2}) {
    SCOPED_TRACE(units);
    auto m = MakeGridModel(2, 1.0, 3, units);
    m->TL = 2.0;
    m->OD = 24.0;
    for (int i = 1; i <= 2; ++i) {
      m->STYPE(i) = 1.0;
      m->QCL(i) = 200000.0;
      SetPair(m->SEGSIGV, i, i == 1 ? 0.0 : 0.1, 0.1);
    }
    NgiSideFriction(*m);
    ApplyNgiStressFloor(*m);
    FugroSideFriction(*m);
    if (units == 1) {
      const double atPa = m->SEGFRIC(2, 1) / std::pow(0.1 * 0.4788, 0.05);
      EXPECT_NEAR(m->SEGFRIC(1, 1) / atPa, 0.38371, 1e-4);
    } else {
      EXPECT_EQ(m->SEGFRIC(1, 1), 0.0);
    }
  }
}

}  // namespace
}  // namespace velko
