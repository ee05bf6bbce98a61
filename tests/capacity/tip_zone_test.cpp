#include "capacity/tip_zone.h"

#include <gtest/gtest.h>

#include "capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// Three 1-ft (or 1-m) segments: pairs (2, 4), (6, 10), (10, 10); steps 3, 7, 7.
std::unique_ptr<AnalysisModel> ZoneModel(int units, int tipavg) {
  auto m = MakeGridModel(3, 1.0, 5, units);
  m->OD = units == 1 ? 12.0 : 1000.0;  // D = 1 ft or 1 m
  m->TIPAVG = tipavg;
  m->TIPAVGDIAM = tipavg > 0 ? 1.5 : 0.0;
  SetPair(m->QANN, 1, 2.0, 4.0);
  SetPair(m->QANN, 2, 6.0, 10.0);
  SetPair(m->QANN, 3, 10.0, 10.0);
  m->QMAXF(1) = 3.0;
  m->QMAXF(2) = 7.0;
  m->QMAXF(3) = 7.0;
  return m;
}

TEST(TipZoneTest, WithoutAveragingTakesTheValueAtTheTip) {
  // Row 1 takes the top of segment 1; a row on a boundary belongs to the
  // segment above; row 5, below the grid, holds the last bottom value.
  for (const int tipavg : {0, -1}) {
    auto m = ZoneModel(1, tipavg);
    RowValues pair, step;
    EvaluateAtRows(*m, m->QANN, pair);
    EvaluateStepAtRows(*m, m->QMAXF, step);
    const double ePair[] = {2, 4, 10, 10, 10}, eStep[] = {3, 3, 7, 7, 7};
    for (int j = 1; j <= 5; ++j) {
      EXPECT_DOUBLE_EQ(pair(j), ePair[j - 1]) << "row " << j;
      EXPECT_DOUBLE_EQ(step(j), eStep[j - 1]) << "row " << j;
    }
  }
}

// kD = 1.5, 2kD = 3. Integral I: 3 over segment 1, 8 over segment 2, 10 over
// segment 3, 21 in all and held below the grid.
//   row 1 (x 0): I(1.5) = 3 + 0.5 (6 + 8)/2 = 6.5             -> 6.5/3
//   row 2 (x 1): I(2.5) = 11 + 5 = 16, lower end above ground -> 16/3
//   row 3 (x 2): I(3.5) = 21, I(0.5) = 0.5 (2 + 3)/2 = 1.25    -> 19.75/3
//   row 4 (x 3): 21 - I(1.5) = 14.5                            -> 14.5/3
//   row 5 (x 4): 21 - I(2.5) = 5                               -> 5/3
TEST(TipZoneTest, AveragingOverTheZoneAroundTheTip) {
  for (const int units : {1, 2}) {
    SCOPED_TRACE(units);
    auto m = ZoneModel(units, 1);
    RowValues pair, step;
    EvaluateAtRows(*m, m->QANN, pair);
    EvaluateStepAtRows(*m, m->QMAXF, step);
    const double expected[] = {6.5 / 3, 16.0 / 3, 19.75 / 3, 14.5 / 3, 5.0 / 3};
    for (int j = 1; j <= 5; ++j) EXPECT_NEAR(pair(j), expected[j - 1], 1e-6) << "row " << j;
    // Steps: I(1.5) = 3 + 0.5 x 7 = 6.5.
    EXPECT_NEAR(step(1), 6.5 / 3, 1e-6);
  }
}

}  // namespace
}  // namespace velko
