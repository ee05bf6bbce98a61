// UCPT method: sand friction, the large unplugged pile, and the end bearing of
// its own in sand, silt and clay.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "capacity/capacity_fixture.h"
#include "capacity/cpt/cpt_profile.h"
#include "capacity/cpt/ucpt_method.h"
#include "capacity/end_bearing.h"

namespace velko::test {
namespace {

constexpr double kKpaPerKsf = 47.880259;

// Twenty 1 m segments of sand (1 m expressed in ft in English runs), a 20 m
// pile, diameters in mm, cone resistance and effective stresses (top, bottom)
// in kPa, converted for English runs.
std::unique_ptr<AnalysisModel> SandColumn(int units, double od, double endId, double qc, double top, double bottom) {
  const bool english = units == 1;
  const double metre = english ? 1.0 / 0.3048 : 1.0;
  const double stress = english ? 1.0 / kKpaPerKsf : 1.0;
  auto m = MakeGridModel(20, metre, 21, units);
  m->TL = 20 * metre;
  m->OD = english ? od / 25.4 : od;
  m->ENDID = english ? endId / 25.4 : endId;
  for (int i = 1; i <= 20; ++i) {
    m->STYPE(i) = 1.0;
    m->QCL(i) = english ? qc * stress * 1000.0 : qc;  // psf in English
    SetPair(m->SEGSIGV, i, top * stress, bottom * stress);
  }
  return m;
}

double InKpa(const AnalysisModel& m, double v) { return IsEnglish(m) ? v * kKpaPerKsf : v; }

// Segment 11 lies 10 m above the tip; qc 10 MPa, sigma'v 80 kPa at its top and
// 120 kPa at its bottom, on tan(29 deg). Unplugged piles wider than 1 m lose the
// dilation term at both ends and take the full open area; narrower or plugged
// ones keep the plug-length-ratio form.
TEST(UcptMethod, SandFrictionOfLargeUnpluggedPiles) {
  const double tan29 = std::tan(29.0 * std::numbers::pi / 180.0);
  auto normal = [&](double od, double endId, double sigma) {
    const double plr = std::tanh(0.3 * std::sqrt(endId / 35.7));
    const double rc =
        0.022727 * 10000.0 * std::pow(1.0 - plr * std::pow(endId / od, 2), 0.3) * std::pow(10000.0 / od, -0.4);
    const double rd = 3.57 * 10000.0 * std::pow(10000.0 / sigma, -0.33) / od;
    return (rc + rd) * tan29;
  };
  const double large =
      0.0125 * 10000.0 * std::pow(1.0 - std::pow(1100.0 / 1200.0, 2), 0.3) * std::pow(10000.0 / 1200.0, -0.4) * tan29;
  struct Case {
    int units;
    double od, endId;
    int plug;
    double top, bottom;
  } cases[] = {
      {2, 1200.0, 1100.0, 2, large, large},
      {1, 1200.0, 1100.0, 2, large, large},
      {2, 1200.0, 1100.0, 0, normal(1200.0, 1100.0, 80.0), normal(1200.0, 1100.0, 120.0)},
      {2, 800.0, 700.0, 2, normal(800.0, 700.0, 80.0), normal(800.0, 700.0, 120.0)},
      {1, 800.0, 700.0, 2, normal(800.0, 700.0, 80.0), normal(800.0, 700.0, 120.0)},
  };
  for (const Case& c : cases) {
    auto m = SandColumn(c.units, c.od, c.endId, 10000.0, 80.0, 120.0);
    m->PLUG = c.plug;
    UcptSideFriction(*m);
    const double tolerance = c.units == 1 ? 1e-3 : 1e-5;
    EXPECT_NEAR(InKpa(*m, m->SEGFRIC(1, 11)), c.top, c.top * tolerance) << c.units << " " << c.od << " " << c.plug;
    EXPECT_NEAR(InKpa(*m, m->SEGFRIC(2, 11)), c.bottom, c.bottom * tolerance) << c.units << " " << c.od;
    EXPECT_EQ(m->PLUGFRIC(MethodId::Ucpt)(2, 11), m->SEGFRIC(2, 11));
  }
}

// Near the tip h/D is held at 1; tension takes 0.75 of the compression value
// at both ends; a closed tip has the full area ratio.
TEST(UcptMethod, SandFrictionNearTheTipAndInTension) {
  const double tan29 = std::tan(29.0 * std::numbers::pi / 180.0);
  const double atTip = (0.022727 * 10000.0 + 3.57 * 10000.0 * std::pow(100.0, -0.33) / 1000.0) * tan29;
  auto m = SandColumn(2, 1000.0, 0.0, 10000.0, 100.0, 100.0);
  UcptSideFriction(*m);
  EXPECT_NEAR(m->SEGFRIC(1, 20), atTip, atTip * 1e-5);
  const double compression = m->SEGFRIC(1, 11);
  m->TENSION = 1;
  UcptSideFriction(*m);
  EXPECT_NEAR(m->SEGFRIC(1, 20), 0.75 * atTip, atTip * 1e-5);
  EXPECT_NEAR(m->SEGFRIC(1, 11), 0.75 * compression, compression * 1e-6);
}

// The end bearing is UCPT's own in every soil: 0.5 qc on a closed-ended or
// plugged tip, 0.12 qc on an open one, whatever another method left in the
// grid before; sand and silt are held to their user maximum, clay to its
// own.
TEST(UcptMethod, EndBearingIsItsOwnInSandSiltAndClay) {
  struct Case {
    double endId;
    int plug;
    double stype, qmax, expected;
  } cases[] = {
      {0.0, 0, 1.0, kNoLimit, 0.5 * 10000.0},
      {900.0, 0, 1.0, kNoLimit, 0.12 * 10000.0},
      {900.0, 2, 1.0, kNoLimit, 0.12 * 10000.0},
      {900.0, 1, 1.0, kNoLimit, 0.5 * 10000.0},
      {900.0, 0, 3.0, kNoLimit, 0.12 * 10000.0},
      {0.0, 0, 2.0, kNoLimit, 0.5 * 10000.0},
      {0.0, 0, 1.0, 3000.0, 3000.0},
      {0.0, 0, 2.0, 3000.0, 3000.0},
  };
  for (const Case& c : cases) {
    auto m = SandColumn(2, 1000.0, c.endId, 10000.0, 100.0, 110.0);
    m->PLUG = c.plug;
    m->STYPE(5) = c.stype;
    m->QMAX(5) = c.qmax;
    // The UWA end bearing runs first and leaves its values in the grid.
    m->MODE = MethodId::Uwa;
    EndBearingByMode(*m);
    m->MODE = MethodId::Ucpt;
    EndBearingByMode(*m);
    for (int k = 1; k <= 2; ++k)
      EXPECT_NEAR(m->SEGQB(k, 5), c.expected, 1e-3) << c.endId << " " << c.plug << " " << c.stype;
  }
}

// No cone resistance and no stress: friction and end bearing are 0.
TEST(UcptMethod, ZeroConeResistanceGivesZero) {
  for (int plug : {0, 2}) {
    auto m = SandColumn(2, 1200.0, 1100.0, 0.0, 0.0, 0.0);
    m->PLUG = plug;
    m->MODE = MethodId::Ucpt;
    UcptSideFriction(*m);
    EndBearingByMode(*m);
    for (int k = 1; k <= 2; ++k) {
      EXPECT_EQ(m->SEGFRIC(k, 1), 0.0);
      EXPECT_EQ(m->SEGQB(k, 1), 0.0);
    }
  }
}

}  // namespace
}  // namespace velko::test
