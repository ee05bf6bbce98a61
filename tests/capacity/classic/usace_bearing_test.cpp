#include "capacity/classic/usace_bearing.h"

#include <gtest/gtest.h>

#include <memory>

#include "capacity/capacity_fixture.h"
#include "capacity/end_bearing.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

TEST(UsaceBearingFactor, ReadsTheChart) {
  const struct {
    double phi, nq;
  } cases[] = {
      {34.0, 43.0},   // 30 + (56 - 30) x 2/4
      {31.0, 26.5},   // 23 + (30 - 23) x 1/2
      {32.5, 33.25},  // 30 + 26 x 0.5/4
      {0.0, 1.0},     // first row
      {-5.0, 1.0},    // held below the chart
      {36.0, 56.0},   // on a row
      {50.0, 415.1},  // last row
      {55.0, 415.1},  // held beyond the chart
  };
  for (const auto& c : cases) EXPECT_NEAR(UsaceBearingFactor(c.phi), c.nq, 1e-12) << "phi " << c.phi;
}

// n sand segments 1 ft thick under a 12 in pile, phi 30 (Nq 23), plain
// stress 0.12 z and held stress 0.1 z, so that the values show which pair a
// rule read; the end-bearing stage runs as for the USACE method.
std::unique_ptr<AnalysisModel> SandColumn(int n, double phi = 30.0) {
  auto m = MakeGridModel(n, 1.0, n + 1);
  m->MODE = MethodId::Usace;
  m->OD = 12.0;
  for (int i = 1; i <= n; ++i) {
    m->STYPE(i) = kSand;
    m->PHI(i) = phi;
    SetPair(m->SEGSIGV, i, 0.12 * (i - 1), 0.12 * i);
    SetPair(m->SIGVCRIT, i, 0.1 * (i - 1), 0.1 * i);
  }
  return m;
}

// CRITOPT 0 with a 1 ft pile and phi 30: the critical depth is 10 D + 1 =
// 11 ft. Segment 12 (top at 11 ft) is not below it; segment 13 (top 12 ft)
// fixes the critical stress at its held bottom stress 1.3 ksf, and every
// deeper segment bears Nq x 1.3 at both ends.
TEST(UsaceSandBearing, LooseSandHoldsTheStressBelowTenDiametersPlusOne) {
  auto m = SandColumn(16);
  EndBearingByMode(*m);
  EXPECT_NEAR(m->SEGQB(1, 12), 23.0 * 0.12 * 11, 1e-9);
  EXPECT_NEAR(m->SEGQB(2, 12), 23.0 * 0.12 * 12, 1e-9);
  for (int i = 13; i <= 16; ++i) {
    EXPECT_NEAR(m->SEGQB(1, i), 23.0 * 1.3, 1e-9) << i;
    EXPECT_NEAR(m->SEGQB(2, i), 23.0 * 1.3, 1e-9) << i;
  }
  // The grid keeps its own factor.
  EXPECT_EQ(m->NQ(13), 0.0);
}

// CRITOPT 1 without a stress past the limit leaves CRITDEPTH at 0: the first
// segment below the surface (top at 1 ft) fixes the critical stress at its
// held bottom stress, 0.2 ksf; its own plain bottom stress 0.24 exceeds it, so
// from there on every segment bears Nq x 0.2.
TEST(UsaceSandBearing, CriticalDepthZeroHoldsFromTheFirstSegmentBelowTheSurface) {
  auto m = SandColumn(4);
  m->CRITOPT = 1;
  m->CRITDEPTH = 0.0;
  EndBearingByMode(*m);
  EXPECT_NEAR(m->SEGQB(1, 1), 0.0, 1e-12);
  EXPECT_NEAR(m->SEGQB(2, 1), 23.0 * 0.12, 1e-9);
  for (int i = 2; i <= 4; ++i) EXPECT_NEAR(m->SEGQB(2, i), 23.0 * 0.2, 1e-9) << i;
}

// CRITOPT 1 with plain stresses of 1 ksf per ft: the method's own critical
// depth is the bottom of segment 4 (4 ksf > 3.5), whatever CRITDEPTH says.
// Segment 6 (top 5 ft) is the first below it and holds its held bottom
// stress, 0.6 ksf, from there on.
TEST(UsaceSandBearing, CriticalDepthFromStressIsTheMethodsOwn) {
  auto m = SandColumn(8);
  for (int i = 1; i <= 8; ++i) SetPair(m->SEGSIGV, i, i - 1.0, i);
  m->CRITOPT = 1;
  m->CRITDEPTH = 100.0;
  EndBearingByMode(*m);
  EXPECT_EQ(UsaceStateOf(*m).criticalDepth, 4.0);
  EXPECT_EQ(m->CRITDEPTH, 100.0);
  EXPECT_NEAR(m->SEGQB(2, 5), 23.0 * 5.0, 1e-9);
  for (int i = 6; i <= 8; ++i) EXPECT_NEAR(m->SEGQB(2, i), 23.0 * 0.6, 1e-9) << i;
}

