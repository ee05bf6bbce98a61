// The capacity table of a whole run, for each head variant, against values
// worked out by hand for the default deck (uniform sand, gamma 120 lb/ft3,
// phi 30, K 0.8, no tip averaging):
//   unit friction f(z) = 0.8 tan(25 deg) 0.12 z = 0.0447655 z ksf;
//   skin to 10 ft = pi/24 x 12 in x sum of trapezoids = 7.03 kip (5 ft: 1.76);
//   end bearing = Nq 20 (API default for phi - 5 = 25) x 0.12 z x 0.7854 ft2
//   = 18.85 kip at 10 ft (9.42 at 5 ft).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/input_deck.h"
#include "run/run_harness.h"

namespace velko::test {
namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string RTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct TableRun {
  std::vector<std::string> head;     // the three column-head lines, right-trimmed
  std::vector<std::string> rows;     // printed rows
  std::vector<std::string> graphic;  // header record and capacity records
};

// Report and graphic data file of a completed run of `deck`.
struct RunOutput {
  std::string report, graphic;
};
RunOutput RunToEnd(const InputDeck& deck) {
  RunDir dir;
  dir.WriteNames();
  dir.Write("pile.dat", deck.Text());
  dir.Write("pile.cpt", "0 0\n");
  EXPECT_EQ(dir.Run(), 0) << dir.console();
  return {dir.Read("pile.out"), dir.Read("pile.plt")};
}

TableRun RunDeck(const InputDeck& deck) {
  const RunOutput out = RunToEnd(deck);
  TableRun r;
  const auto lines = Lines(out.report);
  std::size_t t = 0;
  while (t < lines.size() && lines[t] != Blanks(28) + "*  API RP-2A (2010)  *") ++t;
  EXPECT_LT(t + 9, lines.size()) << "no API RP-2A table";
  if (t + 9 >= lines.size()) return r;
  EXPECT_EQ(lines[t - 1], Blanks(28) + std::string(22, '*'));
  EXPECT_EQ(lines[t + 1], Blanks(28) + std::string(22, '*'));
  EXPECT_EQ(lines[t + 2], "");
  EXPECT_EQ(lines[t + 3], "");
  for (std::size_t k = t + 4; k < t + 7; ++k) {
    EXPECT_EQ(lines[k].size(), 83u);  // 5 blanks and a 78-character head line
    r.head.push_back(RTrim(lines[k]));
  }
  for (std::size_t k = t + 7; k < lines.size() && !lines[k].empty(); ++k) r.rows.push_back(lines[k]);
  const auto g = Lines(out.graphic);
  for (std::size_t k = 0; k < g.size() && k < 4; ++k) r.graphic.push_back(g[k]);
  return r;
}

// Rows 0, 5 and 10 ft are printed (NROWS 11, NPRINT 5).
TEST(CapacityReport, CompressionWithoutPlugColumn) {
  const TableRun r = RunDeck(InputDeck());
  EXPECT_EQ(r.head,
            (std::vector<std::string>{"               PILE LENGTH         SKIN             END          ULTIMATE",
                                      "               BELOW GND.        FRICTION         BEARING        CAPACITY",
                                      "                   FT.              KIP             KIP             KIP"}));
  EXPECT_EQ(r.rows,
            (std::vector<std::string>{
                Blanks(15) + "   0.00" + Blanks(9) + "     0.0" + Blanks(8) + "     0.0" + Blanks(7) + "      0.0",
                Blanks(15) + "   5.00" + Blanks(9) + "     1.8" + Blanks(8) + "     9.4" + Blanks(7) + "     11.2",
                Blanks(15) + "  10.00" + Blanks(9) + "     7.0" + Blanks(8) + "    18.8" + Blanks(7) + "     25.9"}));
  EXPECT_EQ(r.graphic, (std::vector<std::string>{"           1           3           1           4",
                                                 "     0.00       0.0       0.0        0.0      0.000",
                                                 "     5.00       1.8       9.4       11.2      0.224",
                                                 "    10.00       7.0      18.8       25.9      0.448"}));
}

// Open-ended pipe (ID 11 in), plug decided by the model: the wall bearing
// 0.12544 ft2 x q plus the inner friction of the whole soil column
// (pi/24 x 11 in x trapezoids: 6.45 kip at 10 ft) stays below the plugged
// bearing, so every row is unplugged (asterisk) and the plug length is the
// penetration. Row 1 is a tie of zeros, which goes to unplugged.
TEST(CapacityReport, CompressionWithPlugColumn) {
  InputDeck deck;
  deck.units = "1 5 2 0";
  const TableRun r = RunDeck(deck);
  EXPECT_EQ(r.head,
            (std::vector<std::string>{"            PILE LENGTH      SKIN          END       ULTIMATE       PLUG",
                                      "            BELOW GND.     FRICTION      BEARING     CAPACITY      LENGTH",
                                      "                FT.           KIP          KIP          KIP          FT."}));
  EXPECT_EQ(r.rows, (std::vector<std::string>{Blanks(11) + "   0.00" + Blanks(6) + "     0.0" + Blanks(6) +
                                                  "     0.0*" + Blanks(3) + "      0.0" + Blanks(3) + "     0.00",
                                              Blanks(11) + "   5.00" + Blanks(6) + "     1.8" + Blanks(6) +
                                                  "     3.1*" + Blanks(3) + "      4.9" + Blanks(3) + "     5.00",
                                              Blanks(11) + "  10.00" + Blanks(6) + "     7.0" + Blanks(6) +
                                                  "     9.5*" + Blanks(3) + "     16.5" + Blanks(3) + "    10.00"}));
  EXPECT_EQ(r.graphic[2], "     5.00       1.8       3.1        4.9      0.224");
}

// A batter of 10 degrees: tip depths are the pile lengths times cos 10 deg, the
// skin increments still use the full step along the pile.
TEST(CapacityReport, CompressionWithBatter) {
  InputDeck deck;
  deck.endSection = "0 0 0 10";
  const TableRun r = RunDeck(deck);
  EXPECT_EQ(r.head,
            (std::vector<std::string>{"            PILE LENGTH      DEPTH        SKIN          END       ULTIMATE",
                                      "            BELOW GND.    BELOW GND.    FRICTION      BEARING     CAPACITY",
                                      "                FT.           FT.          KIP          KIP          KIP"}));
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[1], Blanks(11) + "   5.00" + Blanks(6) + "   4.92" + Blanks(6) + "     1.7" + Blanks(6) +
                           "     9.3" + Blanks(4) + "     11.0");
  EXPECT_EQ(r.rows[2], Blanks(11) + "  10.00" + Blanks(6) + "   9.85" + Blanks(6) + "     6.9" + Blanks(6) +
                           "    18.6" + Blanks(4) + "     25.5");
  // The graphic records carry the pile length along the pile.
  EXPECT_EQ(r.graphic[3], "    10.00       6.9      18.6       25.5      0.441");
}

