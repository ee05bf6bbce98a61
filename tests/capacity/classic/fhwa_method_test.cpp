// The FHWA method on small hand-built grids: the displaced volume, the sand
// friction, the chart case and penetration ratio of cohesive segments, the
// integration along the pile and the sand end bearing.
#include "capacity/classic/fhwa_method.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "capacity/capacity_fixture.h"
#include "capacity/end_bearing.h"
#include "core/single_literal.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// A pile as the input reader leaves it: without an enhanced end section the
// end section is the whole pile with the pile's own inside diameter.
void SetPile(AnalysisModel& m, double od, double id, double tl) {
  m.OD = od;
  m.ID = id;
  m.TL = tl;
  m.ENDLEN = tl - 1e-7;
  m.ENDID = id;
  m.PILETYPE = 1;
}

struct VolumeCase {
  const char* what;
  int units;
  double od, id, tipArea;
  int pileType, plugState;
  double taper, st, zbot;
  double volume, omega;
};

TEST(FhwaMethodTest, DisplacedVolume) {
  const VolumeCase cases[] = {
      {"closed 12 in pipe", 1, 12, 0, 0, 1, 1, 0, 0, 1, 0.7854, 0},
      {"plugged 12 x 11 in pipe", 1, 12, 11, 0, 1, 1, 0, 0, 1, 0.7853975, 0},
      {"unplugged pipe: the annulus", 1, 12, 11, 0, 1, 2, 0, 0, 1, 0.1254454, 0},
      {"unplugged: annulus replaces a tip area", 1, 12, 11, 0.5, 1, 2, 0, 0, 1, 0.1254454, 0},
      {"no plug state: the tip area", 1, 12, 11, 0.5, 1, 0, 0, 0, 1, 0.5, 0},
      {"SI unplugged: the tip area stays", 2, 300, 280, 0.05, 1, 2, 0, 0, 1, 0.5382131, 0},
      {"SI plugged", 2, 300, 280, 0.05, 1, 1, 0, 0, 1, 0.7608827, 0},
      {"H-pile with a tip area", 1, 12, 0, 0.1, 6, 1, 0, 0, 1, 0.1, 0},
      {"tapered, bottom below ST", 1, 12, 0, 0, 1, 1, 1, 10, 20, 0.3328160, 1},
      {"tapered, bottom at ST", 1, 12, 0, 0, 1, 1, 1, 10, 10, 0.7853975, 0},
      {"SI tapered, bottom below ST", 2, 300, 0, 0, 1, 1, 1, 3, 6, 0.3224267, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = MakeGridModel(1, 1.0, 2, c.units);
    SetPile(*m, c.od, c.id, 30.0);
    m->TIPAREA = c.tipArea;
    m->PILETYPE = c.pileType;
    m->PLUGSTATE(1, MethodId::Fhwa) = static_cast<PlugDecision>(c.plugState);
    m->TAPER = c.taper;
    m->ST = c.st;
    m->ZBOT(1) = c.zbot;
    const FhwaDisplacement d = FhwaDisplacedVolume(*m, 1);
    EXPECT_NEAR(d.volume, c.volume, 2e-7);
    EXPECT_EQ(d.omega, c.omega);
  }
}

TEST(FhwaMethodTest, KdeltaBetweenTheFrictionAngleCharts) {
  // V = 1, omega = 0: K25 0.85, K30 1.15, K35 1.75, K40 3.0.
  const double cases[][2] = {{20, 0.85}, {25, 0.85}, {27.5, 1.0}, {32, 1.39}, {37.5, 2.375}, {40, 3.0}, {45, 3.0}};
  for (const auto& c : cases) EXPECT_NEAR(FhwaKdelta(c[0], 0.0, 1.0), c[1], 1e-6) << "phi " << c[0];
}

// Closed 12 in pipe with a taper, phi 30. Straight part: V = 0.7853975 x 1 ft2,
// delta/phi 0.5873780, C_F 0.8117957, K30 1.0784658, sin(17.62134 deg)
// 0.3027248: 0.2650337 per ksf of stress. Tapered part (bottom 20 ft, ST 10
// ft): V 0.332816, delta/phi 0.3643149, C_F
// 0.6703732, K30 at omega 1 = 5.36, sin(delta + 1)/cos(1) 0.2067385:
// 0.7428527 per ksf.
TEST(FhwaMethodTest, SandFrictionAndPlugFriction) {
  auto m = MakeGridModel(3, 10.0, 2);
  SetPile(*m, 12, 0, 10.0);
  m->TAPER = 1.0;
  m->ST = 10.0;
  m->NLAYER = 2;
  m->LDEPTH(2) = 30.0;
  for (int i = 1; i <= 3; ++i) {
    m->STYPE(i) = 1.0;
    m->PHI(i) = 30.0;
  }
  SetPair(m->SEGSIGV, 1, 1.0, 2.0);  // straight part
  SetPair(m->SEGSIGV, 2, 1.0, 1.0);  // tapered part
  SetPair(m->SEGSIGV, 3, 0.0, 0.0);  // no stress, no friction
  FhwaMethod(*m);
  EXPECT_EQ(m->MODE, MethodId::Fhwa);
  const double expected[3][2] = {{0.2650337, 0.5300675}, {0.7428527, 0.7428527}, {0.0, 0.0}};
  for (int i = 1; i <= 3; ++i) {
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE(testing::Message() << "segment " << i << " end " << k);
      EXPECT_NEAR(FhwaStateOf(*m).FRIC(k, i), expected[i - 1][k - 1], 1e-6);
      EXPECT_EQ(m->PLUGFRIC(MethodId::Fhwa)(k, i), FhwaStateOf(*m).FRIC(k, i));
    }
  }
}

