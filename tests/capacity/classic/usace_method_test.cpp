#include "capacity/classic/usace_method.h"

#include <gtest/gtest.h>

#include <memory>

#include "capacity/capacity_fixture.h"
#include "capacity/classic/usace_bearing.h"
#include "capacity/end_bearing.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// One segment of the given soil type, 1 ft thick, the pile 12 in wide and
// 10 ft long (slenderness 10). The stresses held at the critical depth differ
// from the plain ones, so a rule that reads the wrong pair shows.
std::unique_ptr<AnalysisModel> OneSegment(double stype, int units = 1) {
  auto m = MakeGridModel(1, 1.0, 2, units);
  m->STYPE(1) = stype;
  m->OD = units == 1 ? 12.0 : 300.0;
  m->TL = units == 1 ? 10.0 : 3.0;
  SetPair(m->SEGSIGV, 1, 1.0, 3.0);
  SetPair(m->SIGVCRIT, 1, 1.0, 2.0);
  return m;
}

struct SandCase {
  const char* what;
  int pileType;
  double klat;
  bool apiSelected;
  int tension;
  double batterDeg;
  double perStress;  // unit friction per unit held stress
};

// tan 28.5 = 0.5429557 (concrete, 0.95 x 30), tan 22.5 = 0.4142136 (steel
// pipe and tapered piles, 0.75 x 30), tan 27 = 0.5095254 (timber, 0.9 x 30),
// tan 26.25 = 0.4931454 (H-pile, 0.875 x 30); cos 10 + sin 10 = 1.1584559.
TEST(UsaceSideFriction, SandFrictionFromTheHeldStress) {
  const SandCase cases[] = {
      {"concrete, K from the soil table", 3, 1.0, false, 0, 0.0, 0.5429557},
      {"API selected: K 1.25 whatever the table says", 3, 1.0, true, 0, 0.0, 1.25 * 0.5429557},
      {"API selected, tension: K 0.6", 3, 1.0, true, 1, 0.0, 0.6 * 0.5429557},
      {"K of 0 in the table takes the default", 3, 0.0, false, 0, 0.0, 1.25 * 0.5429557},
      {"steel pipe", 1, 1.0, false, 0, 0.0, 0.4142136},
      {"timber", 2, 1.0, false, 0, 0.0, 0.5095254},
      {"uniform taper", 5, 1.0, false, 0, 0.0, 0.4142136},
      {"H-pile", 6, 1.0, false, 0, 0.0, 0.4931454},
      {"batter 10 degrees", 3, 1.0, false, 0, 10.0, 0.5429557 * 1.1584559},
  };
  for (const SandCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = OneSegment(kSand);
    m->PHI(1) = 30.0;
    m->PILETYPE = c.pileType;
    m->KLAT(1) = c.klat;
    m->METHOD(Index(InputCode::Api)) = c.apiSelected ? 1 : 0;
    m->TENSION = c.tension;
    m->BATTER = c.batterDeg * 0.017453293;
    UsaceSideFriction(*m);
    for (int k = 1; k <= 2; ++k) {
      const double expected = c.perStress * m->SIGVCRIT(k, 1);
      EXPECT_NEAR(m->SEGFRIC(k, 1), expected, 1e-6 * expected);
      EXPECT_EQ(m->PLUGFRIC(MethodId::Usace)(k, 1), m->SEGFRIC(k, 1));
    }
  }
}

struct ClayCase {
  int units;
  double su, alpha;
};

TEST(UsaceSideFriction, ClayAdhesionByStrength) {
  const ClayCase cases[] = {
      {1, 0.4, 1.0}, {1, 0.5, 1.0},  {1, 1.0, 0.75},  {1, 1.5, 0.5},
      {1, 2.0, 0.5}, {2, 24.0, 1.0}, {2, 48.0, 0.75}, {2, 90.0, 0.5},
  };
  for (const ClayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "units " << c.units << " su " << c.su);
    auto m = OneSegment(kClay, c.units);
    m->SU(1) = c.su;
    m->SU2(1) = 0.5 * c.su;  // remoulded strength: the soil plug's share
    UsaceSideFriction(*m);
    for (int k = 1; k <= 2; ++k) {
      EXPECT_NEAR(m->SEGFRIC(k, 1), c.alpha * c.su, 1e-9 * c.su);
      EXPECT_NEAR(m->PLUGFRIC(MethodId::Usace)(k, 1), c.alpha * 0.5 * c.su, 1e-9 * c.su);
    }
  }
}

struct LongPileCase {
  const char* what;
  double tl, od, su, sigBottom, alpha;
};

