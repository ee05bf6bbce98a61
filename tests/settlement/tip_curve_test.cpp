#include "settlement/tip_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "settlement/settlement_fixture.h"

namespace velko {
namespace {

using settlement_test::SetSoil;
using settlement_test::SettlementRun;
using settlement_test::SetUniformRows;

// A 30 ft pile in one 50 ft layer of the given type; end bearing 100 kips.
void TipModel(AnalysisModel& m, int units, int ltmethod, int tipType, double phi) {
  m.UNITS = units;
  m.LTMETHOD = ltmethod;
  m.OD = units == 1 ? 24.0 : 0.6;
  m.TL = 30;
  SetSoil(m, {{0, tipType, phi}, {50, tipType, phi}});
  SetUniformRows(m, 31, 1.0, 0.0, 100.0);
}

TEST(TipCurve, GeneralCurveScalesWithDiameterAndEndBearing) {
  SettlementRun r;
  TipModel(r.m, 1, 4, 1, 30);
  const QwCurve qw = BuildTipCurve(r.m, r.m.OD);
  const double wOverD[] = {0, 0.0005, 0.001, 0.002, 0.013, 0.042, 0.073, 0.1, 0.15, 0.2};
  const double qOverQmax[] = {0, 0.0625, 0.125, 0.25, 0.5, 0.75, 0.9, 1.0, 1.0, 1.0};
  for (int j = 0; j < kCurvePoints; ++j) {
    EXPECT_NEAR(qw.w[j], wOverD[j] * 24.0, 1e-6) << j;
    EXPECT_NEAR(qw.q[j], qOverQmax[j] * 100000.0, 1e-2) << j;  // lb
  }
}

TEST(TipCurve, UsaceBranches) {
  {  // sand, phi 30, wc 1.2 in: Q = Qmax (w / wc)^0.5 with no cap.
    SettlementRun r;
    TipModel(r.m, 1, 2, 1, 30);
    r.m.ZC(r.m.NSUB) = 1.2;
    const QwCurve qw = BuildTipCurve(r.m, r.m.OD);
    EXPECT_NEAR(qw.w[9], 2.0, 1e-12);
    EXPECT_NEAR(qw.q[9] / 100000.0, std::sqrt(2.0 / 1.2), 1e-6);
    EXPECT_NEAR(qw.q[9] / 100000.0, 1.29, 0.005);
    EXPECT_NEAR(qw.q[5], 100000.0 * std::sqrt(0.1 / 1.2), 1e-1);
    EXPECT_EQ(qw.q[0], 0.0);
  }
  {  // silt, phi 40, no critical movement given: wc = 0.05 D, exponent 0.25.
    SettlementRun r;
    TipModel(r.m, 1, 2, 3, 40);
    const QwCurve qw = BuildTipCurve(r.m, r.m.OD);
    EXPECT_NEAR(qw.q[8] / 100000.0, std::pow(1.0 / 1.2, 0.25), 1e-6);
  }
  {  // clay in SI: half the capacity at w = 0.01 D, full at 0.04 D and beyond.
    SettlementRun r;
    TipModel(r.m, 2, 2, 2, 0);
    const QwCurve qw = BuildTipCurve(r.m, r.m.OD);
    EXPECT_NEAR(qw.w[9], 0.0508, 1e-6);
    const double d = 0.6;  // m
    for (int j = 1; j < kCurvePoints; ++j)
      EXPECT_NEAR(qw.q[j], std::min(100.0, 50.0 * std::sqrt(qw.w[j] / (0.01 * d))), 1e-4) << j;
    EXPECT_NEAR(qw.q[9], 100.0, 1e-9);
  }
}

// A pile battered 20 degrees, 24.5 m along the pile, whose tip lies at
// 24.5 cos 20 = 23.02 m. The friction angle of the exponent is read at that
// vertical depth: in sand with phi from 30 at 0 m to 40 at 30 m it is 37.67
// (exponent 0.333), where the embedded length would give 38.17 (0.25). The
// soil type stays the one at the embedded length: with clay from 24 m down
// the tip curve is the clay one although the vertical tip is in sand.
TEST(TipCurve, BatteredPileReadsTheTipAngleAtTheVerticalTipDepth) {
  auto battered = [](AnalysisModel& m) {
    m.UNITS = 2;
    m.LTMETHOD = 2;
    m.OD = 0.61;
    m.TL = 24.5;
    m.BATTER = 20.0 * kBatterRadiansPerDegree;
    SetUniformRows(m, 50, 0.5, 0.0, 1000.0);
  };
  {
    SettlementRun r;
    battered(r.m);
    SetSoil(r.m, {{0, 1, 30}, {30, 1, 40}});
    const QwCurve qw = BuildTipCurve(r.m, r.m.OD);
    const double wc = 0.05 * 0.61;  // no critical movement given
    for (int j = 1; j < kCurvePoints; ++j) EXPECT_NEAR(qw.q[j], 1000.0 * std::pow(qw.w[j] / wc, 0.333), 1e-3) << j;
    EXPECT_NEAR(qw.q[1], 43.81, 0.01);    // (0.0001 in / 1.2 in)^0.333 of 1000 kN
    EXPECT_NEAR(qw.q[9], 1185.17, 0.01);  // (2 in / 1.2 in)^0.333
  }
  {
    SettlementRun r;
    battered(r.m);
    SetSoil(r.m, {{0, 1, 30}, {24, 1, 38}, {24, 2, 0}, {30, 2, 0}});
    const QwCurve qw = BuildTipCurve(r.m, r.m.OD);
    for (int j = 1; j < kCurvePoints; ++j)
      EXPECT_NEAR(qw.q[j], std::min(1000.0, 500.0 * std::sqrt(qw.w[j] / (0.01 * 0.61))), 1e-4) << j;
  }
}

TEST(TipCurve, NegativeCapacityFactorsAndReducedBearing) {
  {
    SettlementRun r;
    TipModel(r.m, 2, 4, 1, 30);
    r.m.TIPSEL(31) = -40.0;
    const QwCurve qw = BuildTipCurve(r.m, r.m.OD);
    for (int j = 0; j < kCurvePoints; ++j) EXPECT_EQ(qw.q[j], -40.0) << j;
  }
  {
    SettlementRun r;
    TipModel(r.m, 2, 4, 1, 30);
    r.m.REDUCED = 1;
    r.m.LRFDB(r.m.RowSeg(31)) = 0.5;
    r.m.QWOPT = 1;
    r.m.QFACTOR = 2.0;
    r.m.WFACTOR = 3.0;
    const QwCurve qw = BuildTipCurve(r.m, r.m.OD);
    EXPECT_NEAR(qw.q[9], 100.0 * 0.5 * 2.0, 1e-9);
    EXPECT_NEAR(qw.w[9], 0.2 * 0.6 * 3.0, 1e-6);
  }
}

TEST(TipCurve, TipLoadReading) {
  QwCurve qw;
  qw.w = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  qw.q = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  EXPECT_EQ(TipLoadAt(qw, 0.0), 0.0);
  EXPECT_NEAR(TipLoadAt(qw, 2.5), 25.0, 1e-12);
  EXPECT_EQ(TipLoadAt(qw, 4.0), 40.0);
  EXPECT_EQ(TipLoadAt(qw, 50.0), 90.0);
  QwCurve flat;  // zero diameter: every movement 0
  flat.q.fill(7.0);
  EXPECT_EQ(TipLoadAt(flat, 0.0), 7.0);
  EXPECT_EQ(TipLoadAt(flat, 1.0), 7.0);
}

}  // namespace
}  // namespace velko
