/*
 * Tests the load-settlement report section and the verification-curve section: each test builds a
 * small model into a SettlementRun, calls LoadSettlementSection or VerificationCurveSection on its
 * context, and reads the report and graphic text streams back line by line. The layout checks
 * compare fixed lines, and the number checks compare each printed value with the field of
 * m.SETTLEMENT it came from. IndexOf locates a line by its full text, and ExpectPrinted allows for
 * the rounding of four significant digits.
 */
#include "run/settlement_sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "settlement/settlement_fixture.h"

namespace velko {
namespace {

using settlement_test::Lines;
using settlement_test::Numbers;
using settlement_test::SetSoil;
using settlement_test::SettlementRun;
using settlement_test::SetUniformRows;

// English pile, 20 ft embedded with a 2 ft stick-up, sand 0-10 ft over clay
// 10-40 ft, default tip movements.
void SectionModel(AnalysisModel& m) {
  m.UNITS = 1;
  m.LTMETHOD = 4;
  // The model's stick-up shows up in SETTLEMENT as 24, so the section works in inches internally
  // while the report prints depths in feet.
  m.OD = 12.0;
  m.TL = 20.0;
  m.PSL = 2.0;
  m.EMOD = 29e6;
  m.XAREA = 10.0;
  m.NPRINT = 5;
  SetSoil(m, {{0, 1, 30, 0.12, 0.9}, {10, 1, 32, 0.12, 0.9}, {10, 2, 0, 0.12, 0.9}, {40, 2, 0, 0.12, 0.9}});
  // The 21 rows set here give each load distribution its 21 increments.
  SetUniformRows(m, 21, 1.0, 0.5, 100.0);
}

// Returns lines.size() when the text is absent, so callers must check the result against size()
// before indexing with it or next to it.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i] == text) return i;
  return lines.size();
}

TEST(SettlementSections, LoadSettlementSectionReport) {
  SettlementRun r;
  SectionModel(r.m);
  LoadSettlementSection(r.ctx);
  const std::vector<std::string> rep = Lines(r.reportText.str());

  // The title box is a row of 49 stars indented 16 blanks, above and below the two title lines.
  const std::string stars = std::string(16, ' ') + std::string(49, '*');
  const std::size_t head = IndexOf(rep, stars);
  ASSERT_LT(head + 3, rep.size());
  EXPECT_EQ(rep[head + 1], "                * COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *");
  EXPECT_EQ(rep[head + 2], "                * CURVES FOR AXIAL LOADING                      *");
  EXPECT_EQ(rep[head + 3], stars);
  EXPECT_EQ(rep[head - 1], "");
  EXPECT_EQ(rep[head - 2], "");
  // Without TENSION set, no buoyancy note is printed; TensionNoteAndSiLabels shows the note
  // appearing once TENSION is 1.
  EXPECT_EQ(r.reportText.str().find("BOUYANCY"), std::string::npos);

  // Curves from the first soil layer on, numbered from 1: 0.5 in below ground.
  const std::size_t first = IndexOf(rep, "            1         10      0.4167E-01");
  ASSERT_LT(first, rep.size());
  EXPECT_EQ(rep[first - 1], "");
  EXPECT_EQ(rep[first - 2], "           NO.      POINTS        FT.              PSI             IN.");
  // The sixth point has t 0.3472E+01 psi, which is 0.5 ksf converted as 500 / 144.
  EXPECT_EQ(rep[first + 6], "                                               0.3472E+01      0.1200E+00");
  // Each curve takes 11 lines, a header and 10 points, so the second curve's header is 11 lines
  // after the first.
  EXPECT_EQ(rep[first + 11].substr(0, 13), "            2");

  // Load versus settlement table: 13 default points, loads in kips.
  const std::size_t table = IndexOf(rep, "           KIP             IN.              KIP            IN.");
  ASSERT_LT(table, rep.size());
  EXPECT_EQ(rep[table - 1], "        TOP  LOAD     TOP MOVEMENT       TIP  LOAD      TIP MOVEMENT");
  EXPECT_NE(IndexOf(rep, "                      LOAD VERSUS SETTLEMENT CURVE"), rep.size());
  ASSERT_EQ(r.m.SETTLEMENT.nPoints, 13);
  // The 13 rows come straight after the units line and end the report, so nothing may follow the
  // table.
  ASSERT_EQ(rep.size(), table + 14);
  const std::vector<double> last = Numbers(rep.back());
  ASSERT_EQ(last.size(), 4u);
  // A relative tolerance of 0.0005 matches printing with four significant digits.
  EXPECT_NEAR(last[0], r.m.SETTLEMENT.point(13).headLoad * 0.001, 0.0005 * last[0]);
  EXPECT_NEAR(last[2], 100.0, 1e-9);
  EXPECT_NEAR(last[3], 2.0, 1e-9);
}

TEST(SettlementSections, GraphicRecordsOfTheSection) {
  SettlementRun r;
  SectionModel(r.m);
  LoadSettlementSection(r.ctx);
  const std::vector<std::string> g = Lines(r.graphicText.str());
  // Report curves: the two layers give six curves; the stick-up nodes are not counted.
  EXPECT_EQ(Numbers(g[0]), std::vector<double>{6});
  EXPECT_EQ(g[1], "            1         10      0.4167E-01");
  EXPECT_EQ(g[2], "                                              0.0000E+000      0.0000E+000");
  // Index 67 is the first tip-curve line: the count line, then six curves of 11 lines each.
  const std::size_t tip = 1 + 6 * 11;
  // The tenth and last tip point is 100 kips at 2.4 in.
  EXPECT_EQ(g[tip + 9], "        0.1000E+03         0.2400E+01");
  EXPECT_EQ(Numbers(g[tip + 10]), std::vector<double>{13});
  // Five load-distribution records per tip movement, then 13 rows.
  ASSERT_EQ(g.size(), tip + 11 + 13 * 5 + 13);
  EXPECT_EQ(Numbers(g[tip + 11]).size(), 3u);
  EXPECT_EQ(Numbers(g.back()).size(), 4u);
}

// A number as the report prints it (four significant digits) against the
// value it was printed from.
void ExpectPrinted(double printed, double value, const std::string& where) {
  // The 1e-30 term keeps the margin positive when value is zero.
  EXPECT_NEAR(printed, value, 5e-4 * std::fabs(value) + 1e-30) << where;
}

// Every number of the section comes from the results: the report curves
// (stick-up nodes left out, depths below ground in ft), the tip curve and the
// table (loads in kips), and the load-distribution records of every fifth
// increment from the tip and of the head.
TEST(SettlementSections, SectionPrintsTheResults) {
  SettlementRun r;
  SectionModel(r.m);
  LoadSettlementSection(r.ctx);
  const SettlementResults& res = r.m.SETTLEMENT;
  // The three stick-up nodes come first, so report nodes 4 to 9 are printed as curves 1 to 6.
  ASSERT_EQ(res.nStickUpNodes, 3);
  ASSERT_EQ(res.nReportNodes, 9);
  ASSERT_EQ(res.nPoints, 13);
  EXPECT_DOUBLE_EQ(res.stickUp, 24.0);

  const std::vector<std::string> rep = Lines(r.reportText.str());
  // The first curve header is two lines below the column heading, after a blank line.
  std::size_t line = IndexOf(rep, "           NO.      POINTS        FT.              PSI             IN.") + 2;
  for (int k = 4; k <= 9; ++k) {
    const CurveNode& node = res.reportNode(k);
    ASSERT_LT(line + kCurvePoints, rep.size());
    const std::vector<double> head = Numbers(rep[line++]);
    ASSERT_EQ(head.size(), 3u);
    // Numbering restarts at 1 below the stick-up, hence k - 3.
    EXPECT_EQ(head[0], k - 3);
    // The 24 in stick-up is subtracted and the result divided by 12 to get feet below ground.
    ExpectPrinted(head[2], (node.depth - 24.0) / 12.0, "depth of node " + std::to_string(k));
    for (int j = 0; j < kCurvePoints; ++j) {
      const std::vector<double> tz = Numbers(rep[line++]);
      ASSERT_EQ(tz.size(), 2u);
      const std::string where = "node " + std::to_string(k) + " point " + std::to_string(j);
      ExpectPrinted(tz[0], node.t[j], where);
      ExpectPrinted(tz[1], node.z[j], where);
    }
  }

  line = IndexOf(rep, "            KIP               IN.") + 2;
  for (int j = 0; j < kCurvePoints; ++j) {
    ASSERT_LT(line, rep.size());
    const std::vector<double> qw = Numbers(rep[line++]);
    ASSERT_EQ(qw.size(), 2u);
    ExpectPrinted(qw[0], res.tipCurve.q[j] * 0.001, "tip point " + std::to_string(j));
    ExpectPrinted(qw[1], res.tipCurve.w[j], "tip point " + std::to_string(j));
  }

  // The first row sits directly under the units line.
  line = IndexOf(rep, "           KIP             IN.              KIP            IN.") + 1;
  for (int n = 1; n <= res.nPoints; ++n) {
    ASSERT_LT(line, rep.size());
    const std::vector<double> row = Numbers(rep[line++]);
    ASSERT_EQ(row.size(), 4u);
    const LoadSettlementPoint& p = res.point(n);
    const std::string where = "point " + std::to_string(n);
    ExpectPrinted(row[0], p.headLoad * 0.001, where);
    ExpectPrinted(row[1], p.headMovement, where);
    ExpectPrinted(row[2], p.tipLoad * 0.001, where);
    ExpectPrinted(row[3], p.tipMovement, where);
  }

  const std::vector<std::string> g = Lines(r.graphicText.str());
  // Record 78 is the first distribution record: count line, 66 curve lines, 10 tip points and the
  // table's count line.
  std::size_t rec = 1 + 6 * 11 + kCurvePoints + 1;
  for (int n = 1; n <= res.nPoints; ++n) {
    const LoadDistribution& dist = res.distribution(n);
    ASSERT_EQ(dist.count, 21);
    // Of 21 increments, the records show every fifth one counted from the tip, ending at the head
    // (21).
    for (int i : {1, 6, 11, 16, 21}) {
      ASSERT_LT(rec, g.size());
      const std::vector<double> nums = Numbers(g[rec++]);
      ASSERT_EQ(nums.size(), 3u);
      const IncrementResult& inc = dist.increment(i);
      const std::string where = "point " + std::to_string(n) + " increment " + std::to_string(i);
      // Three significant digits on the graphic data file.
      EXPECT_NEAR(nums[0], inc.distance / 12.0, 5e-3 * inc.distance / 12.0) << where;
      EXPECT_NEAR(nums[1], inc.meanLoad * 0.001, 5e-3 * std::fabs(inc.meanLoad * 0.001) + 1e-30) << where;
      EXPECT_NEAR(nums[2], inc.movement, 5e-3 * std::fabs(inc.movement) + 1e-30) << where;
    }
  }
}

TEST(SettlementSections, TensionNoteAndSiLabels) {
  SettlementRun r;
  SectionModel(r.m);
  r.m.TENSION = 1;
  r.m.UNITS = 2;
  // With UNITS 2 the diameter is in mm.
  r.m.OD = 300.0;
  LoadSettlementSection(r.ctx);
  const std::vector<std::string> rep = Lines(r.reportText.str());
  const std::size_t note = IndexOf(rep, "            - A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE");
  ASSERT_LT(note + 1, rep.size());
  EXPECT_EQ(rep[note + 1], "              BOUYANCY EFFECT.");
  EXPECT_NE(IndexOf(rep, "           NO.      POINTS        M.               KPA             M. "), rep.size());
  const std::size_t table = IndexOf(rep, "           KN.             M.               KN.            M. ");
  ASSERT_LT(table, rep.size());
  // In SI the tip load column is printed without the 0.001 factor, so it reads 100 kN.
  EXPECT_NEAR(Numbers(rep.back())[2], 100.0, 1e-9);  // kN as computed
}

TEST(SettlementSections, VerificationCurvesSkipDepthsOutsideSoil) {
  SettlementRun r;
  SectionModel(r.m);
  // The three depths fall above ground (-1), inside the clay (15) and below the 40 ft profile
  // (41), so only the middle one gets points.
  r.m.NTZCURVE = 3;
  r.m.TZCURVEDEPTH(1) = -1.0;
  r.m.TZCURVEDEPTH(2) = 15.0;
  r.m.TZCURVEDEPTH(3) = 41.0;
  VerificationCurveSection(r.ctx);
  const std::vector<std::string> rep = Lines(r.reportText.str());
  EXPECT_EQ(rep[3], "                * COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *");
  EXPECT_EQ(rep[4], "                * (t-z) CURVES FOR VERIFICATION                 *");
  const std::string skipped = "               CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE";
  // Curve 1's header is followed at once by the skip message, so curve 2 spans one+2 to one+12 and
  // curve 3's header lands at one+13.
  const std::size_t one = IndexOf(rep, "            1         10     -0.1000E+01");
  ASSERT_LT(one + 1, rep.size());
  EXPECT_EQ(rep[one + 1], skipped);
  EXPECT_EQ(rep[one + 2], "            2         10      0.1500E+02");
  EXPECT_EQ(rep[one + 13], "            3         10      0.4100E+02");
  EXPECT_EQ(rep[one + 14], skipped);
  EXPECT_EQ(std::count(rep.begin(), rep.end(), skipped), 2);
  // Clay at 15 ft: peak 0.5 ksf in psi, residual 0.9 beyond.
  EXPECT_EQ(rep[one + 8], "                                               0.3472E+01      0.1200E+00");
  EXPECT_EQ(rep[one + 12], "                                               0.3125E+01      0.2400E+01");

  const std::vector<std::string> g = Lines(r.graphicText.str());
  // Skipped curves leave no graphic records: a count of 1 plus the 11 lines of curve 2 make 12.
  ASSERT_EQ(g.size(), 12u);
  EXPECT_EQ(Numbers(g[0]), std::vector<double>{1});
  EXPECT_EQ(g[1], "            2         10      0.1500E+02");
}

}  // namespace
}  // namespace velko