// Long-pile option: alpha = F(psi) x FL with psi = su / bottom stress and the
// slenderness r = TL x 12 / OD. r = 85: FL = 1.2142857 - 0.0042857143 x 85 =
// 0.85; psi = 0.5: F = 1 - 1.1111111 x 0.15 = 0.8333; alpha = 0.7083.
TEST(UsaceSideFriction, LongPileAdhesionByStrengthRatioAndSlenderness) {
  const LongPileCase cases[] = {
      {"r 85, psi 0.5", 85.0, 12.0, 1.0, 2.0, 0.7083333},
      {"r 85, psi 0.5, stiff clay: su plays no part", 85.0, 12.0, 3.0, 6.0, 0.7083333},
      {"r 50, psi 0.35", 50.0, 12.0, 0.35, 1.0, 1.0},
      {"r 100: FL 0.7857, psi 0.9", 100.0, 12.0, 0.9, 1.0, 0.5 * 0.7857143},
      {"r 120: FL 0.7", 120.0, 12.0, 0.2, 1.0, 0.7},
      {"no stress at the bottom: the highest ratios' factor", 40.0, 12.0, 0.2, 0.0, 0.5},
  };
  for (const LongPileCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = OneSegment(kClay);
    m->LONGPILE = 1;
    m->TL = c.tl;
    m->OD = c.od;
    m->SU(1) = c.su;
    m->SEGSIGV(2, 1) = c.sigBottom;
    UsaceSideFriction(*m);
    EXPECT_NEAR(m->SEGFRIC(1, 1), c.alpha * c.su, 1e-6 * c.su);
    EXPECT_EQ(m->SEGFRIC(2, 1), m->SEGFRIC(1, 1));
  }
}

// A silt segment adds the sand part at each end to the clay part. Steel pipe
// in silt of phi 60: delta 45, tan 1; K 0.1 on held stresses 2 and 4 gives
// 0.2 and 0.4; su 2 ksf gives alpha 0.5, fc = 1.0; SU2 1 ksf gives 0.5 for
// the plug.
TEST(UsaceSideFriction, SiltSumsTheSandAndClayParts) {
  auto m = OneSegment(kSilt);
  m->PILETYPE = 1;
  m->PHI(1) = 60.0;
  m->KLAT(1) = 0.1;
  SetPair(m->SIGVCRIT, 1, 2.0, 4.0);
  m->SU(1) = 2.0;
  m->SU2(1) = 1.0;
  UsaceSideFriction(*m);
  EXPECT_NEAR(m->SEGFRIC(1, 1), 1.2, 1e-6);
  EXPECT_NEAR(m->SEGFRIC(2, 1), 1.4, 1e-6);
  EXPECT_NEAR(m->PLUGFRIC(MethodId::Usace)(1, 1), 0.7, 1e-6);
  EXPECT_NEAR(m->PLUGFRIC(MethodId::Usace)(2, 1), 0.9, 1e-6);
}

// CRITOPT 1: the critical depth is found from the sand and silt segments
// alone, at the bottom of the first one whose bottom stress exceeds 3.5 ksf
// (168 kPa); without one it is 0. Other options take CRITDEPTH as given. The
// method's friction and its end-bearing stage leave CRITDEPTH as given.
TEST(UsaceCriticalDepth, FromTheStressOfSandAndSilt) {
  struct Case {
    const char* what;
    int units, critopt;
    double types[4], sigBottoms[4], critdepth;
  };
  const Case cases[] = {
      {"clay past the limit is not tested", 1, 1, {kSand, kClay, kSilt, kSand}, {3.0, 3.6, 3.7, 4.0}, 3.0},
      {"a boundary value does not exceed", 1, 1, {kSand, kSand, kSand, kSand}, {3.0, 3.5, 3.6, 4.0}, 3.0},
      {"SI limit 168 kPa", 2, 1, {kSand, kSand, kSand, kSand}, {150.0, 168.0, 168.5, 170.0}, 3.0},
      {"no stress past the limit", 1, 1, {kSand, kClay, kSand, kSand}, {1.0, 4.0, 2.0, 3.0}, 0.0},
      {"user critical depth", 1, 2, {kSand, kSand, kSand, kSand}, {3.0, 4.0, 5.0, 6.0}, 7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = MakeGridModel(4, 1.0, 5, c.units);
    m->MODE = MethodId::Usace;
    m->OD = 12.0;
    m->TL = 4.0;
    m->CRITOPT = c.critopt;
    m->CRITDEPTH = 7.5;
    for (int i = 1; i <= 4; ++i) {
      m->STYPE(i) = c.types[i - 1];
      m->PHI(i) = 30.0;
      m->SU(i) = 1.0;
      SetPair(m->SEGSIGV, i, 0.0, c.sigBottoms[i - 1]);
    }
    EXPECT_EQ(UsaceCriticalDepth(*m), c.critdepth);
    UsaceSideFriction(*m);
    EndBearingByMode(*m);
    EXPECT_EQ(UsaceStateOf(*m).criticalDepth, c.critdepth);
    EXPECT_EQ(m->CRITDEPTH, 7.5);
  }
}

}  // namespace
}  // namespace velko