// The friction-angle classes with a user critical depth of 2.5 ft (all three
// depths equal it): medium sand below it captures the class memory S2 once;
// dense sand below it takes S2, and captures its own S3 once. Clay in between
// leaves the critical stress alone.
TEST(UsaceSandBearing, DenserClassesKeepTheFirstStressTheyCaptured) {
  auto m = SandColumn(7);
  m->CRITOPT = 2;
  m->CRITDEPTH = 2.5;
  const double phis[] = {34, 34, 34, 34, 0, 38, 38};
  for (int i = 1; i <= 7; ++i) m->PHI(i) = phis[i - 1];
  m->STYPE(5) = kClay;
  m->SU(5) = 1.0;
  EndBearingByMode(*m);
  // Medium sand (Nq 43): segment 4 (top 3 ft) captures S2 = 0.4.
  EXPECT_NEAR(m->SEGQB(2, 3), 43.0 * 0.36, 1e-9);
  EXPECT_NEAR(m->SEGQB(2, 4), 43.0 * 0.4, 1e-9);
  // Clay: 9 su.
  EXPECT_EQ(m->SEGQB(2, 5), 9.0);
  // Dense sand (Nq 68): segment 6 captures S3 = 0.6, segment 7 keeps it.
  EXPECT_NEAR(m->SEGQB(1, 6), 68.0 * 0.6, 1e-9);
  EXPECT_NEAR(m->SEGQB(2, 7), 68.0 * 0.6, 1e-9);
}

// Dense sand between 15 and 20 diameters (plus one) takes S2, which only
// medium sand fills: with none above, nothing is held there; below 20
// diameters it captures its own stress.
TEST(UsaceSandBearing, DenseSandBetweenFifteenAndTwentyDiametersTakesTheMediumMemory) {
  auto m = SandColumn(24, 38.0);
  EndBearingByMode(*m);
  EXPECT_NEAR(m->SEGQB(2, 20), 68.0 * 0.12 * 20, 1e-9);  // top 19 ft: D15 16 < 19 <= D20 21
  EXPECT_NEAR(m->SEGQB(2, 22), 68.0 * 0.12 * 22, 1e-9);  // top 21 ft: not below D20
  EXPECT_NEAR(m->SEGQB(2, 23), 68.0 * 2.3, 1e-9);        // top 22 ft: S3 = 2.3
  EXPECT_NEAR(m->SEGQB(1, 24), 68.0 * 2.3, 1e-9);
}

// The memories start again with every end-bearing stage, also when the first
// sand lies below clay: a second stage on larger stresses holds its own.
TEST(UsaceSandBearing, MemoriesStartAgainWithEveryStage) {
  auto m = SandColumn(14);
  m->STYPE(1) = kClay;
  EndBearingByMode(*m);
  EXPECT_NEAR(m->SEGQB(2, 14), 23.0 * 1.3, 1e-9);
  for (int i = 1; i <= 14; ++i) SetPair(m->SIGVCRIT, i, 0.2 * (i - 1), 0.2 * i);
  for (int i = 1; i <= 14; ++i) SetPair(m->SEGSIGV, i, 0.3 * (i - 1), 0.3 * i);
  EndBearingByMode(*m);
  EXPECT_NEAR(m->SEGQB(2, 14), 23.0 * 2.6, 1e-9);
}

// A user maximum limits both ends; 9999999 and values up to 0.001 do not.
TEST(UsaceSandBearing, UserMaximumLimits) {
  const struct { double qmax, bottom; } cases[] = {{5.0, 5.0}, {9999999.0, 23.0 * 0.36}, {0.001, 23.0 * 0.36}};
  for (const auto& c : cases) {
    auto m = SandColumn(3);
    m->QMAX(3) = c.qmax;
    EndBearingByMode(*m);
    EXPECT_NEAR(m->SEGQB(2, 3), c.bottom, 1e-9) << c.qmax;
  }
}

}  // namespace
}  // namespace velko