// A column of segments 1 ft thick under a 12 in pile 5 ft long in one
// stretch of soil rows (0 to 100 ft): J = 5, so every case reads its J <= 10
// row. alpha at su 1 ksf: case 1 1.0, case 2 0.398, case 3 0.923, case 4
// (light) 0.8; at su 0.5: case 1 1.0, case 2 0.519, case 3 0.984.
struct CaseSequence {
  const char* what;
  int units;
  std::vector<double> stype, su, zccase;
  std::vector<double> alpha;  // per segment; 0 for sand
};

TEST(FhwaMethodTest, ChartCaseSequence) {
  const CaseSequence cases[] = {
      {"below sand: case 1, kept down the run",
       1,
       {1, 2, 2, 1, 3, 2},
       {0, 1, 1, 0, 0.5, 1},
       {0, 0, 0, 0, 0, 0},
       {0, 1.0, 1.0, 0, 1.0, 1.0}},
      {"top of the grid, su below 0.8: case 2, kept after su rises",
       1,
       {2, 2, 1, 2},
       {0.5, 1, 0, 1},
       {0, 0, 0, 0},
       {0.519, 0.398, 0, 1.0}},
      {"ZCCASE 2.7 selects case 2, kept below; 4 selects case 4; 7 reads case 3",
       1,
       {2, 2, 2, 2, 2, 2},
       {1, 1, 1, 1, 1, 1},
       {0, 2.7, 0, 4, 7, 0},
       {0.923, 0.398, 0.398, 0.8, 0.923, 0.923}},
      {"two segments: no case chosen, case 3", 1, {2, 2}, {0.5, 0.5}, {0, 0}, {0.984, 0.984}},
      // 30 kPa = 0.6265664 ksf: case 2, 0.519 - 0.121 x 0.2531328 = 0.4883709.
      {"SI strength below 0.8 ksf: case 2", 2, {2, 2, 2}, {30, 30, 30}, {0, 0, 0}, {0.4883709, 0.4883709, 0.4883709}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.stype.size());
    const bool english = c.units == 1;
    const double dz = english ? 1.0 : 0.5;
    auto m = MakeGridModel(n, dz, 6, c.units);
    SetPile(*m, english ? 12.0 : 304.8, 0.0, english ? 5.0 : 1.5);
    m->NLAYER = 2;
    m->LDEPTH(2) = 100.0;
    for (int i = 1; i <= n; ++i) {
      m->STYPE(i) = c.stype[i - 1];
      m->SU(i) = c.su[i - 1];
      m->SU2(i) = 0.5 * c.su[i - 1];
      m->ZCCASE(i) = c.zccase[i - 1];
      m->PHI(i) = 30.0;
    }
    FhwaMethod(*m);
    for (int i = 1; i <= n; ++i) {
      if (c.stype[i - 1] == 1.0) continue;
      SCOPED_TRACE(testing::Message() << "segment " << i);
      EXPECT_NEAR(FhwaStateOf(*m).FRIC(1, i), c.alpha[i - 1] * c.su[i - 1], 1e-5);
      EXPECT_EQ(FhwaStateOf(*m).FRIC(2, i), FhwaStateOf(*m).FRIC(1, i));
      EXPECT_NEAR(m->PLUGFRIC(MethodId::Fhwa)(1, i), c.alpha[i - 1] * 0.5 * c.su[i - 1], 1e-5);
    }
    EXPECT_NEAR(FhwaStateOf(*m).ALPHA, c.alpha[static_cast<std::size_t>(n - 1)], 1e-5);
  }
}

