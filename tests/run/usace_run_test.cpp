// Whole runs with the USACE method: its table and graphic records, and the
// load-settlement analysis with USACE as the method for unit load transfers.
//
// The deck: English units, closed-ended 12 in steel pipe, 10 ft embedded,
// DZ 1 ft, NPRINT 5; sand (gamma 120 lb/ft3, phi 30, K 0.8) to 6 ft over clay
// (gamma 120 lb/ft3, su 1000 psf) to 20 ft; no limits; CRITOPT 0. Worked by
// hand:
//   sand, held stress = plain stress down to 10 ft: sigma' = 0.12 z ksf;
//     delta = 0.75 x 30 = 22.5 deg, f(z) = 0.8 x tan 22.5 x 0.12 z
//     = 0.0397645 z ksf, 0.199 ksf at 5 ft;
//   clay: su = 1.0 ksf, alpha = 1 - 0.5 (1.0 - 0.5) = 0.75, f = 0.75 ksf;
//   skin = pi x 1 ft x trapezoids of f over the rows:
//     5 ft:  pi x 0.0397645 x 25/2 = 1.56 kip;
//     10 ft: pi x (0.0397645 x 36/2 + (0.2386 + 0.75)/2 + 3 x 0.75)
//            = pi x 3.46005 = 10.87 kip;
//   end bearing (tip area 0.7854 ft2):
//     5 ft, sand: Nq(30) = 23; 5 ft is above 10 D + 1 = 11 ft, so nothing is
//            held: 23 x 0.6 ksf x 0.7854 = 10.84 kip;
//     10 ft, clay: 9 x 1.0 ksf x 0.7854 = 7.07 kip;
//   ultimate: 1.56 + 10.84 = 12.40 kip; 10.87 + 7.07 = 17.94 kip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/deck_run.h"
#include "support/input_deck.h"
#include "support/text.h"

namespace velko::test {
namespace {

InputDeck SandOverClay() {
  InputDeck deck;
  deck.title = "Closed pipe in sand over clay";
  deck.job = "JOB-2";
  deck.units = "1 5 4 1";
  deck.methods = "0 1 0 0 0 0 0 0 0 0 0";  // USACE only
  const std::string& sand = kPlainRow;
  const std::string clay = "0 0 1000 1000 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1";
  deck.soil = {
      {"0 1 0.8 120 30 0", sand}, {"6 1 0.8 120 30 0", sand}, {"6 2 0 120 0 0", clay}, {"20 2 0 120 0 0", clay}};
  return deck;
}

// The rows printed under the table titled `title`.
std::vector<std::string> TableRows(const std::string& report, const std::string& title) {
  const std::vector<std::string> lines = Lines(report);
  std::vector<std::string> rows;
  std::size_t t = 0;
  while (t < lines.size() && lines[t] != std::string(28, ' ') + title) ++t;
  for (std::size_t k = t + 7; k < lines.size() && !lines[k].empty(); ++k) rows.push_back(lines[k]);
  return rows;
}

TEST(UsaceRun, TableOfSandOverClayMatchesTheHandValues) {
  const DeckOutput out = RunDeckToEnd(SandOverClay());
  EXPECT_EQ(out.report.find("NOT AVAILABLE"), std::string::npos);
  EXPECT_EQ(TableRows(out.report, "* ARMY CORPS METHOD  *"),
            (std::vector<std::string>{"                  0.00              0.0             0.0             0.0",
                                      "                  5.00              1.6            10.8            12.4",
                                      "                 10.00             10.9             7.1            17.9"}));
  // One table; its records carry the unit friction at the tip.
  const std::vector<std::string> graphic = Lines(out.graphic);
  ASSERT_GE(graphic.size(), 4u);
  EXPECT_EQ(graphic[0], "           1           3           1           4");
  EXPECT_EQ(graphic[1], "     0.00       0.0       0.0        0.0      0.000");
  EXPECT_EQ(graphic[2], "     5.00       1.6      10.8       12.4      0.199");
  EXPECT_EQ(graphic[3], "    10.00      10.9       7.1       17.9      0.750");
}

// USACE chosen for unit load transfers (code 2): the settlement stage runs on
// its columns. Its tip curve has the USACE shape (first movement 0.0001 in)
// and ends at the USACE end bearing of the 10 ft pile, 7.069 kip.
TEST(UsaceRun, LoadTransferMethodGivesTheLoadSettlementSection) {
  InputDeck deck = SandOverClay();
  deck.options = "0 1 1 0 2 0 0";  // LTMETHOD 2
  const DeckOutput out = RunDeckToEnd(deck);
  EXPECT_EQ(out.report.find("NOT AVAILABLE"), std::string::npos);
  EXPECT_NE(out.report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
  EXPECT_NE(out.report.find("        0.1020E+00         0.1000E-03"), std::string::npos);
  EXPECT_NE(out.report.find("        0.7069E+01         0.2000E+01"), std::string::npos);
  EXPECT_EQ(Lines(out.graphic).at(0), "           1           3           1           2");
}

}  // namespace
}  // namespace velko::test
