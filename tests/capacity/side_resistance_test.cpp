#include "capacity/side_resistance.h"

#include <gtest/gtest.h>

#include "capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// OD 12 in, DZ 1 ft: an increment is (f1 + f2) x pi/24 x 12 x 1 = (f1 + f2) p.
constexpr double p = 3.14159 / 2.0;
constexpr double kTol = 1e-5;

// Four 1-ft segments whose unit friction grows linearly with depth, f(x) = x,
// and five rows at x = 0..4.
std::unique_ptr<AnalysisModel> LinearFrictionModel() {
  auto m = MakeGridModel(4, 1.0, 5);
  m->OD = 12.0;
  for (int i = 1; i <= 4; ++i) SetPair(m->SEGFRIC, i, i - 1.0, i);
  return m;
}

struct ReducedCase {
  int reduced;
  double loadTransfer[5];
};

// Increments p, 3p, 5p, 7p. LRFDF 0.5 from segment 3 on: row 3 (segment 3),
// rows 4 and 5 (segment 4, the last one held) are factored:
// unfactored 0, p, 4p, 9p, 16p; factored 0, p, 2.5p, 5p, 8.5p.
TEST(IntegrateSideResistanceTest, LoadTransferColumnFollowsReduced) {
  const ReducedCase cases[] = {
      {0, {-7.0, p, 4 * p, 9 * p, 16 * p}},
      {1, {-7.0, p, 2.5 * p, 5 * p, 8.5 * p}},
      {2, {-7.0, -7.0, -7.0, -7.0, -7.0}},  // kept from an earlier method
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reduced);
    auto m = LinearFrictionModel();
    m->LRFDF(3) = m->LRFDF(4) = 0.5;
    m->REDUCED = c.reduced;
    for (int j = 1; j <= 5; ++j) m->CUMFRIC(MethodId::Api)(j) = -7.0;
    IntegrateSideResistance(*m, SideForm::Api, MethodId::Api);
    const double printed[] = {0.0, p, 2.5 * p, 5 * p, 8.5 * p};
    for (int j = 1; j <= 5; ++j) {
      EXPECT_NEAR(m->FROW(j), j - 1.0, 1e-12);
      EXPECT_NEAR(m->SKIN(j), printed[j - 1], kTol) << "row " << j;
      EXPECT_NEAR(m->SKINF(j), printed[j - 1], kTol) << "row " << j;
      EXPECT_NEAR(m->CUMFRIC(MethodId::Api)(j), c.loadTransfer[j - 1], kTol) << "row " << j;
    }
  }
}

struct ZflCase {
  double zfl;
  double frow2, skin3;
};

TEST(IntegrateSideResistanceTest, ZeroFrictionLength) {
  // ZFL 2: rows 1 and 2 carry no friction, the first increment below it is
  // (0 + 2) p, half the trapezoid of a full step. A row within 1e-6 below ZFL
  // already counts: FROW(2) = 1, increments p and 3p.
  const ZflCase cases[] = {{2.0, 0.0, 2 * p}, {1.0000005, 1.0, 4 * p}, {1.00001, 0.0, 2 * p}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zfl);
    auto m = LinearFrictionModel();
    m->ZFL = c.zfl;
    IntegrateSideResistance(*m, SideForm::Api, MethodId::Api);
    EXPECT_EQ(m->SKIN(1), 0.0);
    EXPECT_EQ(m->FROW(1), 0.0);
    EXPECT_NEAR(m->FROW(2), c.frow2, 1e-12);
    EXPECT_NEAR(m->SKIN(3), c.skin3, kTol);
  }
}

TEST(IntegrateSideResistanceTest, IncrementCappedByTheLimitsOfItsEnds) {
  // FMAX 2: FROWCAP 0, 1, 2, 2, 2; increments p, 3p, min(5p, 4p), min(7p, 4p).
  auto m = LinearFrictionModel();
  for (int i = 1; i <= 4; ++i) m->FMAX(i) = 2.0;
  IntegrateSideResistance(*m, SideForm::Api, MethodId::Api);
  const double cap[] = {0, 1, 2, 2, 2}, skin[] = {0, p, 4 * p, 8 * p, 12 * p};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_DOUBLE_EQ(m->FROWCAP(j), cap[j - 1]);
    EXPECT_NEAR(m->SKIN(j), skin[j - 1], kTol) << "row " << j;
  }
}

