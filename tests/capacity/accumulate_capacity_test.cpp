#include "capacity/accumulate_capacity.h"

#include <gtest/gtest.h>

#include "capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// Open-ended pipe OD 12 in, ID = ENDID 10 in, in uniform clay (SU 1, SU2 0.5,
// effective stress 4), six 1-ft segments, rows at x = 0..4, API mode.
//   unit end bearing 9 SU = 9 ksf;
//   wall bearing a = 9 x 0.7853975 x (144 - 100)/144;
//   plugged bearing 9 x 0.7853975 (D = 1 ft);
//   inner friction: psi 0.25, alpha 1, f 0.5; per segment
//   e = 0.5 x pi/12 x 10 = 1.3089958.
std::unique_ptr<AnalysisModel> ClayPipe(int plug) {
  auto m = MakeGridModel(6, 1.0, 5);
  m->MODE = MethodId::Api;
  m->PILETYPE = 1;
  m->OD = 12.0;
  m->ID = 10.0;
  m->ENDID = 10.0;
  m->ENDLEN = 100.0;  // no enhanced end section
  m->PLUG = plug;
  for (int i = 1; i <= 6; ++i) {
    m->SU(i) = 1.0;
    m->SU2(i) = 0.5;
    SetPair(m->SEGSIGV, i, 4.0, 4.0);
  }
  return m;
}

constexpr double kWall = 9.0 * 0.7853975 * 44.0 / 144.0;
constexpr double kPlugged = 9.0 * 0.7853975;
constexpr double kInner = 0.5 * 3.14159 / 12.0 * 10.0;

TEST(AccumulateCapacityTest, PlugFormsWhenInnerFrictionExceedsPluggedBearing) {
  // Unplugged a + (j-1) e for rows 1..4 (below 7.07); row 5: a + 4e = 7.40
  // exceeds the plugged bearing, which governs; the plug takes the fraction
  // d/e of the last step, d = plugged - (a + 3e), about 3/4.
  auto m = ClayPipe(0);
  AccumulateCapacity(*m);
  for (int j = 1; j <= 4; ++j) {
    EXPECT_NEAR(m->TIPSEL(j), kWall + (j - 1) * kInner, 1e-5) << "row " << j;
    EXPECT_EQ(m->PLUGSTATE(j, MethodId::Api), PlugDecision::Unplugged) << "row " << j;
    EXPECT_NEAR(m->PLUGLEN(j), j - 1.0, 1e-12) << "row " << j;
  }
  EXPECT_NEAR(m->TIPSEL(5), kPlugged, 1e-5);
  EXPECT_EQ(m->PLUGSTATE(5, MethodId::Api), PlugDecision::Plugged);
  const double d = kPlugged - (kWall + 3 * kInner);
  EXPECT_NEAR(m->PLUGLEN(5), 3.0 + d / kInner, 1e-5);
  EXPECT_NEAR(m->PLUGFRIC0(5), 3 * kInner + d, 1e-5);
}

TEST(AccumulateCapacityTest, UnpluggedPipeHasNoInnerFriction) {
  // PLUG 2: the inner friction is cleared, every row's end bearing is the wall
  // bearing alone and every row is unplugged.
  auto m = ClayPipe(2);
  AccumulateCapacity(*m);
  for (int p = 1; p <= 13; ++p) EXPECT_EQ(m->CUMINNER(p), 0.0);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_NEAR(m->TIPSEL(j), kWall, 1e-5) << "row " << j;
    EXPECT_EQ(m->PLUGSTATE(j, MethodId::Api), PlugDecision::Unplugged) << "row " << j;
  }
}

}  // namespace
}  // namespace velko
