#include "capacity/tip_and_plug.h"

#include <gtest/gtest.h>

#include "capacity/classic/fhwa_method.h"
#include "capacity/classic/usace_bearing.h"
#include "capacity/method_description.h"
#include "capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// Open-ended pipe (OD 12, ID 10) on four 1-ft segments, rows at x = 0..3, tip
// area 1 ft2: plugged bearing 10 on every row, wall bearing 1, inner friction
// increments ENDFRICINC 0, 3, 3, e4.
std::unique_ptr<AnalysisModel> PlugModel(double e4, int plug = 0, MethodId mode = MethodId::Api) {
  auto m = MakeGridModel(4, 1.0, 4);
  m->MODE = mode;
  m->OD = 12.0;
  m->ID = 10.0;
  m->ENDID = 10.0;
  m->TIPAREA = 1.0;
  m->PLUG = plug;
  for (int i = 1; i <= 4; ++i) {
    SetPair(m->SEGQB, i, 10.0, 10.0);
    SetPair(m->QANN, i, 1.0, 1.0);
  }
  const double inc[] = {0.0, 3.0, 3.0, e4};
  for (int j = 1; j <= 4; ++j) m->ENDFRICINC(j) = inc[j - 1];
  for (int j = 1; j <= 5; ++j) m->PLUGLEN(j) = m->PLUGFRIC0(j) = 99.0;  // stale
  return m;
}

void RowsOf(AnalysisModel& m) {
  RowWallBearing(m);
  TipAndPlug(m);
}

struct PlugCase {
  const char* name;
  double e4;
  double selected4, plugLen4;
  int state4;
};

// Rows 1..3 are unplugged: TIPUNPL 1, 1 + 0 + 3 = 4, 1 + 3 + 3 = 7, plug
// friction 0, 3, 6, plug length 0, 1, 2. Row 4: TIPUNPL = 1 + 6 + e4 against
// TIPPLUG 10.
//   e4 = 6: 13 > 10, plugged; d = 10 - 7 = 3, plug length 2 + 3/6.
//   e4 = 3 + 5e-7: 10.0000005 is a tie within 1e-6 and goes to unplugged.
//   e4 = 3 + 5e-6: plugged; plug length 2 + 3/(3 + 5e-6).
TEST(TipAndPlugTest, PlugModelOfAnOpenEndedPipe) {
  const PlugCase cases[] = {
      {"plugged", 6.0, 10.0, 2.5, 1},
      {"tie", 3.0 + 5e-7, 10.0000005, 3.0, 2},
      {"just plugged", 3.0 + 5e-6, 10.0, 2.0 + 3.0 / (3.0 + 5e-6), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = PlugModel(c.e4);
    RowsOf(*m);
    const double sel[] = {1, 4, 7, c.selected4}, len[] = {0, 1, 2, c.plugLen4};
    const int state[] = {2, 2, 2, c.state4};
    for (int j = 1; j <= 4; ++j) {
      EXPECT_NEAR(m->TIPSEL(j), sel[j - 1], 1e-9) << "row " << j;
      EXPECT_NEAR(m->PLUGLEN(j), len[j - 1], 1e-9) << "row " << j;
      EXPECT_EQ(static_cast<int>(m->PLUGSTATE(j, MethodId::Api)), state[j - 1]) << "row " << j;
    }
  }
}

TEST(TipAndPlugTest, PlugOptionOverridesTheDecision) {
  // PLUG 1: always the plugged bearing, state 1. PLUG 2: always the unplugged
  // resistance 1, 4, 7, 13, state 2.
  auto plugged = PlugModel(6.0, 1);
  RowsOf(*plugged);
  auto unplugged = PlugModel(6.0, 2);
  RowsOf(*unplugged);
  const double unpl[] = {1, 4, 7, 13};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_DOUBLE_EQ(plugged->TIPSEL(j), 10.0) << "row " << j;
    EXPECT_EQ(plugged->PLUGSTATE(j, MethodId::Api), PlugDecision::Plugged);
    EXPECT_DOUBLE_EQ(unplugged->TIPSEL(j), unpl[j - 1]) << "row " << j;
    EXPECT_EQ(unplugged->PLUGSTATE(j, MethodId::Api), PlugDecision::Unplugged);
  }
}

TEST(TipAndPlugTest, ClosedEnhancedEndReportsPlugged) {
  // ENDID 0 over an end section: the unplugged values are still selected on
  // rows 1..3, but every row reports state 1.
  auto m = PlugModel(6.0);
  m->ENDLEN = 5.0;
  m->ENDID = 0.0;
  RowsOf(*m);
  const double sel[] = {1, 4, 7, 10};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_DOUBLE_EQ(m->TIPSEL(j), sel[j - 1]);
    EXPECT_EQ(m->PLUGSTATE(j, MethodId::Api), PlugDecision::Plugged);
  }
}

TEST(TipAndPlugTest, ClosedEndTakesPluggedBearingLimitedByQmax) {
  // QMAX 6 on segments 2 and 3: rows 1 and 2 lie in segment 1 (a boundary
  // belongs to the segment above) and keep 10; rows 3 and 4, at the bottoms
  // of segments 2 and 3, are limited to 6 x 1 ft2.
  for (const bool solid : {false, true}) {
    SCOPED_TRACE(solid);
    auto m = PlugModel(6.0);
    if (solid) {
      m->ID = 0.0;
    } else {
      m->CLOSEDEND = 1;
    }
    m->QMAX(2) = 6.0;
    m->QMAX(3) = 6.0;
    RowsOf(*m);
    const double sel[] = {10, 10, 6, 6};
    for (int j = 1; j <= 4; ++j) {
      EXPECT_DOUBLE_EQ(m->TIPSEL(j), sel[j - 1]) << "row " << j;
      EXPECT_EQ(m->PLUGSTATE(j, MethodId::Api), PlugDecision::Plugged);
    }
  }
}

