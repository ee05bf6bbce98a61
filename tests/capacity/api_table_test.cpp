#include "capacity/api_table.h"

#include <gtest/gtest.h>

#include "capacity/profile_cone.h"
#include "capacity_fixture.h"

namespace velko {
namespace {

struct DeltaCase {
  double delta, limit, nq;
};

// Rows at 15/20/25/30/35 degrees; first row held below, last row above, linear
// in between: 27.5 -> 1.7 + 0.3/2 = 1.85 and 20 + 20/2 = 30.
TEST(ApiDesignTable, LimitAndBearingFactorByDelta) {
  const DeltaCase cases[] = {
      {10.0, 1.0, 8.0}, {15.0, 1.0, 8.0}, {17.5, 1.2, 10.0}, {27.5, 1.85, 30.0}, {35.0, 2.4, 50.0}, {37.5, 2.4, 50.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    EXPECT_NEAR(ApiFrictionLimit(c.delta), c.limit, 1e-6);
    EXPECT_NEAR(ApiBearingFactor(c.delta), c.nq, 1e-9);
  }
}

struct PhiCase {
  double phi, english, si;
};

TEST(ApiDesignTable, SandFrictionDefaultByPhi) {
  // English 0.08 phi - 0.6 at 22.5 = 1.2, 0.06 phi - 0.1 at 32.5 = 1.85,
  // 0.08 phi - 0.8 at 37.5 = 2.2; SI 3.84 x 22.5 - 29 = 57.4, 3.22 x 27.5 -
  // 13.5 = 75.05, 2.48 x 32.5 + 8.7 = 89.3, 3.86 x 37.5 - 39.6 = 105.15.
  const PhiCase cases[] = {
      {15.0, 1.0, 47.8}, {20.0, 1.0, 47.8},  {22.5, 1.2, 57.4},   {27.5, 1.55, 75.05},
      {30.0, 1.7, 83.1}, {32.5, 1.85, 89.3}, {37.5, 2.2, 105.15}, {42.5, 2.4, 114.8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phi);
    EXPECT_NEAR(ApiSandFrictionDefault(c.phi, true), c.english, 1e-5);
    EXPECT_NEAR(ApiSandFrictionDefault(c.phi, false), c.si, 1e-4);
  }
}

TEST(ProfileConeTest, InterpolatesAndHoldsTheEnds) {
  auto m = test::MakeGridModel(1, 1.0, 1);
  EXPECT_EQ(ProfileCone(*m, 2.0), 0.0);  // no profile read
  m->NCPT = 3;
  const double z[] = {1.0, 3.0, 5.0}, qc[] = {10.0, 30.0, 20.0};
  for (int k = 1; k <= 3; ++k) {
    m->CPTZ(k) = z[k - 1];
    m->CPTQC(k) = qc[k - 1];
  }
  EXPECT_DOUBLE_EQ(ProfileCone(*m, 0.5), 10.0);
  EXPECT_DOUBLE_EQ(ProfileCone(*m, 1.0), 10.0);
  EXPECT_DOUBLE_EQ(ProfileCone(*m, 2.0), 20.0);
  EXPECT_DOUBLE_EQ(ProfileCone(*m, 4.0), 25.0);
  EXPECT_DOUBLE_EQ(ProfileCone(*m, 5.0), 20.0);
  EXPECT_DOUBLE_EQ(ProfileCone(*m, 9.0), 20.0);
}

}  // namespace
}  // namespace velko