// Case 3 at su 2 ksf reads alpha = 0.688 + 0.212 (J - 10) / 30 for J in 10..40,
// so the penetration ratio of each segment shows in its friction.
struct PenetrationCase {
  const char* what;
  std::vector<double> rows;
  double soilDepth, tl, dz, taper;
  std::vector<double> j;  // expected per segment
};

TEST(FhwaMethodTest, PenetrationRatioAndAccumulator) {
  const PenetrationCase cases[] = {
      // Rows 0, 10, 20, 60: the segments ending at 10 and 20 close their
      // stretch and add it to the accumulator (10, then 20).
      {"stretches", {0, 10, 20, 60}, 60, 40, 5, 0, {10, 10, 20, 20, 40, 40, 40, 40}},
      // Below the deepest row: the deepest stretch (0 to 10), J = (10 + 10) / 1.
      {"below the deepest row", {0, 10}, 15, 15, 5, 0, {10, 10, 20}},
      // One soil row: the stretch reaches the bottom of the profile.
      {"single row", {0}, 30, 25, 5, 0, {25, 25, 25, 25, 25}},
      // Taper 1 deg from the head: D(10) = 0.6509646 ft. First segment: mean
      // of D(0) and D(10), J = 10 / 0.8254823; second (at the stretch
      // bottom): J = 10 / D(10).
      {"tapered", {0, 10, 60}, 60, 10, 5, 1, {12.11413, 15.36182}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.j.size());
    auto m = MakeGridModel(n, c.dz, n + 1);
    SetPile(*m, 12, 0, c.tl);
    m->TAPER = c.taper;
    m->NLAYER = static_cast<int>(c.rows.size());
    for (int p = 1; p <= m->NLAYER; ++p) m->LDEPTH(p) = c.rows[static_cast<std::size_t>(p - 1)];
    m->SOILDEPTH = c.soilDepth;
    for (int i = 1; i <= n; ++i) {
      m->SU(i) = 2.0;
      m->ZCCASE(i) = 3.0;
    }
    FhwaMethod(*m);
    for (int i = 1; i <= n; ++i) {
      const double j = std::clamp(c.j[static_cast<std::size_t>(i - 1)], 10.0, 40.0);
      EXPECT_NEAR(FhwaStateOf(*m).FRIC(1, i), 2.0 * (0.688 + 0.212 * (j - 10.0) / 30.0), 1e-5) << "segment " << i;
    }
  }
}

