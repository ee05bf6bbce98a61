#include "capacity/classic/api_method.h"
#include "capacity/side_resistance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

struct SandCase {
  int units;
  double sigTop, sigBottom, top, bottom;
};

// PHI 32.5, K 1: tan(27.5 deg) = 0.5205671; limit 1.85 ksf, x 47.8 = 88.43 kPa.
TEST(ApiMethodTest, SandFrictionIsLimitedByTheDeltaTable) {
  const double t = std::tan(27.5 / 57.29578);
  const SandCase cases[] = {
      {1, 1.0, 3.0, t, 3.0 * t},            // below the limit
      {1, 1.0, 4.0, t, 1.85},               // 2.08 ksf cut to 1.85
      {2, 100.0, 200.0, 100.0 * t, 88.43},  // 104.1 kPa cut to 88.43
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sigBottom);
    auto m = MakeGridModel(1, 1.0, 2, c.units);
    m->STYPE(1) = 1.0;
    m->PHI(1) = 32.5;
    SetPair(m->SEGSIGV, 1, c.sigTop, c.sigBottom);
    ApiSideFriction(*m);
    // Relative 1e-6: the angle enters through single-precision constants.
    EXPECT_NEAR(m->SEGFRIC(1, 1), c.top, 1e-6 * c.top);
    EXPECT_NEAR(m->SEGFRIC(2, 1), c.bottom, 1e-6 * c.bottom);
  }
}

struct ClayCase {
  double su, sigBottom, friction;
};

TEST(ApiMethodTest, ClayAlphaRule) {
  // psi = 1 -> alpha 0.5; psi = 0.16 -> 0.5/0.4 = 1.25 capped at 1; psi = 4 ->
  // 0.5 x 4^-0.25 = 0.35355; zero stress -> 1e-10, psi = 2e10, alpha =
  // 0.5 x (2e10)^-0.25 = 0.0013296, friction 0.0026591.
  const ClayCase cases[] = {
      {1.0, 1.0, 0.5},
      {0.16, 1.0, 0.16},
      {4.0, 1.0, 4.0 * 0.3535534},
      {2.0, 0.0, 0.0026591},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.su);
    auto m = MakeGridModel(1, 1.0, 2);
    m->SU(1) = c.su;
    SetPair(m->SEGSIGV, 1, 0.0, c.sigBottom);
    ApiSideFriction(*m);
    EXPECT_NEAR(m->SEGFRIC(1, 1), c.friction, 1e-6);
    EXPECT_NEAR(m->SEGFRIC(2, 1), c.friction, 1e-6);
    EXPECT_EQ(m->SEGSIGV(2, 1), c.sigBottom);  // the grid keeps its stress
  }
}

// FMAX 9999 in sand limits by the friction-angle table value; 9999 in clay
// and 9999999 in sand stay as they are. The grid's FMAX is left alone.
TEST(ApiMethodTest, DefaultLimitOfSandFromTheFrictionAngleTable) {
  auto m = MakeGridModel(3, 1.0, 4);
  m->STYPE(1) = 1.0;
  m->PHI(1) = 22.5;
  m->FMAX(1) = 9999.0;  // -> 0.08 x 22.5 - 0.6 = 1.2 ksf
  m->FMAX(2) = 9999.0;  // clay
  m->STYPE(3) = 1.0;
  m->PHI(3) = 22.5;
  m->FMAX(3) = 9999999.0;
  for (int i = 1; i <= 3; ++i) SetPair(m->SEGSIGV, i, 100.0, 100.0);
  m->SU(2) = 0.8;
  ApiSideFriction(*m);
  IntegrateSideResistance(*m, SideForm::Api, MethodId::Api);
  EXPECT_EQ(m->FMAX(1), 9999.0);
  EXPECT_NEAR(ApiSegmentFrictionLimit(*m, 1), 1.2, 1e-6);
  EXPECT_NEAR(m->FMAXROW(1), 1.2, 1e-6);
  EXPECT_EQ(m->FMAX(2), 9999.0);
  EXPECT_EQ(m->FMAXROW(2), 9999.0);
  EXPECT_EQ(m->FMAX(3), 9999999.0);
  EXPECT_EQ(m->FMAXROW(3), 9999999.0);
  // Row 3 sits on the bottom of clay segment 2 (a boundary belongs to the
  // segment above): alpha capped at 1, friction 0.8. Row 4, at the bottom of
  // sand segment 3 under 100 ksf, keeps the delta table's 1.2 ksf (17.5 deg):
  // 9999999 adds no further limit.
  EXPECT_NEAR(m->FROWCAP(3), 0.8, 1e-12);
  EXPECT_NEAR(m->FROWCAP(4), 1.2, 1e-6);
}

}  // namespace
}  // namespace velko
