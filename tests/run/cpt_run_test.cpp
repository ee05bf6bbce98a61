// Whole runs with CPT-based methods: each table prints its method's own end
// bearing, the load-transfer stage takes the columns of the method named by
// LTMETHOD, and a sand layer without cone resistance gives finite numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "run/deck_run.h"
#include "support/input_deck.h"
#include "support/text.h"

namespace velko::test {
namespace {

const char* const kUwaTitle = "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *";
const char* const kUcptTitle = "*  UCPT (The Unified CPT-Based Offshore Piles)  *";
const char* const kAlmHamreTitle = "*  ALM AND HAMRE METHOD (A&H) METHOD  *";

// The numbers of a line; a plug marker ('*' after a number) is dropped. A
// field that holds no number (asterisks) makes the line unreadable: empty.
std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> out;
  std::string token;
  while (in >> token) {
    if (token.size() > 1 && token.back() == '*') token.pop_back();
    std::size_t used = 0;
    double v = 0.0;
    try {
      v = std::stod(token, &used);
    } catch (...) {
      return {};
    }
    if (used != token.size() || !std::isfinite(v)) return {};
    out.push_back(v);
  }
  return out;
}

// The printed rows of the table with this title (the rows follow the title,
// its frame line, two blank lines and three column-head lines).
std::vector<std::string> TableRows(const std::vector<std::string>& report, const std::string& title) {
  const auto t = std::find(report.begin(), report.end(), std::string(28, ' ') + title);
  std::vector<std::string> rows;
  if (t == report.end() || report.end() - t < 7) return rows;
  for (auto r = t + 7; r != report.end() && !r->empty(); ++r) rows.push_back(*r);
  return rows;
}

// End bearing of the table's last printed row (the full pile length).
double FullLengthEndBearing(const std::vector<std::string>& report, const std::string& title) {
  const auto rows = TableRows(report, title);
  if (rows.empty()) return NAN;
  const auto v = Numbers(rows.back());
  return v.size() >= 3 ? v[2] : NAN;
}

// The largest tip load of the tip curve in the settlement section.
double LargestTipLoad(const std::vector<std::string>& report) {
  auto r = std::find_if(report.begin(), report.end(), [](const std::string& s) {
    return s.find("TIP   LOAD        TIP MOVEMENT") != std::string::npos;
  });
  double largest = NAN;
  if (r == report.end()) return largest;
  for (r += 3; r != report.end() && !r->empty(); ++r) {
    const auto v = Numbers(*r);
    if (!v.empty()) largest = std::isnan(largest) ? v[0] : std::max(largest, v[0]);
  }
  return largest;
}

// A closed-ended 12 in pipe given without an inner diameter (the CPT-based
// methods tell a closed tip by its inner diameter), 10 ft in the default
// uniform sand with a cone resistance of 100 ksf in the soil table, offshore
// option on, UWA, UCPT and Alm and Hamre selected besides API RP-2A.
InputDeck ConeDeck(int ltmethod) {
  InputDeck deck;
  deck.pile = "0 0 12 0 29000000 10 0 0 0 0";
  deck.options = "0 1 1 0 " + std::to_string(ltmethod) + " 1 0";
  deck.methods = "0 0 0 1 0 0 0 0 1 1 1";
  for (InputDeck::SoilRow& row : deck.soil) row.properties = "0 0 0 0 0 0 100000 0 0 1 1 0 0 0 0 0 1 1 1 1 1";
  return deck;
}

// Closed tip of 0.7854 ft2 in 100 ksf: UWA 0.6 qc, UCPT 0.5 qc, Alm and Hamre
// 0.15 qc sigma'v/pa with the 1.08 ksf at the top of the segment above the
// 10 ft tip and pa 2.1168 ksf. Whichever method LTMETHOD names, the tip curve
// of the settlement stage rises to that method's end bearing, not to the one
// of the method computed last.
TEST(CptRun, EachTableAndTheLoadTransferStageUseTheirOwnMethod) {
  const double area = 0.7853975;
  struct Case {
    int ltmethod;
    const char* title;
    double endBearing;
  } cases[] = {
      {9, kUwaTitle, 0.6 * 100.0 * area},
      {10, kUcptTitle, 0.5 * 100.0 * area},
      {11, kAlmHamreTitle, 0.15 * 100.0 * 1.08 / 2.1168 * area},
  };
  for (const Case& c : cases) {
    const DeckOutput out = RunDeck(ConeDeck(c.ltmethod));
    ASSERT_EQ(out.status, 0);
    const auto report = Lines(out.report);
    for (const Case& other : cases)
      EXPECT_NEAR(FullLengthEndBearing(report, other.title), other.endBearing, 0.051) << other.title;
    EXPECT_NEAR(LargestTipLoad(report), c.endBearing, 0.01) << "LTMETHOD " << c.ltmethod;
  }
}

// No cone resistance anywhere (no soil-table value, no profile, no blow
// count) in an open-ended pipe whose plug the run decides: every CPT table
// row and every graphic record holds finite numbers.
TEST(CptRun, SandWithoutConeResistanceGivesFiniteTables) {
  InputDeck deck;
  deck.units = "1 5 2 0";
  deck.options = "0 1 1 0 9 1 0";
  deck.methods = "0 0 0 1 0 1 1 1 1 1 1";
  const DeckOutput out = RunDeck(deck);
  ASSERT_EQ(out.status, 0);
  for (const char* title : {kUwaTitle, kUcptTitle, kAlmHamreTitle}) {
    const auto rows = TableRows(Lines(out.report), title);
    ASSERT_EQ(rows.size(), 3u) << title;
    for (const std::string& row : rows) EXPECT_EQ(Numbers(row).size(), 5u) << title << ": " << row;
  }
  const auto graphic = Lines(out.graphic);
  ASSERT_GT(graphic.size(), 1u);
  for (const std::string& record : graphic) EXPECT_FALSE(Numbers(record).empty()) << record;
}

}  // namespace
}  // namespace velko::test
