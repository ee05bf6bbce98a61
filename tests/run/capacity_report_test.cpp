// The capacity table of a whole run, for each head variant, against values
// worked out by hand for the default deck (uniform sand, gamma 120 lb/ft3,
// phi 30, K 0.8, no tip averaging):
//   unit friction f(z) = 0.8 tan(25 deg) 0.12 z = 0.0447655 z ksf;
//   skin to 10 ft = pi/24 x 12 in x sum of trapezoids = 7.03 kip (5 ft: 1.76);
//   end bearing = Nq 20 (API default for phi - 5 = 25) x 0.12 z x 0.7854 ft2
//   = 18.85 kip at 10 ft (9.42 at 5 ft).
// At a pile length of zero there is neither skin, end bearing nor weight.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "run/deck_run.h"
#include "support/input_deck.h"
#include "support/text.h"

namespace velko::test {
namespace {

std::string RTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct TableRun {
  std::vector<std::string> head;     // the three column-head lines, right-trimmed
  std::vector<std::string> rows;     // printed rows
  std::vector<std::string> graphic;  // header record and capacity records
};

TableRun RunTable(const InputDeck& deck) {
  const DeckOutput out = RunDeckToEnd(deck);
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

// A line expected at a position of the printed rows or of the graphic records.
struct LineAt {
  std::size_t index;
  std::string text;
};

struct HeadVariant {
  const char* what;
  void (*change)(InputDeck&);
  std::vector<std::string> head;
  std::vector<LineAt> rows;     // of the three printed rows (0, 5 and 10 ft: NROWS 11, NPRINT 5)
  std::vector<LineAt> graphic;  // header record first
};

// Row layout of the four-column tables: 15X,F7.2,9X,F8.1,8X,F8.1,7X,F9.1.
std::string Row4(const char* length, const char* skin, const char* end, const char* ult) {
  return Blanks(15) + length + Blanks(9) + skin + Blanks(8) + end + Blanks(7) + ult;
}

const HeadVariant kHeadVariants[] = {
    {"compression without plug column",
     [](InputDeck&) {},
     {"               PILE LENGTH         SKIN             END          ULTIMATE",
      "               BELOW GND.        FRICTION         BEARING        CAPACITY",
      "                   FT.              KIP             KIP             KIP"},
     {{0, Row4("   0.00", "     0.0", "     0.0", "      0.0")},
      {1, Row4("   5.00", "     1.8", "     9.4", "     11.2")},
      {2, Row4("  10.00", "     7.0", "    18.8", "     25.9")}},
     {{0, "           1           3           1           4"},
      {1, "     0.00       0.0       0.0        0.0      0.000"},
      {2, "     5.00       1.8       9.4       11.2      0.224"},
      {3, "    10.00       7.0      18.8       25.9      0.448"}}},

    // Open-ended pipe (ID 11 in), plug decided by the model: the wall bearing
    // 0.12544 ft2 x q plus the inner friction of the whole soil column
    // (pi/24 x 11 in x trapezoids: 6.45 kip at 10 ft) stays below the plugged
    // bearing, so every row is unplugged (asterisk) and the plug length is the
    // penetration. Row 1 is a tie of zeros, which goes to unplugged.
    {"compression with plug column",
     [](InputDeck& d) { d.units = "1 5 2 0"; },
     {"            PILE LENGTH      SKIN          END       ULTIMATE       PLUG",
      "            BELOW GND.     FRICTION      BEARING     CAPACITY      LENGTH",
      "                FT.           KIP          KIP          KIP          FT."},
     {{0, Blanks(11) + "   0.00" + Blanks(6) + "     0.0" + Blanks(6) + "     0.0*" + Blanks(3) + "      0.0" +
              Blanks(3) + "     0.00"},
      {1, Blanks(11) + "   5.00" + Blanks(6) + "     1.8" + Blanks(6) + "     3.1*" + Blanks(3) + "      4.9" +
              Blanks(3) + "     5.00"},
      {2, Blanks(11) + "  10.00" + Blanks(6) + "     7.0" + Blanks(6) + "     9.5*" + Blanks(3) + "     16.5" +
              Blanks(3) + "    10.00"}},
     {{2, "     5.00       1.8       3.1        4.9      0.224"}}},

    // A batter of 10 degrees: tip depths are the pile lengths times cos 10 deg,
    // the skin increments still use the full step along the pile. The graphic
    // records carry the pile length along the pile.
    {"compression with batter",
     [](InputDeck& d) { d.endSection = "0 0 0 10"; },
     {"            PILE LENGTH      DEPTH        SKIN          END       ULTIMATE",
      "            BELOW GND.    BELOW GND.    FRICTION      BEARING     CAPACITY",
      "                FT.           FT.          KIP          KIP          KIP"},
     {{1, Blanks(11) + "   5.00" + Blanks(6) + "   4.92" + Blanks(6) + "     1.7" + Blanks(6) + "     9.3" + Blanks(4) +
              "     11.0"},
      {2, Blanks(11) + "  10.00" + Blanks(6) + "   9.85" + Blanks(6) + "     6.9" + Blanks(6) + "    18.6" + Blanks(4) +
              "     25.5"}},
     {{3, "    10.00       6.9      18.6       25.5      0.441"}}},

    // Elevation output: the first column and the graphic records hold the tip
    // elevation, ground at 100 ft.
    {"elevation output",
     [](InputDeck& d) { d.pile = "0 0 12 11 29000000 10 0 1 100 0"; },
     {"                ELEVATION          SKIN             END          ULTIMATE",
      "                                 FRICTION         BEARING        CAPACITY",
      "                   FT.              KIP             KIP             KIP"},
     {{0, Row4(" 100.00", "     0.0", "     0.0", "      0.0")},
      {2, Row4("  90.00", "     7.0", "    18.8", "     25.9")}},
     {{2, "    95.00       1.8       9.4       11.2      0.224"}}},

    // Tension with a reduction factor of 0.8: skin friction x 0.8, and the
    // self weight of the closed pipe in place of the end bearing: XAREA =
    // 0.7854 x (144 - 121) in2, 0.49 kip/ft3, no water: 0.0615 kip/ft.
    {"tension",
     [](InputDeck& d) { d.tension = "1 0.8"; },
     {"               PILE LENGTH      TOTAL SKIN         SELF          ULTIMATE",
      "               BELOW GND.        FRICTION         WEIGHT         CAPACITY",
      "                   FT.              KIP             KIP             KIP"},
     {{1, Row4("   5.00", "     1.4", "     0.3", "      1.7")},
      {2, Row4("  10.00", "     5.6", "     0.6", "      6.2")}},
     {{3, "    10.00       5.6       0.6        6.2      0.358"}}},
};

TEST(CapacityReport, HeadVariantsPrintTheirHeadsRowsAndGraphicRecords) {
  for (const HeadVariant& c : kHeadVariants) {
    SCOPED_TRACE(c.what);
    InputDeck deck;
    c.change(deck);
    const TableRun r = RunTable(deck);
    EXPECT_EQ(r.head, c.head);
    ASSERT_EQ(r.rows.size(), 3u);
    for (const LineAt& row : c.rows) EXPECT_EQ(r.rows[row.index], row.text) << "row " << row.index;
    ASSERT_EQ(r.graphic.size(), 4u);
    for (const LineAt& g : c.graphic) EXPECT_EQ(r.graphic[g.index], g.text) << "graphic record " << g.index;
  }
}

// API RP-2A is always computed and the settlement stage uses it, but only a
// selected method prints a table and writes records, and only those are
// counted in the graphic header.
TEST(CapacityReport, MethodSelectionDecidesTablesAndGraphicHeader) {
  const struct {
    const char* what;
    const char* methods;
    std::vector<std::string> present, absent;
    const char* graphicHeader;
  } cases[] = {
      {"no method selected",
       "0 0 0 0 0 0 0 0 0 0 0",
       {"LOAD VERSUS SETTLEMENT CURVE"},
       {"API RP-2A (2010)"},
       "           0           3           1           4"},
      {"the four classic methods selected",
       "1 1 1 1 0 0 0 0 0 0 0",
       {"*  FED. HWY. METHOD  *", "* ARMY CORPS METHOD  *", "*  LAMBDA 2 METHOD   *", "*  API RP-2A (2010)  *"},
       {"NOT AVAILABLE", "GENERAL METHOD"},
       "           4           3           1           4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InputDeck deck;
    deck.methods = c.methods;
    const DeckOutput out = RunDeckToEnd(deck);
    for (const std::string& s : c.present) EXPECT_NE(out.report.find(s), std::string::npos) << s;
    for (const std::string& s : c.absent) EXPECT_EQ(out.report.find(s), std::string::npos) << s;
    const auto graphic = Lines(out.graphic);
    ASSERT_FALSE(graphic.empty());
    EXPECT_EQ(graphic[0], c.graphicHeader);
  }
}

}  // namespace
}  // namespace velko::test
