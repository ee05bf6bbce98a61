#include "capacity/end_bearing.h"

#include <gtest/gtest.h>

#include "capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

struct LimitCase {
  double nq, phi;
  bool english;
  double limit;
};

TEST(LimitingEndBearingTest, RowsInEnglishAndSi) {
  const LimitCase cases[] = {
      // English: 250 above Nq 50, 5 Nq down to Nq > 8, then by phi.
      {60, 30, true, 250},
      {45, 30, true, 225},
      {30, 30, true, 150},
      {16, 30, true, 80},
      {10, 30, true, 50},
      {8, 20, true, 40},
      {8, 22.5, true, 50},   // 4 phi - 40
      {8, 27.5, true, 80},   // 8 phi - 140
      {8, 32.5, true, 150},  // 20 phi - 500
      {8, 37.5, true, 225},  // 10 phi - 150
      {8, 45, true, 250},
      // SI: 12000, 240 Nq, 237.5 Nq + 50, 250 Nq - 100, 1900.
      {60, 30, false, 12000},
      {45, 30, false, 10800},
      {30, 30, false, 7200},
      {16, 30, false, 3850},
      {10, 30, false, 2400},
      {8, 45, false, 1900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Nq " << c.nq << " phi " << c.phi << (c.english ? " english" : " SI"));
    EXPECT_DOUBLE_EQ(LimitingEndBearing(c.nq, c.phi, c.english), c.limit);
  }
}

// Segments: 1 sand (NQ 0, PHI 32.5 -> Nq 30 from the API table, limit 150),
// 2 sand with QMAX 100, 3 clay SU 2, 4 clay SU 2 with QMAX 10, 5 silt with
// NQ 12 and QMAX 9999999 (limit 60). Stresses 1 at the top and 6 at the bottom.
std::unique_ptr<AnalysisModel> MixedModel(MethodId mode) {
  auto m = MakeGridModel(5, 1.0, 6);
  m->MODE = mode;
  const double stype[] = {1, 1, 2, 2, 3};
  for (int i = 1; i <= 5; ++i) {
    m->STYPE(i) = stype[i - 1];
    m->PHI(i) = 32.5;
    m->SU(i) = 2.0;
    SetPair(m->SEGSIGV, i, 1.0, 6.0);
    SetPair(m->SEGQB, i, -3.0, -3.0);  // left from an earlier method
  }
  m->NQ(2) = 30.0;
  m->QMAX(2) = 100.0;
  m->QMAX(4) = 10.0;
  m->NQ(5) = 12.0;
  return m;
}

// The default N'q goes to sand and silt segments without one; a given one
// and clay segments keep theirs.
TEST(FillDefaultBearingFactorsTest, SandAndSiltWithoutOneTakeTheApiFactor) {
  auto m = MixedModel(MethodId::Api);
  m->NQ(5) = 0.0;
  m->NQ(3) = 0.0;
  FillDefaultBearingFactors(*m);
  const double nq[] = {30.0, 30.0, 0.0, 0.0, 30.0};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(m->NQ(i), nq[i - 1]) << "segment " << i;
}

TEST(EndBearingByModeTest, SandRuleOfModes3And4AndClayRule) {
  for (const MethodId mode : {MethodId::Lambda, MethodId::Api}) {
    SCOPED_TRACE(Index(mode));
    auto m = MixedModel(mode);
    FillDefaultBearingFactors(*m);
    EndBearingByMode(*m);
    const double top[] = {30, 30, 18, 10, 12}, bottom[] = {150, 100, 18, 10, 60};
    for (int i = 1; i <= 5; ++i) {
      EXPECT_NEAR(m->SEGQB(1, i), top[i - 1], 1e-12) << "segment " << i;
      EXPECT_NEAR(m->SEGQB(2, i), bottom[i - 1], 1e-12) << "segment " << i;
    }
  }
}

// The General method has no sand branch (UCPT and Alm and Hamre have their
// own, tested with those methods).
TEST(EndBearingByModeTest, ModesWithoutSandBranchKeepSandValues) {
  auto m = MixedModel(MethodId::General);
  EndBearingByMode(*m);
  for (const int i : {1, 2, 5}) EXPECT_EQ(m->SEGQB(2, i), -3.0) << "segment " << i;
  EXPECT_DOUBLE_EQ(m->SEGQB(1, 3), 18.0);
  EXPECT_DOUBLE_EQ(m->SEGQB(1, 4), 10.0);
}

}  // namespace
}  // namespace velko
