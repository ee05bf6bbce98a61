#include "capacity/classic/general_method.h"

#include <gtest/gtest.h>

#include "capacity/capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;

constexpr double kPiHand = 3.14159;

struct AreaCase {
  const char* what;
  int units, plug;
  double od, endid, tiparea, area;
};

TEST(GeneralMethodTest, TipArea) {
  const AreaCase cases[] = {
      {"full section", 1, 0, 12.0, 11.0, 0.0, 0.7854},         // 144 x 0.0054541495 ft2
      {"plugged", 1, 1, 12.0, 11.0, 0.0, 0.7854},              //
      {"unplugged: the ring", 1, 2, 12.0, 11.0, 0.0, 0.1254},  // 23 x 0.0054541495
      {"tip area given", 1, 2, 12.0, 11.0, 0.5, 0.5},          //
      {"SI", 2, 0, 500.0, 0.0, 0.0, 0.19635},                  // 250000 x 7.853975e-7 m2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = MakeGridModel(1, 1.0, 2, c.units);
    m->PLUG = c.plug;
    m->OD = c.od;
    m->ENDID = c.endid;
    m->TIPAREA = c.tiparea;
    EXPECT_NEAR(GeneralTipArea(*m), c.area, 5e-5);
  }
}

// UBEAR 100 ksf in the segments below 30 ft, 0 above, DZ 1 ft: the row at
// 30 ft lies on the bottom of the segment from 29 to 30 ft and takes its 0;
// the 31 ft pile takes 100 x 0.7854 ft2. UFRIC 1 ksf on every segment: each
// step adds 1 x pi ft2 (OD 12 in).
TEST(GeneralMethodTest, EndBearingOfTheSegmentAboveTheTip) {
  auto m = MakeGridModel(40, 1.0, 33);
  m->OD = 12.0;
  for (int i = 1; i <= 40; ++i) {
    m->UFRIC(i) = 1.0;
    m->UBEAR(i) = i > 30 ? 100.0 : 0.0;
  }
  GeneralMethod(*m);
  EXPECT_EQ(GeneralStateOf(*m).EB(1), 0.0);
  EXPECT_EQ(GeneralStateOf(*m).EB(31), 0.0);                       // 30 ft
  EXPECT_NEAR(GeneralStateOf(*m).EB(32), 78.54, 1e-3);             // 31 ft
  EXPECT_NEAR(GeneralStateOf(*m).SKIN(31), 30.0 * kPiHand, 1e-4);  // 30 ft
  EXPECT_NEAR(m->CUMFRIC(MethodId::General)(31), 30.0 * kPiHand, 1e-4);
}

struct StepCase {
  const char* what;
  double dzv, lrfdf;
  double skin[5];  // in units of pi
  double bearing[5];
};

// UFRIC 1 ksf, and UBEAR 10 ksf (7.854 kip on 0.7854 ft2) in the segments
// that start 2 ft deep or deeper; OD 12 in. Vertical: the row at 3 ft takes
// the segment from 2 to 3 ft. Battered (DZV 0.8 ft for DZ 1 ft): the depths
// advance by 0.8 ft, the row at 2.4 ft still takes the segment from 1.6 to
// 2.4 ft and the bearing starts at the row 3.2 ft deep, while each friction
// step still covers 1 ft of shaft. LRFDF 0.8: every increment, the first one too, is
// factored.
TEST(GeneralMethodTest, StepsAlongThePileAndFactors) {
  const StepCase cases[] = {
      {"vertical", 1.0, 1.0, {0, 1, 2, 3, 4}, {0, 0, 0, 7.854, 7.854}},
      {"battered", 0.8, 1.0, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 7.854}},
      {"LRFDF 0.8", 1.0, 0.8, {0, 0.8, 1.6, 2.4, 3.2}, {0, 0, 0, 7.854, 7.854}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = MakeGridModel(6, c.dzv, 5, 1, 1.0);
    m->OD = 12.0;
    for (int i = 1; i <= 6; ++i) {
      m->UFRIC(i) = 1.0;
      m->UBEAR(i) = m->ZTOP(i) >= 2.0 - 1e-9 ? 10.0 : 0.0;
      m->LRFDF(i) = c.lrfdf;
    }
    GeneralMethod(*m);
    for (int j = 1; j <= 5; ++j) {
      EXPECT_NEAR(GeneralStateOf(*m).SKIN(j), c.skin[j - 1] * kPiHand, 1e-5) << "row " << j;
      EXPECT_NEAR(GeneralStateOf(*m).EB(j), c.bearing[j - 1], 1e-3) << "row " << j;
    }
  }
}

TEST(GeneralMethodTest, RunsOnlyOnUserValues) {
  auto m = MakeGridModel(3, 1.0, 4);
  EXPECT_FALSE(HasUserUnitValues(*m));
  m->UFRIC(3) = 5e-11;  // below the zero tolerance
  EXPECT_FALSE(HasUserUnitValues(*m));
  m->UBEAR(3) = -1.0;
  EXPECT_TRUE(HasUserUnitValues(*m));
}

}  // namespace
}  // namespace velko