// Clay of alpha 1 (case 1, J 3), su 1, 2, 3, 3 ksf in segments 1 ft thick,
// 12 in pile: half perimeter P = 1.5707951 ft. Tension factor 0.5, FMAX 0.3
// and 0.8 at rows 2 and 3, LRFDF 0.5 at row 4.
//   row 1: 1.0 (never factored);  row 2: 0.5, increment (1.0 + 0.5) P, cut to 0.3;
//   row 3: 1.0, increment (0.3 + 1.0) P capped at (0.3 + 0.8) P, cut to 0.8;
//   row 4: 1.5, increment (0.8 + 1.5) P, factored by 0.5.
TEST(FhwaMethodTest, IntegrationCapsInPlaceAndFillsTheLoadTransferColumn) {
  const double p = 12.0 * Single(0.13089959f);
  for (int reduced : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "REDUCED " << reduced);
    auto m = MakeGridModel(4, 1.0, 4);
    SetPile(*m, 12, 0, 3.0);
    m->NLAYER = 2;
    m->LDEPTH(2) = 100.0;
    const double su[] = {1, 2, 3, 3};
    for (int i = 1; i <= 4; ++i) {
      m->SU(i) = su[i - 1];
      m->ZCCASE(i) = 1.0;
    }
    m->TENSION = 1;
    m->TENSIONFACTOR = 0.5;
    m->FMAX(2) = 0.3;
    m->FMAX(3) = 0.8;
    m->LRFDF(4) = 0.5;
    m->REDUCED = reduced;
    for (int j = 1; j <= 4; ++j) m->CUMFRIC(MethodId::Fhwa)(j) = -7.0;
    FhwaMethod(*m);

    const double frow[] = {1.0, 0.3, 0.8, 1.5};
    const double inc[] = {0.0, 1.5 * p, 1.1 * p, 2.3 * p};
    const double skin[] = {0.0, 1.5 * p, 2.6 * p, 4.9 * p};
    const double skinf[] = {0.0, 1.5 * p, 2.6 * p, 3.75 * p};
    for (int j = 1; j <= 4; ++j) {
      SCOPED_TRACE(testing::Message() << "row " << j);
      EXPECT_NEAR(FhwaStateOf(*m).FROW(j), frow[j - 1], 1e-12);
      EXPECT_NEAR(FhwaStateOf(*m).INC(j), inc[j - 1], 1e-9);
      EXPECT_NEAR(FhwaStateOf(*m).SKIN(j), skinf[j - 1], 1e-9);
      EXPECT_NEAR(m->SKINF(j), skinf[j - 1], 1e-9);
      if (j == 1) continue;
      const double column = reduced == 0 ? skin[j - 1] : reduced == 1 ? skinf[j - 1] : -7.0;
      EXPECT_NEAR(m->CUMFRIC(MethodId::Fhwa)(j), column, 1e-9);
    }
    EXPECT_NEAR(FhwaStateOf(*m).INCMAX(3), 1.1 * p, 1e-9);
    EXPECT_EQ(FhwaStateOf(*m).FMAXROW(2), 0.3);
  }
}

// Taper of 1 deg below ST = 1 ft: the half perimeter of the increment ending
// at row 3 (depth 2 ft) uses D = 1 - 2 tan(1 deg) = 0.9650965 ft. Rows inside
// the zero friction length (0.5 ft) carry no friction.
TEST(FhwaMethodTest, TaperedPerimeterAndZeroFrictionLength) {
  auto m = MakeGridModel(3, 1.0, 3);
  SetPile(*m, 12, 0, 2.0);
  m->TAPER = 1.0;
  m->ST = 1.0;
  m->ZFL = 0.5;
  m->NLAYER = 2;
  m->LDEPTH(2) = 100.0;
  for (int i = 1; i <= 3; ++i) {
    m->SU(i) = 1.0;
    m->ZCCASE(i) = 1.0;
  }
  FhwaMethod(*m);
  const double halfPi = Single(1.5707951f);
  EXPECT_EQ(FhwaStateOf(*m).FROW(1), 0.0);
  EXPECT_NEAR(FhwaStateOf(*m).INC(2), 1.0 * halfPi, 1e-9);
  EXPECT_NEAR(FhwaStateOf(*m).INC(3), 2.0 * 0.96509646 * halfPi, 1e-7);
  EXPECT_NEAR(FhwaStateOf(*m).SKIN(3), (1.0 + 2.0 * 0.96509646) * halfPi, 1e-7);
}

