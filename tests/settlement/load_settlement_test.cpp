#include "settlement/load_settlement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "output/settlement_writers.h"
#include "run/settlement_sections.h"
#include "settlement/settlement_fixture.h"

namespace velko {
namespace {

using settlement_test::Lines;
using settlement_test::Numbers;
using settlement_test::SetSoil;
using settlement_test::SettlementRun;
using settlement_test::SetUniformRows;

// English pipe pile, OD 12 in, embedded 10 ft in sand (Z PEAK 0.1 in), one
// pile-length row per foot with uniform unit friction and end bearing.
void EnglishPile(AnalysisModel& m, double frowcapKsf, double tipKips) {
  m.UNITS = 1;
  m.LTMETHOD = 4;
  m.OD = 12.0;
  m.TL = 10.0;
  m.EMOD = 1e12;
  m.XAREA = 100.0;
  m.NPRINT = 1;
  SetSoil(m, {{0, 1, 30, 0.1, 0.9}, {20, 1, 30, 0.1, 0.9}});
  SetUniformRows(m, 11, 1.0, frowcapKsf, tipKips);
}

// SI pile embedded TL m in the given soil, API RP-2A load transfers; the
// test sets its rows.
void SiPile(AnalysisModel& m, double tl, std::initializer_list<settlement_test::SoilRow> soil) {
  m.UNITS = 2;
  m.LTMETHOD = 4;
  m.TL = tl;
  SetSoil(m, soil);
}

void UserTipMovements(AnalysisModel& m, std::initializer_list<double> moves) {
  m.TIPMOVEOPT = 1;
  m.NTIPMOVE = 0;
  for (double w : moves) m.TIPMOVE(++m.NTIPMOVE) = w;
}

TEST(LoadSettlement, StiffPileAtLargeMovementCarriesSidePlusTipCapacity) {
  SettlementRun r;
  EnglishPile(r.m, 1.0, 50.0);
  UserTipMovements(r.m, {2.0});  // beyond 0.1 D at the tip and every Z PEAK
  LoadSettlementAnalysis(r.m);
  const double tmaxPsi = 1000.0 / 144.0;
  const double side = tmaxPsi * 3.1416 * 12.0 * 120.0;
  const SettlementResults& res = r.m.SETTLEMENT;
  ASSERT_EQ(res.nPoints, 1);
  EXPECT_NEAR(res.point(1).headLoad, side + 50000.0, 1e-5 * (side + 50000.0));
  EXPECT_NEAR(res.point(1).tipLoad, 50000.0, 1e-6);
  EXPECT_NEAR(res.point(1).headMovement, 2.0, 1e-6);
  EXPECT_EQ(res.point(1).tipMovement, 2.0);
}

TEST(LoadSettlement, TipLoadOnlyCompressesElasticallyOverWholeLength) {
  // SI, zero friction, 10 m embedded plus 2 m stick-up.
  SettlementRun r;
  AnalysisModel& m = r.m;
  SiPile(m, 10.0, {{0, 1, 30, 0.005, 0.9}, {20, 1, 30, 0.005, 0.9}});
  m.OD = 600.0;
  m.ID = 500.0;
  m.PSL = 2.0;
  m.EMOD = 2e8;
  m.XAREA = 0.0;  // area from the diameters, in metres after the conversion
  m.NPRINT = 1;
  SetUniformRows(m, 11, 1.0, 0.0, 1000.0);
  UserTipMovements(m, {0.0, 0.06, 0.003});
  LoadSettlementAnalysis(m);

  EXPECT_EQ(m.OD, 600.0);  // converted for the solve only
  EXPECT_EQ(m.ID, 500.0);
  const double ae = 2e8 * 0.7854 * (0.36 - 0.25);
  const double q3 = 1000.0 * (0.25 + (0.005 - 0.002) / (0.013 - 0.002) * 0.25);  // w = 0.005 D
  const struct {
    double tipLoad, topMove;
  } expected[] = {{0.0, 0.0}, {1000.0, 0.06 + 1000.0 * 12.0 / ae}, {q3, 0.003 + q3 * 12.0 / ae}};
  ASSERT_EQ(m.SETTLEMENT.nPoints, 3);
  for (int n = 1; n <= 3; ++n) {
    const auto& e = expected[n - 1];
    const LoadSettlementPoint& p = m.SETTLEMENT.point(n);
    EXPECT_NEAR(p.tipLoad, e.tipLoad, 1e-6 * 1000) << n;
    EXPECT_NEAR(p.headLoad, e.tipLoad, 1e-6 * 1000) << n;
    EXPECT_NEAR(p.headMovement, e.topMove, 1e-9) << n;
  }
}

TEST(LoadSettlement, PartlyMobilisedIncrementSolvesMidpointMovement) {
  // One increment on the linear start of the curve, t = k z (z <= 0.16 Z PEAK),
  // with no tip load. The midpoint moves z = u + (dQ/4) (dl/2) / AE with
  // dQ = k z pi D dl; AE is chosen so that (k pi D dl / 4)(dl / 2) / AE = 1/2,
  // giving z = 2u.
  SettlementRun r;
  AnalysisModel& m = r.m;
  EnglishPile(m, 1.0, 0.0);
  SetUniformRows(m, 1, 10.0, 1.0, 0.0);
  m.SOIL(1, kLZPEAK) = 10.0;
  m.SOIL(2, kLZPEAK) = 10.0;
  const double dl = 120.0;
  const double k = 0.3 * (1000.0 / 144.0) / (0.16 * 10.0);
  const double stiffness = k * 3.1416 * 12.0 * dl;  // dQ per unit z
  m.XAREA = 1.0;
  m.EMOD = stiffness / 4.0 * (dl / 2.0) / 0.5;
  const double u = 0.5;
  UserTipMovements(m, {u});
  LoadSettlementAnalysis(m);
  const double dq = stiffness * 2.0 * u;
  EXPECT_NEAR(m.SETTLEMENT.point(1).headLoad, dq, 1e-3 * dq);
  EXPECT_NEAR(m.SETTLEMENT.point(1).headMovement, u + dq / 2.0 * dl / m.EMOD, 1e-3);
}

TEST(LoadSettlement, TaperedPileNarrowsBelowStraightLength) {
  // Whole pile tapered (ST = 0): the mean diameter over the length is
  // OD - tan(taper) x L, so the side load at full mobilisation follows.
  SettlementRun r;
  EnglishPile(r.m, 1.0, 0.0);
  r.m.TAPER = 1.0;
  UserTipMovements(r.m, {2.0});
  LoadSettlementAnalysis(r.m);
  const double meanD = 12.0 - std::tan(1.0 * 0.01745) * 120.0;
  EXPECT_NEAR(r.m.SETTLEMENT.point(1).headLoad, 1000.0 / 144.0 * 3.1416 * meanD * 120.0, 0.05);
}

TEST(LoadSettlement, ZeroFrictionLengthCarriesConstantLoad) {
  SettlementRun r;
  EnglishPile(r.m, 1.0, 50.0);
  r.m.ZFL = 4.0;  // increments 8..11 (midpoints 38.2 in and less from the head)
  r.m.EMOD = 3e7;
  UserTipMovements(r.m, {0.5});
  LoadSettlementAnalysis(r.m);
  const LoadDistribution& dist = r.m.SETTLEMENT.distribution(1);
  ASSERT_EQ(dist.count, 11);
  double lowerLoad = r.m.SETTLEMENT.point(1).tipLoad;
  double lowerMove = 0.5;
  for (int i = 1; i <= 11; ++i) {
    const IncrementResult& inc = dist.increment(i);
    const double s = 120.0 - (i - 0.5) * 120.0 / 11;
    EXPECT_NEAR(inc.distance, s, 1e-9) << i;
    if (s < 48.0)
      EXPECT_EQ(inc.upperLoad, lowerLoad) << i;
    else
      EXPECT_GT(inc.upperLoad, lowerLoad) << i;
    EXPECT_GT(inc.upperMovement, lowerMove) << i;
    lowerLoad = inc.upperLoad;
    lowerMove = inc.upperMovement;
  }
}

TEST(LoadSettlement, CursorLookupMatchesLinearScan) {
  SettlementRun r;
  AnalysisModel& m = r.m;
  EnglishPile(m, 1.0, 0.0);
  m.PSL = 3.0;
  m.BATTER = 0.2;
  SetUniformRows(m, 21, 0.5, 1.0, 0.0);
  SolverNodes(m);
  ASSERT_EQ(m.NNODES, 21);
  std::vector<double> depths;
  for (double v = 160.0; v > -5.0; v -= 1.37) depths.push_back(v);  // up the pile
  for (int k = m.NNODES; k >= 1; --k) depths.push_back(m.NODE(k).depth);
  for (double v : {50.0, 3.0, 150.0, 36.0, 37.0, 200.0, -1.0, 90.0}) depths.push_back(v);  // jumps
  NodeCursor cursor(m);
  for (double v : depths) {
    const NodeSpan a = cursor.Locate(v);
    const NodeSpan b = ScanSolverNodes(m, v);
    EXPECT_EQ(a.lower, b.lower) << v;
    EXPECT_EQ(a.upper, b.upper) << v;
    EXPECT_DOUBLE_EQ(a.frac, b.frac) << v;
    EXPECT_DOUBLE_EQ(TransferAt(m, a, 0.05), TransferAt(m, b, 0.05)) << v;
  }
  // Above the first node (in the stick-up) nothing is transferred.
  EXPECT_EQ(ScanSolverNodes(m, m.NODE(1).depth - 0.1).lower, 0);
}

TEST(LoadSettlement, SolverNodeOnLayerBoundaryBelongsToLayerAbove) {
  // SI, 0.5 m embedded with rows 0.1 m apart: node 4 lies on 0.3 m, the
  // boundary of sand over clay.
  SettlementRun r;
  AnalysisModel& m = r.m;
  SiPile(m, 0.5, {{0, 1, 30, 0.005, 0.9}, {0.3, 1, 34, 0.005, 0.9}, {0.3, 2, 0, 0.005, 0.5}, {2, 2, 0, 0.005, 0.5}});
  SetUniformRows(m, 6, 0.1, 10.0, 0.0);
  SolverNodes(m);
  ASSERT_EQ(m.NNODES, 6);
  const CurveNode& boundary = m.NODE(4);
  EXPECT_EQ(boundary.stype, 1.0);
  EXPECT_DOUBLE_EQ(boundary.phi, 34.0);
  EXPECT_NEAR(boundary.t[9], 10.0, 1e-9);  // sand keeps its peak: no residual drop
  EXPECT_EQ(m.NODE(5).stype, 2.0);
  EXPECT_NEAR(m.NODE(5).t[9], 5.0, 1e-9);
}

// Node depths are formed as (k - 1) L cos(batter) / (NROWS - 1). With L =
// 2.4 m and DZ = 0.2 m (13 rows), node 6 lies exactly on 1.0 m, the boundary
// of a clay with T RESIDUAL 0.2 over a clay with 0.9: at the top of the lower
// clay layer its curve drops to 0.9 of tmax. The spacing formed first,
// 5 x (2.4 / 12), would give 0.9999999999999999 and the upper layer's 0.2.
// Node 11 (2.0 m) is the same kind of depth inside the lower layer.
TEST(LoadSettlement, SolverNodeExactlyOnAClayBoundaryTakesTheLowerLayersResidual) {
  SettlementRun r;
  AnalysisModel& m = r.m;
  SiPile(m, 2.4, {{0, 2, 0, 0.006, 0.2}, {1, 2, 0, 0.006, 0.2}, {1, 2, 0, 0.006, 0.9}, {5, 2, 0, 0.006, 0.9}});
  SetUniformRows(m, 13, 0.2, 10.0, 0.0);
  SolverNodes(m);
  ASSERT_EQ(m.NNODES, 13);
  EXPECT_EQ(m.NODE(6).depth, 1.0);
  EXPECT_EQ(m.NODE(11).depth, 2.0);
  const struct {
    int node;
    double residual;
  } cases[] = {{5, 0.2}, {6, 0.9}, {7, 0.9}, {11, 0.9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.node);
    EXPECT_EQ(m.NODE(c.node).stype, 2.0);
    EXPECT_NEAR(m.NODE(c.node).t[9], c.residual * 10.0, 1e-9);
  }
}

TEST(LoadSettlement, LoadDistributionRecordsFollowPrintingIncrement) {
  const struct {
    int nprint;
    std::vector<int> increments;
  } cases[] = {{5, {1, 6, 11, 16, 21}}, {30, {1, 21}}, {10, {1, 11, 21}}};
  for (const auto& c : cases) {
    SettlementRun r;
    EnglishPile(r.m, 1.0, 50.0);
    SetUniformRows(r.m, 21, 0.5, 1.0, 50.0);
    r.m.NPRINT = c.nprint;
    UserTipMovements(r.m, {0.5});
    LoadSettlementAnalysis(r.m);
    WriteLoadDistributions({r.ctx.report, r.ctx.graphic}, r.m, r.m.SETTLEMENT);
    const std::vector<std::string> lines = Lines(r.graphicText.str());
    ASSERT_EQ(lines.size(), c.increments.size() + 1) << c.nprint;
    EXPECT_EQ(Numbers(lines[0]), std::vector<double>{1});
    const double dl = 120.0 / 21;
    for (std::size_t k = 0; k < c.increments.size(); ++k) {
      const std::vector<double> rec = Numbers(lines[k + 1]);
      ASSERT_EQ(rec.size(), 3u);
      const double s = (120.0 - (c.increments[k] - 0.5) * dl) / 12.0;  // ft
      EXPECT_NEAR(rec[0], s, 0.005 * s) << "nprint " << c.nprint << " record " << k;
    }
  }
}

TEST(LoadSettlement, NonConvergingIncrementWarnsOnceAndContinues) {
  // A very soft pile on a clay curve that falls to zero past its peak: the
  // midpoint movement jumps between the rising branch and the residual.
  SettlementRun r;
  AnalysisModel& m = r.m;
  SiPile(m, 2.0, {{0, 2, 0, 0.001, 0.0}, {10, 2, 0, 0.001, 0.0}});
  m.OD = 600.0;
  m.EMOD = 1.0;
  m.XAREA = 1.0;
  m.NPRINT = 1;
  SetUniformRows(m, 2, 2.0, 100.0, 0.0);
  UserTipMovements(m, {0.0001});
  LoadSettlementAnalysis(m);
  EXPECT_FALSE(m.SETTLEMENT.distribution(1).converged);
  WriteLoadDistributions({r.ctx.report, r.ctx.graphic}, m, m.SETTLEMENT);
  const std::string report = r.reportText.str();
  std::size_t count = 0;
  for (std::size_t p = report.find("DID NOT CONVERGE"); p != std::string::npos;
       p = report.find("DID NOT CONVERGE", p + 1))
    ++count;
  EXPECT_EQ(count, 1u);
  EXPECT_NE(report.find("AT TIP MOVEMENT   0.1000E-03 M."), std::string::npos) << report;
  ASSERT_EQ(m.SETTLEMENT.nPoints, 1);
  EXPECT_TRUE(std::isfinite(m.SETTLEMENT.point(1).headLoad));
  EXPECT_TRUE(std::isfinite(m.SETTLEMENT.point(1).headMovement));
}

TEST(LoadSettlement, PileWithoutStiffnessIsNotSolved) {
  SettlementRun r;
  EnglishPile(r.m, 1.0, 50.0);
  r.m.EMOD = 0.0;
  LoadSettlementSection(r.ctx);
  EXPECT_FALSE(r.m.SETTLEMENT.stiffnessPositive);
  EXPECT_EQ(r.m.SETTLEMENT.nPoints, 0);
  EXPECT_NE(r.reportText.str().find("WARNING - AXIAL STIFFNESS AE"), std::string::npos);
  const std::vector<std::string> lines = Lines(r.graphicText.str());
  EXPECT_EQ(Numbers(lines.back()), std::vector<double>{0});  // no tip movements, no table rows
  for (const std::string& text : {r.reportText.str(), r.graphicText.str()}) {
    EXPECT_EQ(text.find("NaN"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("Inf"), std::string::npos);
  }
}

TEST(LoadSettlement, LargestGridFitsTheNodeTables) {
  SettlementRun r;
  EnglishPile(r.m, 1.0, 50.0);
  r.m.TL = 100.0;
  SetUniformRows(r.m, 501, 0.2, 1.0, 50.0);
  LoadSettlementSection(r.ctx);
  EXPECT_EQ(r.m.NNODES, 501);
  ASSERT_EQ(r.m.SETTLEMENT.nPoints, 13);
  EXPECT_EQ(r.m.SETTLEMENT.distribution(13).count, 501);
  EXPECT_GT(r.m.SETTLEMENT.point(13).headLoad, r.m.SETTLEMENT.point(12).headLoad);
}

TEST(LoadSettlement, AeTable) {
  SettlementRun r;
  AnalysisModel& m = r.m;
  m.UNITS = 1;
  m.EMOD = 1000.0;
  m.TL = 10.0;
  m.PSL = 2.0;
  m.OD = 12.0;
  m.ID = 10.0;
  // No area given: from the diameters over the whole length.
  BuildAeTable(m, PileGeometryOf(m));
  EXPECT_EQ(m.NAE, 2);
  EXPECT_NEAR(m.AEDIST(2), 144.0, 1e-12);
  EXPECT_NEAR(AeAt(m, 70.0), 1000.0 * 0.7854 * 44.0, 1e-2);
  m.TIPAREA = 0.5;  // ft2
  BuildAeTable(m, PileGeometryOf(m));
  EXPECT_NEAR(AeAt(m, 70.0), 1000.0 * 72.0, 1e-9);
  // A table along the pile: ft to in, interpolated, last value beyond its end.
  m.AREAOPT = 2;
  m.NAREA = 2;
  m.AREADIST(1) = 0.0;
  m.AREAVAL(1) = 10.0;
  m.AREADIST(2) = 5.0;
  m.AREAVAL(2) = 20.0;
  BuildAeTable(m, PileGeometryOf(m));
  EXPECT_NEAR(AeAt(m, 30.0), 15000.0, 1e-9);
  EXPECT_NEAR(AeAt(m, 100.0), 20000.0, 1e-9);
  // A table that starts below the head with a step: above the step and on it
  // the first AE holds, below it the AE of the rows below.
  m.NAREA = 3;
  m.AREADIST(1) = 5.0;
  m.AREADIST(2) = 5.0;
  m.AREAVAL(2) = 30.0;
  m.AREADIST(3) = 8.0;
  m.AREAVAL(3) = 30.0;
  BuildAeTable(m, PileGeometryOf(m));
  EXPECT_EQ(AeAt(m, 30.0), 10000.0);
  EXPECT_EQ(AeAt(m, 60.0), 10000.0);
  EXPECT_EQ(AeAt(m, 61.0), 30000.0);
}

}  // namespace
}  // namespace velko