// Elevation output: the first column and the graphic records hold the tip
// elevation, ground at 100 ft.
TEST(CapacityReport, ElevationOutput) {
  InputDeck deck;
  deck.pile = "0 0 12 11 29000000 10 0 1 100 0";
  const TableRun r = RunDeck(deck);
  EXPECT_EQ(r.head,
            (std::vector<std::string>{"                ELEVATION          SKIN             END          ULTIMATE",
                                      "                                 FRICTION         BEARING        CAPACITY",
                                      "                   FT.              KIP             KIP             KIP"}));
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[0].substr(0, 22), Blanks(15) + " 100.00");
  EXPECT_EQ(r.rows[2],
            Blanks(15) + "  90.00" + Blanks(9) + "     7.0" + Blanks(8) + "    18.8" + Blanks(7) + "     25.9");
  EXPECT_EQ(r.graphic[2], "    95.00       1.8       9.4       11.2      0.224");
}

// Tension with a reduction factor of 0.8: skin friction x 0.8, and the self
// weight of the closed pipe in place of the end bearing: XAREA = 0.7854 x
// (144 - 121) in2, 0.49 kip/ft3, no water: 0.0615 kip/ft.
TEST(CapacityReport, Tension) {
  InputDeck deck;
  deck.tension = "1 0.8";
  const TableRun r = RunDeck(deck);
  EXPECT_EQ(r.head,
            (std::vector<std::string>{"               PILE LENGTH      TOTAL SKIN         SELF          ULTIMATE",
                                      "               BELOW GND.        FRICTION         WEIGHT         CAPACITY",
                                      "                   FT.              KIP             KIP             KIP"}));
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[1],
            Blanks(15) + "   5.00" + Blanks(9) + "     1.4" + Blanks(8) + "     0.3" + Blanks(7) + "      1.7");
  EXPECT_EQ(r.rows[2],
            Blanks(15) + "  10.00" + Blanks(9) + "     5.6" + Blanks(8) + "     0.6" + Blanks(7) + "      6.2");
  EXPECT_EQ(r.graphic[3], "    10.00       5.6       0.6        6.2      0.358");
}

// A method that is not selected prints no table and writes no records,
// although API RP-2A is always computed and the settlement stage uses it.
TEST(CapacityReport, UnselectedMethodPrintsNoTable) {
  InputDeck deck;
  deck.methods = "0 0 0 0 0 0 0 0 0 0 0";
  const RunOutput out = RunToEnd(deck);
  EXPECT_EQ(out.report.find("API RP-2A (2010)"), std::string::npos);
  EXPECT_NE(out.report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
  EXPECT_EQ(Lines(out.graphic)[0], "           0           3           1           4");
}

// A selected method that this version does not compute says so in place of
// its table, writes no records and is not counted in the graphic header.
TEST(CapacityReport, SelectedMethodNotYetAvailableIsNamed) {
  InputDeck deck;
  deck.methods = "0 1 0 1 0 0 0 0 0 0 0";
  const RunOutput out = RunToEnd(deck);
  EXPECT_NE(out.report.find("          USACE METHOD IS NOT AVAILABLE IN THIS VERSION; NO TABLE IS WRITTEN."),
            std::string::npos);
  EXPECT_EQ(Lines(out.graphic)[0], "           1           3           1           4");
}

}  // namespace
}  // namespace velko::test