TEST(FhwaMethodTest, SingleRowWritesOnlyZeros) {
  auto m = MakeGridModel(2, 1.0, 1);
  SetPile(*m, 12, 0, 0.5);
  m->NLAYER = 2;
  m->LDEPTH(2) = 10.0;
  m->SU(1) = 1.0;
  m->SU(2) = 1.0;
  m->CUMFRIC(MethodId::Fhwa)(1) = -7.0;
  m->CUMFRIC(MethodId::Fhwa)(2) = -7.0;
  FhwaMethod(*m);
  EXPECT_EQ(FhwaStateOf(*m).SKIN(1), 0.0);
  EXPECT_EQ(FhwaStateOf(*m).INC(1), 0.0);
  EXPECT_EQ(FhwaStateOf(*m).INCMAX(1), 0.0);
  EXPECT_EQ(m->CUMFRIC(MethodId::Fhwa)(2), -7.0);
}

struct BearingCase {
  const char* what;
  int units;
  double phi, tl, od, qmax, sigTop, sigBottom;
  double qbTop, qbBottom;
};

TEST(FhwaMethodTest, SandEndBearing) {
  const BearingCase cases[] = {
      // R = 30, alpha_t 0.67, N'q 64: NQ 42.88; 4 ksf capped at 3.1328 ksf
      // gives 134.34, limited by 2 x 53.8 = 107.6 ksf.
      {"example", 1, 35, 60, 24, kNoLimit, 4, 4, 107.6, 107.6},
      {"below the limits", 1, 35, 60, 24, kNoLimit, 1, 2, 42.88, 85.76},
      {"user limit", 1, 35, 60, 24, 50, 1, 4, 42.88, 50},
      // R = 10: alpha_t 0.58, N'q 30: 17.4; limit 2 x 6.66 = 13.32.
      {"short pile", 1, 30, 10, 12, kNoLimit, 0.5, 2, 8.7, 13.32},
      // SI: R = 30; 200 kPa capped at 150: 6432, limit 95.76 x 53.8.
      {"SI", 2, 35, 18, 600, kNoLimit, 100, 200, 4288.0, 5151.888},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = MakeGridModel(1, 1.0, 2, c.units);
    SetPile(*m, c.od, 0, c.tl);
    m->STYPE(1) = 1.0;
    m->PHI(1) = c.phi;
    m->QMAX(1) = c.qmax;
    SetPair(m->SEGSIGV, 1, c.sigTop, c.sigBottom);
    FhwaSandBearing(*m, 1);
    EXPECT_NEAR(m->SEGQB(1, 1), c.qbTop, 1e-4 * std::max(1.0, c.qbTop / 100.0));
    EXPECT_NEAR(m->SEGQB(2, 1), c.qbBottom, 1e-4 * std::max(1.0, c.qbBottom / 100.0));
    EXPECT_EQ(m->NQ(1), 0.0);  // the grid's N'q is left alone
  }
}

// Through the end-bearing stage: sand and silt take the FHWA branch and the
// grid keeps its own bearing factors; clay keeps 9 su.
TEST(FhwaMethodTest, EndBearingStageUsesTheBranchForSandAndSilt) {
  auto m = MakeGridModel(3, 1.0, 2);
  SetPile(*m, 24, 0, 60.0);
  m->MODE = MethodId::Fhwa;
  m->STYPE(1) = 1.0;
  m->PHI(1) = 35.0;
  m->SU(2) = 2.0;
  m->STYPE(3) = 3.0;
  m->PHI(3) = 30.0;
  m->NQ(3) = 12.0;
  for (int i = 1; i <= 3; ++i) SetPair(m->SEGSIGV, i, 1.0, 2.0);
  EndBearingByMode(*m);
  EXPECT_EQ(m->NQ(1), 0.0);  // not 42.88
  EXPECT_EQ(m->NQ(3), 12.0);
  EXPECT_NEAR(m->SEGQB(1, 1), 42.88, 1e-4);
  EXPECT_NEAR(m->SEGQB(2, 1), 85.76, 1e-4);
  EXPECT_EQ(m->SEGQB(1, 2), 18.0);
  EXPECT_EQ(m->SEGQB(2, 2), 18.0);
  // Silt, phi 30, R 30: alpha_t 0.52 x N'q 30 = 15.6; 31.2 at the bottom is
  // limited to 13.32.
  EXPECT_NEAR(m->SEGQB(1, 3), 13.32, 1e-5);
  EXPECT_NEAR(m->SEGQB(2, 3), 13.32, 1e-5);
}

}  // namespace
}  // namespace velko
