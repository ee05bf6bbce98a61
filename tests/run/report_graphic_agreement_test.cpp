// The report and the graphic data file of one run carry the same numbers:
// every printed capacity row of every method, every t-z curve, the tip curve,
// the load versus settlement rows and the verification curves, compared field
// by field, for a battered pile with each method in turn chosen for unit load
// transfers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "run/deck_run.h"
#include "support/input_deck.h"
#include "support/text.h"
#include "velko/run.h"

namespace velko::test {
namespace {

using Fields = std::vector<std::string>;

// The blank-separated fields of a line when every one is a number (a plug
// marker '*' dropped); empty otherwise.
Fields NumericFields(const std::string& line) {
  std::string text = line;
  for (char& c : text)
    if (c == '*') c = ' ';
  std::istringstream in(text);
  Fields fields;
  for (std::string f; in >> f;) {
    char* end = nullptr;
    std::strtod(f.c_str(), &end);
    if (end == f.c_str() || *end != '\0') return {};
    fields.push_back(f);
  }
  return fields;
}

double Value(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

// Index of the first line containing `text` from `from` on; the line count
// when there is none.
std::size_t Find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  while (from < lines.size() && lines[from].find(text) == std::string::npos) ++from;
  return from;
}

// The numeric lines of [first, last).
std::vector<Fields> NumericLines(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
  std::vector<Fields> out;
  for (std::size_t k = first; k < last && k < lines.size(); ++k)
    if (Fields f = NumericFields(lines[k]); !f.empty()) out.push_back(f);
  return out;
}

void ExpectSameNumbers(const Fields& report, const Fields& graphic, const std::string& where) {
  ASSERT_EQ(report.size(), graphic.size()) << where;
  for (std::size_t k = 0; k < report.size(); ++k)
    EXPECT_EQ(Value(report[k]), Value(graphic[k]))
        << where << " field " << k + 1 << ": " << report[k] << " / " << graphic[k];
}

// SI open pipe 762/724 mm, 20 m with 1 m stick-up, battered 12 degrees, DZ
// 0.5 m printed every metre, sand with cone resistance over clay, user unit
// values for the General method, the offshore option on and every method
// selected, two verification depths.
InputDeck BatteredDeckForEveryMethod(int ltmethod) {
  InputDeck deck;
  deck.title = "Battered open pipe, every method";
  deck.units = "2 2 4 0";
  deck.pile = "0 0 762 724 200000000 20 1 0 0 1";
  deck.endSection = "0 0 0 12";
  deck.options = "0 0.5 1 0 " + std::to_string(ltmethod) + " 1 0";
  deck.methods = "1 1 1 1 1 1 1 1 1 1 1";
  deck.soilDepth = "30 0";
  deck.soil = {
      {"0 1 0.8 9 32 0", "0 0 0 12 0 0 6000 20 2000 1 1 0 0 0 0 0 1 1 1 1 1"},
      {"8 1 0.8 9 34 0", "0 0 0 18 0 0 9000 40 4000 1 1 0 0 0 0 0 1 1 1 1 1"},
      {"8 2 0.8 8 0 0", "0 0 60 30 1.5 25 900 30 540 1 1 0 0 0 40 2.0 1 1 1 1 0"},
      {"30 2 0.8 8.5 0 0", "0 0 140 70 1.2 20 2100 60 1260 1 1 0 0 0 80 2.0 1 1 1 1 0"},
  };
  deck.tzCurves = "1\n2\n4.0\n12.0";
  return deck;
}

TEST(ReportGraphicAgreement, BatteredPileEveryMethodFieldByField) {
  for (int ltmethod = 1; ltmethod <= 11; ++ltmethod) {
    SCOPED_TRACE("LTMETHOD " + std::to_string(ltmethod));
    const DeckOutput out = RunDeck(BatteredDeckForEveryMethod(ltmethod));
    ASSERT_EQ(out.status, 0) << out.console;
    const std::vector<std::string> report = Lines(out.report);
    const std::vector<std::string> graphic = Lines(out.graphic);
    ASSERT_FALSE(graphic.empty());

    // Capacity rows: pile length, depth, skin friction, end bearing, ultimate
    // capacity (and plug length) in the report; pile length, skin friction,
    // end bearing, ultimate capacity and unit friction at the tip in the
    // graphic data file, one record per printed row in table order.
    const std::size_t results = Find(report, "* COMPUTATION RESULT *");
    const std::size_t settlement = Find(report, "* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *", results);
    ASSERT_LT(settlement, report.size());
    const std::vector<Fields> rows = NumericLines(report, results, settlement);
    const Fields head = NumericFields(graphic[0]);
    ASSERT_EQ(head.size(), 4u);
    EXPECT_EQ(Value(head[0]), 11.0);  // tables
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Value(head[0]) * Value(head[1])));
    ASSERT_GT(graphic.size(), rows.size() + 1);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const Fields record = NumericFields(graphic[k + 1]);
      const std::string where = "capacity row " + std::to_string(k + 1);
      ASSERT_EQ(record.size(), 5u) << where;
      ASSERT_GE(rows[k].size(), 5u) << where;
      ExpectSameNumbers({rows[k][0], rows[k][2], rows[k][3], rows[k][4]}, {record[0], record[1], record[2], record[3]},
                        where);
    }

    // Settlement records of the graphic data file, without the counts and the
    // load-distribution records that the report does not print.
    std::size_t g = rows.size() + 1;
    std::vector<Fields> plotted;
    auto take = [&](std::size_t n) {
      for (std::size_t k = 0; k < n && g < graphic.size(); ++k) plotted.push_back(NumericFields(graphic[g++]));
    };
    const auto curves = static_cast<std::size_t>(Value(NumericFields(graphic[g++]).at(0)));
    take(curves * 11 + 10);  // each curve's head and ten points, then the tip curve
    const auto points = static_cast<std::size_t>(Value(NumericFields(graphic[g++]).at(0)));
    EXPECT_EQ(curves, 6u);   // two layers of three report nodes
    EXPECT_EQ(points, 13u);  // the default tip movements
    // The load-distribution records.
    while (g < graphic.size() && NumericFields(graphic[g]).size() == 3) ++g;
    take(points);
    const auto verification = static_cast<std::size_t>(Value(NumericFields(graphic.at(g++)).at(0)));
    EXPECT_EQ(verification, 2u);
    take(verification * 11);
    EXPECT_EQ(g, graphic.size());

    const std::vector<Fields> printed = NumericLines(report, settlement, report.size());
    ASSERT_EQ(printed.size(), plotted.size());
    for (std::size_t k = 0; k < printed.size(); ++k)
      ExpectSameNumbers(printed[k], plotted[k], "settlement record " + std::to_string(k + 1));
  }
}

}  // namespace
}  // namespace velko::test