TEST(TipAndPlugTest, StoresIntoTheColumnsOfTheMode) {
  for (const MethodId mode : {MethodId::Fhwa, MethodId::Usace, MethodId::General}) {
    SCOPED_TRACE(Index(mode));
    auto m = PlugModel(6.0, 0, mode);
    RowsOf(*m);
    const TipRowArr& eb = Describe(mode).endBearing(*m);
    EXPECT_DOUBLE_EQ(eb(3), 7.0);
    EXPECT_DOUBLE_EQ(eb(4), 10.0);
    EXPECT_EQ(m->PLUGSTATE(4, mode), PlugDecision::Plugged);
    const double other = mode == MethodId::Fhwa    ? FhwaStateOf(*m).PLUGLEN(4)
                         : mode == MethodId::Usace ? UsaceStateOf(*m).PLUGLEN(4)
                                                   : m->TIPSEL(4);
    EXPECT_DOUBLE_EQ(other, mode == MethodId::General ? 10.0 : 2.5);  // plug length, or TIPSEL for General
  }
}

struct WeightCase {
  const char* name;
  int units, piletype, closedend;
  double od, id, xarea, psl, waterdepth, x;
  bool solidForm;
  double weight;
};

// English areas: (OD^2 - ID^2) x 0.7853975/144 ft2, or XAREA/144.
//   open steel pipe 12/11: Aw = 0.1254454, w = 0.49 Aw = 0.0614683, Wp = 2w.
//     x 3 above water 5: 3w + 2w = 0.3073413.
//     x 10: Aw (0.49 x 5 + 0.4276 x 5) + 2w = 0.5755435 + 0.1229365.
//   closed pipe XAREA 18: w = 0.125 x 0.49 = 0.06125, Wp = 0.1225; full
//     section 0.7853975 ft2 under 5 ft of water: 0.6125 - 0.2450440 + 0.1225;
//     without the solid form 0.125 x 4.588 + 0.1225.
//   SI precast (type 3) XAREA 0.1 m2, water at 4, x 10:
//     0.1 (23.563051 x 4 + 13.763051 x 6) = 17.683051.
TEST(SelfWeightTest, WeightWithBuoyancy) {
  const WeightCase cases[] = {
      {"open above water", 1, 1, 0, 12, 11, 0, 2, 5, 3, false, 0.3073413},
      {"open below water", 1, 1, 0, 12, 11, 0, 2, 5, 10, false, 0.6984800},
      {"closed pipe", 1, 1, 1, 12, 0, 18, 2, 5, 10, true, 0.4899560},
      {"closed pipe, first form", 1, 1, 1, 12, 0, 18, 2, 5, 10, false, 0.6960000},
      {"SI precast", 2, 3, 0, 400, 0, 0.1, 0, 4, 10, true, 17.683051},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = MakeGridModel(1, 1.0, 1, c.units);
    m->PILETYPE = c.piletype;
    m->CLOSEDEND = c.closedend;
    m->OD = c.od;
    m->ID = c.id;
    m->XAREA = c.xarea;
    m->PSL = c.psl;
    m->WATERDEPTH = c.waterdepth;
    EXPECT_NEAR(SelfWeight(*m, c.x, c.solidForm), c.weight, 2e-5);
  }
}

// Solid timber (OD 12 in, XAREA 113.1 in2) in tension, tip at 10 ft:
// w = 113.1/144 x 0.05 = 0.0392708; buoyancy on the full 0.7853975 ft2 at
// 0.0624: water 0.5 (and 0) is used as 0.1 -> 0.3927083 - 9.9 x 0.0490088 =
// -0.0924788; water 1.0 stays -> 0.3927083 - 9 x 0.0490088 = -0.0483709.
// The input's water depth is left as given.
TEST(SelfWeightTest, TimberBelowWaterIsNegativeAndShallowWaterCountsAsOneTenth) {
  struct Case {
    double water, weight;
  };
  const Case cases[] = {{0.5, -0.0924788}, {0.0, -0.0924788}, {1.0, -0.0483709}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.water);
    auto m = MakeGridModel(4, 1.0, 11);
    m->MODE = MethodId::Api;
    m->TENSION = 1;
    m->PILETYPE = 2;
    m->OD = 12.0;
    m->XAREA = 113.1;
    m->WATERDEPTH = c.water;
    TipAndPlug(*m);
    EXPECT_EQ(m->WATERDEPTH, c.water);
    EXPECT_NEAR(SelfWeight(*m, 10.0, true), c.weight, 1e-5);
    EXPECT_NEAR(m->TIPSEL(11), c.weight, 1e-5);
    EXPECT_EQ(m->PLUGSTATE(11, MethodId::Api), PlugDecision::Plugged);
  }
}

TEST(SelfWeightTest, OpenPipeInTensionSelectsTheWeightOnEveryRow) {
  // Rows at x = 0..3 above the water table: w x with w = 0.0614683, no stick-up.
  auto m = PlugModel(6.0);
  m->TENSION = 1;
  m->PILETYPE = 1;
  m->ID = 11.0;
  RowsOf(*m);
  for (int j = 1; j <= 4; ++j) EXPECT_NEAR(m->TIPSEL(j), 0.0614683 * (j - 1), 1e-6) << "row " << j;
}

}  // namespace
}  // namespace velko