TEST(IntegrateSideResistanceTest, IncrementIsCappedOnlyBeyondOneMillionth) {
  // Constant friction 1 + e against FMAX 1: the increment exceeds its cap by
  // 2 e p. 5e-7 stays uncapped, 2e-6 is capped to 2p.
  for (const double excess : {5e-7, 2e-6}) {
    SCOPED_TRACE(excess);
    auto m = MakeGridModel(1, 1.0, 2);
    m->OD = 12.0;
    m->FMAX(1) = 1.0;
    const double f = 1.0 + excess / (2.0 * 3.14159f / 2.0);
    SetPair(m->SEGFRIC, 1, f, f);
    IntegrateSideResistance(*m, SideForm::Api, MethodId::Api);
    const double cap = 2.0 * 3.14159f / 2.0;
    EXPECT_NEAR(m->SKIN(2), excess <= 1e-6 ? cap + excess : cap, 1e-9);
  }
}

struct FormCase {
  SideForm form;
  double frow2, frowcap2, skin3;
};

// Rows at x = 0, 1, 2 with FROW 0, 5, 1 before the tension factor 0.5 and
// FMAXROW 9, 1, 9.
//   Api:   FROW 0, 2.5, 0.5; increments 2.5p and 3p; FROWCAP(2) = 1.
//   Usace: increment 2.5p, then FROW(2) is cut to 1, so the next increment
//          is (1 + 0.5) p; FROWCAP is not written.
//   Cpt:   no tension factor, no limit: 5p + 6p, FROWCAP = FROW.
TEST(IntegrateSideResistanceTest, FormsDifferInLimitsAndTension) {
  const FormCase cases[] = {
      {SideForm::Api, 2.5, 1.0, 5.5 * p},
      {SideForm::Usace, 1.0, -1.0, 4.0 * p},
      {SideForm::Cpt, 5.0, 5.0, 11.0 * p},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.form));
    auto m = MakeGridModel(3, 1.0, 3);
    m->OD = 12.0;
    m->TENSION = 1;
    m->TENSIONFACTOR = 0.5;
    m->FMAX(1) = 9.0;
    m->FMAX(2) = 1.0;
    m->FMAX(3) = 9.0;
    SetPair(m->SEGFRIC, 1, 0.0, 5.0);
    SetPair(m->SEGFRIC, 2, 5.0, 1.0);
    for (int j = 1; j <= 3; ++j) m->FROWCAP(j) = -1.0;
    IntegrateSideResistance(*m, c.form, MethodId::Usace);
    EXPECT_NEAR(m->FROW(2), c.frow2, 1e-12);
    EXPECT_NEAR(m->FROWCAP(2), c.frowcap2, 1e-12);
    EXPECT_NEAR(m->SKIN(3), c.skin3, kTol);
    EXPECT_NEAR(m->CUMFRIC(MethodId::Usace)(3), c.skin3, kTol);
  }
}

TEST(IntegrateSideResistanceTest, RowsBelowTheGridHoldTheLastBottomValue) {
  // A battered pile's rows can reach below the grid: two segments, rows to
  // x = 4. Rows 3..5 take the bottom value 3 of segment 2.
  auto m = MakeGridModel(2, 1.0, 5);
  m->OD = 12.0;
  SetPair(m->SEGFRIC, 1, 1.0, 2.0);
  SetPair(m->SEGFRIC, 2, 2.0, 3.0);
  m->LRFDF(2) = 0.5;
  IntegrateSideResistance(*m, SideForm::Cpt, MethodId::Ngi);
  const double frow[] = {1, 2, 3, 3, 3};
  for (int j = 1; j <= 5; ++j) EXPECT_DOUBLE_EQ(m->FROW(j), frow[j - 1]);
  // Increments 3p, 5p, 6p, 6p, all in (or held at) segment 2 with LRFDF 0.5.
  EXPECT_NEAR(m->SKIN(5), 0.5 * 20 * p, kTol);
}

}  // namespace
}  // namespace velko
