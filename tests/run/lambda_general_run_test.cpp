// Whole runs with the Revised Lambda and General methods: their tables and
// graphic records, the notice of a General method without user values, the
// load-settlement analysis from either method, and the refusal of a Lambda
// pile without stiffness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/deck_run.h"
#include "support/input_deck.h"
#include "support/run_dir.h"
#include "support/text.h"

namespace velko::test {
namespace {

// The lines of the report from the one holding `title` on, up to the first
// empty line after `skip` further lines.
std::vector<std::string> Section(const std::string& report, const std::string& title, std::size_t skip) {
  const auto lines = Lines(report);
  std::size_t t = 0;
  while (t < lines.size() && lines[t].find(title) == std::string::npos) ++t;
  std::vector<std::string> out;
  for (std::size_t k = t; k < lines.size() && (k <= t + skip || !lines[k].empty()); ++k) out.push_back(lines[k]);
  return out;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// English, closed-ended 12 in steel pipe (ID 11 in), EMOD 29000000 psi, 2 ft
// embedded, DZ 1 ft, every row printed. Sand (gamma 120 lb/ft3, phi 30, K 0.8)
// from 0 to 1 ft, clay (gamma 120, su 1000 psf) below; no water. User values:
// sand UFRIC 500 psf, UBEAR 20000 psf; clay UFRIC 800 psf, UBEAR 12000 psf.
// Revised Lambda and General selected, API RP-2A chosen for load transfers.
InputDeck HandDeck() {
  InputDeck d;
  d.units = "1 1 4 1";
  d.pile = "0 0 12 11 29000000 2 0 0 0 0";
  d.methods = "0 0 1 0 1 0 0 0 0 0 0";
  d.soilDepth = "6 0";
  d.soil = {
      {"0 1 0.8 120 30 0", "0 0 0 0 0 0 0 500 20000 1 1 0 0 0 0 0 1 1 1 1 1"},
      {"1 1 0.8 120 30 0", "0 0 0 0 0 0 0 500 20000 1 1 0 0 0 0 0 1 1 1 1 1"},
      {"1 2 0.8 120 0 0", "0 0 1000 1000 0 0 0 800 12000 1 1 0 0 0 0 0 1 1 1 1 1"},
      {"6 2 0.8 120 0 0", "0 0 1000 1000 0 0 0 800 12000 1 1 0 0 0 0 0 1 1 1 1 1"},
  };
  return d;
}

// Checked by hand (sigma' = 0.12 z ksf, pi = 3.14159):
// General: tip area 144 x 0.0054541495 = 0.785398 ft2, shaft step pi ft2.
//   0 ft: skin 0, bearing 20 x 0.7854 = 15.708 (segment 1), ultimate 15.7.
//   1 ft: skin 0.5 pi = 1.571, bearing of the sand segment 0-1 ft 15.708,
//         ultimate 17.279.
//   2 ft: skin + 0.8 pi = 4.084, bearing of the clay segment 12 x 0.7854 =
//         9.425, ultimate 13.509.
//   Unit friction of the graphic record: UFRIC of the segment starting at the
//   tip, 0.5 at 0 ft, 0.8 at 1 and 2 ft.
// Revised Lambda: A = 23 x 0.7853975 = 18.0641 in2, kc = 3141.59 /
//   (0.1 x 29e6 x 18.0641) = 5.99701e-5.
//   Sand segment: cohesion term 0.8 tan(30) (0 + 0.12)/2 = 0.0277128.
//   1 ft: sigma_m 0.06, cm 0.0277128 (ratio 0.46 >= 0.4), Pi = 12 cm kc =
//         1.99432e-5, lambda = 0.232 - 0.032 ln Pi = 0.578324, Q = lambda x
//         (0.06 + 0.0554256) x pi = 0.2097; unit friction 0.2097 / pi = 0.067.
//   2 ft: sigma_m (0.06 + 0.18)/2 = 0.12, cm (0.0277128 + 1.0)/2 = 0.513856,
//         Pi = 4 x 12 cm kc = 1.47917e-3, lambda = 0.440521, Q = lambda x
//         1.147713 x 2 pi = 3.1767; unit friction (3.1767 - 0.2097)/pi = 0.944.
//   End bearing (Nq rule, closed end): 1 ft: Nq 20 x 0.12 x 0.7854 = 1.885;
//   2 ft: 9 x 1.0 x 0.7854 = 7.069. Ultimate 2.095 and 10.245.
TEST(LambdaGeneralRun, WholeRunCheckedByHand) {
  const DeckOutput out = RunDeck(HandDeck());
  ASSERT_EQ(out.status, 0);
  EXPECT_EQ(Section(out.report, "* GENERAL METHOD *", 0), (std::vector<std::string>{
                                                              "                             * GENERAL METHOD *",
                                                              "                             ******************",
                                                          }));
  EXPECT_EQ(Section(out.report, "PENETRATION   FRICTION", 0),
            (std::vector<std::string>{
                "          PENETRATION   FRICTION       BEARING     CAPACITY",
                "              FT.          KIP           KIP          KIP",
                "              0.00           0.0          15.7         15.7",
                "              1.00           1.6          15.7         17.3",
                "              2.00           4.1           9.4         13.5",
            }));
  const std::vector<std::string> lambda = Section(out.report, "*  LAMBDA 2 METHOD   *", 6);
  ASSERT_EQ(lambda.size(), 10u);
  EXPECT_EQ(lambda[7], "                  0.00              0.0             0.0             0.0");
  EXPECT_EQ(lambda[8], "                  1.00              0.2             1.9             2.1");
  EXPECT_EQ(lambda[9], "                  2.00              3.2             7.1            10.2");
  const auto g = Lines(out.graphic);
  ASSERT_GE(g.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(g.begin(), g.begin() + 7),
            (std::vector<std::string>{
                "           2           3           1           4",
                "     0.00       0.0      15.7       15.7      0.500",
                "     1.00       1.6      15.7       17.3      0.800",
                "     2.00       4.1       9.4       13.5      0.800",
                "     0.00       0.0       0.0        0.0      0.000",
                "     1.00       0.2       1.9        2.1      0.067",
                "     2.00       3.2       7.1       10.2      0.944",
            }));
}

struct HeadCase {
  const char* what;
  std::string tension, endSection;
  std::vector<std::string> head;  // the three column-head lines and the 2 ft row
};

// The four heads of the General table. Under tension (factor 0.8) the
// end-bearing column holds the self weight of the closed 12/11 in steel pipe,
// 23 x 0.7853975 / 144 x 0.49 = 0.06147 kip/ft, 0.12 kip at 2 ft; the friction
// is the user's, which English input scales by the tension factor as it is
// carried onto the grid: 0.8 x 4.084 = 3.267 kip, ultimate 3.39 kip.
// The battered pile (10 degrees) prints its length and its depth 1.97 ft; its
// segments are 0.985 ft deep, and the second one (0.985 to 1.970 ft) takes the
// sand row above it: the 2 ft pile has 2 x 0.5 pi = 3.1 kip of user friction
// (2.5 under tension) and, in compression, the sand bearing 15.7 kip.
TEST(LambdaGeneralRun, GeneralHeads) {
  const HeadCase cases[] = {
      {"compression",
       "0 1",
       "0 0 0 0",
       {"             PILE          SKIN          END       ULTIMATE",
        "          PENETRATION   FRICTION       BEARING     CAPACITY",
        "              FT.          KIP           KIP          KIP",
        "              2.00           4.1           9.4         13.5"}},
      {"compression, batter",
       "0 1",
       "0 0 0 10",
       {"          PILE LENGTH      DEPTH         SKIN          END       ULTIMATE",
        "          BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY",
        "              FT.          FT.          KIP           KIP          KIP",
        "              2.00         1.97           3.1          15.7         18.8"}},
      {"tension",
       "1 0.8",
       "0 0 0 0",
       {"             PILE          SKIN          SELF      ULTIMATE",
        "          PENETRATION   FRICTION        WEIGHT     CAPACITY",
        "              FT.          KIP           KIP          KIP",
        "              2.00           3.3           0.1          3.4"}},
      {"tension, batter",
       "1 0.8",
       "0 0 0 10",
       {"          PILE LENGTH      DEPTH         SKIN          SELF      ULTIMATE",
        "          BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY",
        "              FT.          FT.          KIP           KIP          KIP",
        "              2.00         1.97           2.5           0.1          2.6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InputDeck deck = HandDeck();
    deck.tension = c.tension;
    deck.endSection = c.endSection;
    const DeckOutput out = RunDeck(deck);
    ASSERT_EQ(out.status, 0);
    // Title, stars, an empty line, three head lines and the rows at 0, 1, 2 ft.
    const std::vector<std::string> table = Section(out.report, "* GENERAL METHOD *", 2);
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ((std::vector<std::string>{table[3], table[4], table[5], table[8]}), c.head);
  }
}

struct NoticeCase {
  int ltmethod;
  bool settlement;
};

// The default deck has no user unit values: the selected General method does
// not run, leaves a notice, writes no records and is not counted in the
// graphic header (API RP-2A alone is). Chosen for load transfers it makes no
// load-settlement analysis.
TEST(LambdaGeneralRun, GeneralSelectedWithoutUserValues) {
  const NoticeCase cases[] = {{4, true}, {5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ltmethod);
    InputDeck deck;
    deck.methods = "0 0 0 1 1 0 0 0 0 0 0";
    deck.options = "0 1 1 0 " + std::to_string(c.ltmethod) + " 0 0";
    const DeckOutput out = RunDeck(deck);
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(Has(out.report,
                    "\n\n\n          GENERAL METHOD: NO USER UNIT SKIN FRICTION OR END BEARING IS GIVEN; NO TABLE IS "
                    "WRITTEN.\n"));
    EXPECT_FALSE(Has(out.report, "* GENERAL METHOD *"));
    EXPECT_TRUE(Has(out.report, "*  API RP-2A (2010)  *"));
    const auto g = Lines(out.graphic);
    ASSERT_GE(g.size(), 4u);
    EXPECT_EQ(g[0], "           1           3           1           " + std::to_string(c.ltmethod));
    EXPECT_EQ(g[1], "     0.00       0.0       0.0        0.0      0.000");  // API RP-2A's first row
    EXPECT_EQ(Has(out.report, "LOAD VERSUS SETTLEMENT CURVE"), c.settlement);
    EXPECT_EQ(Has(out.report,
                  "          THE METHOD FOR UNIT LOAD TRANSFERS (GENERAL) WAS NOT COMPUTED: NO USER UNIT\n"
                  "          SKIN FRICTION OR END BEARING IS GIVEN; NO LOAD-SETTLEMENT ANALYSIS IS MADE."),
              !c.settlement);
  }
}

struct TransferCase {
  int ltmethod;
  std::string tipLoad;  // the end of the q-w curve: the method's bearing at 2 ft
};

// Either method chosen for load transfers feeds the settlement stage; the tip
// curve ends at that method's end bearing of the deepest row (Lambda 7.069,
// General 9.425 kip), whether or not its table is printed.
TEST(LambdaGeneralRun, LoadSettlementFromEitherMethod) {
  const TransferCase cases[] = {{3, "0.7069E+01"}, {5, "0.9425E+01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ltmethod);
    InputDeck deck = HandDeck();
    deck.methods = "0 0 0 1 0 0 0 0 0 0 0";
    deck.options = "0 1 1 0 " + std::to_string(c.ltmethod) + " 0 0";
    const DeckOutput out = RunDeck(deck);
    ASSERT_EQ(out.status, 0);
    EXPECT_TRUE(Has(out.report, "LOAD VERSUS SETTLEMENT CURVE"));
    EXPECT_TRUE(Has(out.report, "        " + c.tipLoad + "         0.2400E+01\n"));
  }
}

struct StiffnessCase {
  const char* what;
  std::string pile, methods;
  int ltmethod, status;
  std::string message;
  std::string endSection = "0 0 0 0";
};

TEST(LambdaGeneralRun, LambdaNeedsModulusAndSection) {
  const StiffnessCase cases[] = {
      {"EMOD 0, Lambda selected", "0 0 12 11 0 10 0 0 0 0", "0 0 1 1 0 0 0 0 0 0 0", 4, 1,
       "INPUT ERROR: pile.dat, line 5: the modulus of elasticity EMOD (pile-dimension line, position 5) must be "
       "positive"},
      {"zero section, Lambda for load transfers", "0 0 12 11 29000000 10 0 0 0 0", "0 0 0 1 0 0 0 0 0 0 0", 3, 1,
       "INPUT ERROR: pile.dat, line 5: the section area of the Revised Lambda method is not positive", "2 12 0 0"},
      {"solid pile with a tip area", "0 113 12 0 29000000 10 0 0 0 0", "0 0 1 1 0 0 0 0 0 0 0", 3, 0,
       "*  LAMBDA 2 METHOD   *"},
      {"EMOD 0, Lambda not used", "0 0 12 11 0 10 0 0 0 0", "0 0 0 1 0 0 0 0 0 0 0", 4, 0, "*  API RP-2A (2010)  *"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InputDeck deck;
    deck.pile = c.pile;
    deck.methods = c.methods;
    deck.endSection = c.endSection;
    deck.options = "0 1 1 0 " + std::to_string(c.ltmethod) + " 0 0";
    const DeckOutput out = RunDeck(deck);
    EXPECT_EQ(out.status, c.status);
    EXPECT_TRUE(Has(out.report, c.message));
    EXPECT_EQ(Has(out.report, "COMPUTATION RESULT"), true);
    EXPECT_EQ(Has(out.report, "*  API RP-2A (2010)  *"), c.status == 0);
  }
}

// The shipped examples of these methods run to their end.
TEST(LambdaGeneralRun, ExamplesRun) {
  struct Example {
    const char* name;
    std::vector<std::string> titles;
  };
  const Example examples[] = {
      {"si_general_user_values", {"* GENERAL METHOD *", "*  API RP-2A (2010)  *"}},
      {"english_tension_lambda", {"*  LAMBDA 2 METHOD   *", "*  API RP-2A (2010)  *", "SELF"}},
  };
  for (const auto& e : examples) {
    SCOPED_TRACE(e.name);
    const std::string base = std::string(VELKO_SOURCE_DIR) + "/examples/" + e.name;
    RunDir dir;
    dir.WriteNames();
    dir.Write("pile.dat", ReadText(base + ".dat"));
    dir.Write("pile.cpt", ReadText(base + ".cpt"));
    ASSERT_EQ(dir.Run(), 0) << dir.console();
    const std::string report = dir.Read("pile.out");
    for (const std::string& t : e.titles) EXPECT_TRUE(Has(report, t)) << t;
    EXPECT_TRUE(Has(report, "LOAD VERSUS SETTLEMENT CURVE"));
  }
}

}  // namespace
}  // namespace velko::test
