// The input echo: an input deck is read into the model and echoed, and the
// report lines are compared with lines worked out by hand from the layouts.
#include "output/input_echo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/free_format.h"
#include "model/input_deck.h"
#include "run/prepare.h"
#include "support/captured_run.h"
#include "support/input_deck.h"
#include "support/text.h"

namespace velko::test {
namespace {

struct Echo {
  CapturedRun run;
  std::vector<std::string> lines;

  // Index of the first line equal to `line`; fails the test when missing.
  std::size_t Find(const std::string& line) const {
    const auto it = std::find(lines.begin(), lines.end(), line);
    EXPECT_NE(it, lines.end()) << "missing line \"" << line << "\"";
    return static_cast<std::size_t>(it - lines.begin());
  }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  bool HasStarting(const std::string& prefix) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
  }
  // The lines that follow `line`, as many as `expected` holds, compared one by one.
  void ExpectAfter(const std::string& line, const std::vector<std::string>& expected) const {
    const std::size_t at = Find(line);
    for (std::size_t k = 0; k < expected.size(); ++k) {
      ASSERT_LT(at + 1 + k, lines.size()) << "echo ends before \"" << expected[k] << "\"";
      EXPECT_EQ(lines[at + 1 + k], expected[k]) << "line " << k + 1 << " after \"" << line << "\"";
    }
  }
};

// Reads the input data text into a fresh model and writes the echo.
void EchoOf(const std::string& inputData, Echo& echo) {
  FreeFormatReader in("pile.dat", inputData);
  const velko::InputDeck deck = ReadDeck(in);
  Prepare(deck, ConeProfile{}, echo.run.m);
  WriteInputEcho(echo.run.report, deck, echo.run.m);
  echo.lines = Lines(echo.run.reportText.str());
}

// A line of the echo: ten blanks, then the text.
std::string L(const std::string& text) { return Blanks(10) + text; }

std::string Props(const std::string& su, const std::string& sur) {
  return "0 0 " + su + " " + sur + " 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1";
}

// Sand with its own K 0.7 and Nq 25 (a plain row); clay without K (su 1000
// psf = 1 ksf); silt with K 0.8 but no Nq. English units, closed 12 in pipe,
// 10 ft embedded.
InputDeck ThreeSoils(const std::string& methods) {
  InputDeck deck;
  deck.units = "1 5 3 1";
  deck.methods = methods;
  deck.soil = {{"0 1 0.7 120 30 25", Props("0", "15")},
               {"10 2 0 110 0 9", Props("1000", "500")},
               {"20 3 0.8 115 28 0", Props("0", "20")}};
  return deck;
}

// The soil information table of ThreeSoils: the head below its title, the
// three rows and the notes. Shown factors by hand: FHWA Nq 30.00 at 30 deg,
// 4.80 at 0 (chart end held), 21 + 0.5/2.5 x 9 = 22.80 at 28; USACE Nq 23.00,
// 1.00, 7.4 + 0.8 x 15.6 = 19.88; the API factor of the silt row at 28 - 5 =
// 23 deg: 12 + 3/5 x 8 = 16.80.
void CheckSoilTable(const std::string& methods, const std::vector<std::string>& head,
                    const std::vector<std::string>& rows) {
  Echo echo;
  EchoOf(ThreeSoils(methods).Text(), echo);
  std::vector<std::string> expected = head;
  expected.push_back(L("  FT.                        LB/FT^3"));
  expected.insert(expected.end(), rows.begin(), rows.end());
  expected.push_back("");
  expected.push_back(L("*  VALUE ASSUMED BY THE PROGRAM "));
  expected.push_back(L("** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE"));
  expected.push_back("");
  expected.push_back("");
  expected.push_back(L("MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED "));
  echo.ExpectAfter(L("SOIL INFORMATIONS :"), expected);
}

const std::string kBlankHeadLine = L("                                                     ");

TEST(InputEchoSoilTable, V0BearingCapacityFactorOnly) {
  CheckSoilTable("0 0 0 1 0 0 0 0 0 0 0",
                 {kBlankHeadLine, L("                  LATERAL    EFFECTIVE    FRICTION   BEARING"),
                  L("          SOIL    EARTH      UNIT         ANGLE      CAPACITY"),
                  L(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR")},
                 {"             0.00   SAND      0.70       120.00        30.00     25.00",
                  "            10.00   CLAY      0.80*      110.00         0.00      9.00  ",
                  "            20.00   SILT      0.80       115.00        28.00     16.80**"});
}

TEST(InputEchoSoilTable, V1FhwaAlone) {
  CheckSoilTable("1 0 0 0 0 0 0 0 0 0 0",
                 {kBlankHeadLine, L("                  LATERAL    EFFECTIVE    FRICTION      Nq"),
                  L("          SOIL    EARTH      UNIT         ANGLE       FACTOR"),
                  L(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA")},
                 {"             0.00   SAND      0.70       120.00        30.00     30.00**",
                  "            10.00   CLAY      0.80*      110.00         0.00      4.80**",
                  "            20.00   SILT      0.80       115.00        28.00     22.80**"});
}

// USACE alone: the clay row without K shows the USACE factor for su = 1 ksf,
// 1.25 - 0.5 x 1.0 = 0.75.
TEST(InputEchoSoilTable, V2UsaceAlone) {
  CheckSoilTable("0 1 0 0 0 0 0 0 0 0 0",
                 {kBlankHeadLine, L("                  LATERAL    EFFECTIVE    FRICTION      Nq"),
                  L("          SOIL    EARTH      UNIT         ANGLE       FACTOR"),
                  L(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES     ARMY C.")},
                 {"             0.00   SAND      0.70       120.00        30.00     23.00**",
                  "            10.00   CLAY      0.75*      110.00         0.00      1.00**",
                  "            20.00   SILT      0.80       115.00        28.00     19.88**"});
}

TEST(InputEchoSoilTable, V3FhwaAndUsace) {
  CheckSoilTable("1 1 0 0 0 0 0 0 0 0 0",
                 {kBlankHeadLine, L("                  LATERAL    EFFECTIVE    FRICTION      Nq          Nq"),
                  L("          SOIL    EARTH      UNIT         ANGLE       FACTOR      FACTOR"),
                  L(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA       ARMY C.")},
                 {"             0.00   SAND      0.70       120.00        30.00     30.00**     23.00**",
                  "            10.00   CLAY      0.80*      110.00         0.00      4.80**      1.00**",
                  "            20.00   SILT      0.80       115.00        28.00     22.80**     19.88**"});
}

TEST(InputEchoSoilTable, V4FhwaWithOthers) {
  CheckSoilTable("1 0 0 1 0 0 0 0 0 0 0",
                 {kBlankHeadLine, L("                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq"),
                  L("          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR"),
                  L(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR        FHWA")},
                 {"             0.00   SAND      0.70       120.00        30.00     25.00       30.00**",
                  "            10.00   CLAY      0.80*      110.00         0.00      9.00        4.80**",
                  "            20.00   SILT      0.80       115.00        28.00     16.80**     22.80**"});
}

// USACE with API RP-2A: the clay row without K shows 0.80, not the USACE
// factor.
TEST(InputEchoSoilTable, V5UsaceWithOthers) {
  CheckSoilTable("0 1 0 1 0 0 0 0 0 0 0",
                 {kBlankHeadLine, L("                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq"),
                  L("          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR"),
                  L(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR       ARMY C.")},
                 {"             0.00   SAND      0.70       120.00        30.00     25.00       23.00**",
                  "            10.00   CLAY      0.80*      110.00         0.00      9.00        1.00**",
                  "            20.00   SILT      0.80       115.00        28.00     16.80**     19.88**"});
}

TEST(InputEchoSoilTable, V6FhwaUsaceAndOthers) {
  CheckSoilTable(
      "1 1 0 1 0 0 0 0 0 0 0",
      {kBlankHeadLine, L("                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq          Nq"),
       L("          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR      FACTOR"),
       L(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR        FHWA        ARMY C.")},
      {"             0.00   SAND      0.70       120.00        30.00     25.00       30.00**     23.00**",
       "            10.00   CLAY      0.80*      110.00         0.00      9.00        4.80**      1.00**",
       "            20.00   SILT      0.80       115.00        28.00     16.80**     22.80**     19.88**"});
}

// FHWA alone with every K and Nq given: plain rows, no "*" note, but the "**"
// note all the same, after one empty line.
TEST(InputEchoSoilTable, FhwaAloneNotesTheEstimatedFactorEvenWhenAllAreGiven) {
  InputDeck deck = ThreeSoils("1 0 0 0 0 0 0 0 0 0 0");
  deck.soil[1].layer = "10 2 0.9 110 0 9";
  deck.soil[2].layer = "20 3 0.8 115 28 12";
  Echo echo;
  EchoOf(deck.Text(), echo);
  echo.ExpectAfter(L("  FT.                        LB/FT^3"),
                   {"             0.00   SAND      0.70       120.00        30.00     30.00**",
                    "            10.00   CLAY      0.90       110.00         0.00      4.80**",
                    "            20.00   SILT      0.80       115.00        28.00     22.80**", "",
                    L("** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE"), "", ""});
}

// The lateral earth pressure shown for a clay row without one. USACE alone:
// English by su (1000 psf = 1 ksf: 0.75); SI long pile by r = TL x 1000 / OD
// with TL the embedded length: 30 m / 600 mm gives r = 50 and 1.00, 40 m
// gives r = 66.7 and 1.2142857 - 0.0042857 x 66.67 = 0.93. A stick-up of 2 m
// on a 32 m pile still gives 1.00 (the total length would give r = 53.3 and
// 0.99). With API RP-2A selected as well the default 0.80 is shown.
TEST(InputEchoSoilTable, UsaceClayFactorOfARowWithoutK) {
  const struct {
    const char* name;
    const char* units;
    const char* pile;
    const char* methods;
    const char* su;
    const char* longPile;
    const char* expected;
  } cases[] = {
      {"English by su", "1 5 2 1", "0 0 12 11 29000000 10 0 0 0 0", "0 1 0 0 0 0 0 0 0 0 0", "1000", "0", "0.75"},
      {"English with API", "1 5 2 1", "0 0 12 11 29000000 10 0 0 0 0", "0 1 0 1 0 0 0 0 0 0 0", "1000", "0", "0.80"},
      {"SI long pile r = 50", "2 5 2 1", "0 0 600 550 200000000 30 0 0 0 0", "0 1 0 0 0 0 0 0 0 0 0", "50", "1",
       "1.00"},
      {"SI long pile r = 66.7", "2 5 2 1", "0 0 600 550 200000000 40 0 0 0 0", "0 1 0 0 0 0 0 0 0 0 0", "50", "1",
       "0.93"},
      {"SI long pile, embedded length", "2 5 2 1", "0 0 600 550 200000000 32 2 0 0 0", "0 1 0 0 0 0 0 0 0 0 0", "50",
       "1", "1.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputDeck deck;
    deck.units = c.units;
    deck.pile = c.pile;
    deck.methods = c.methods;
    deck.soilDepth = "60 0";
    // 110 lb/ft3; the SI decks take 17 kN/m3 (110 kN/m3 is refused).
    const std::string gamma = c.units[0] == '1' ? "110" : "17";
    deck.soil = {{"0 2 0 " + gamma + " 0 9", Props(c.su, "0")}, {"60 2 0.7 " + gamma + " 0 9", Props(c.su, "0")}};
    deck.plug = std::string("0 0 ") + c.longPile;
    Echo echo;
    EchoOf(deck.Text(), echo);
    const std::string shown = std::string("             0.00   CLAY      ") + c.expected + "* ";
    EXPECT_TRUE(echo.HasStarting(shown)) << shown;
  }
}

// The methods block with every option line: USACE with a user critical depth
// and the long-pile option, ICP/MTD drained, codes 10 and 11 left out of the
// list, tension with API RP-2A and its reduction factor.
TEST(InputEcho, MethodsAndOptions) {
  InputDeck deck;
  deck.options = "0 1 1 0 7 1 1";  // ICP/MTD for load transfers, offshore, reduced
  deck.methods = "1 1 1 1 1 1 1 1 1 1 1";
  deck.critical = "2 25";
  deck.plug = "1 0 1";
  deck.tension = "1 0.7";
  Echo echo;
  EchoOf(deck.Text(), echo);
  echo.ExpectAfter(L("METHOD FOR UNIT LOAD TRANSFERS : "),
                   {L("- ICP/MTD (Imperial College of London)"),
                    L("  Reduced Unit Side Friction and Unit Side Resistance are used."),
                    "",
                    L("COMPUTATION METHOD(S) FOR PILE CAPACITY : "),
                    L("- FHWA (Federal Highway Administration)"),
                    L("- USACE (U.S. Army Corps of Engineers)"),
                    L("  # Critical Depth Method for Sand:"),
                    L("    At User-Specified Critical Depth =     25.00 FT."),
                    L("  Use Long Pile Option"),
                    L("- Revised Lambda"),
                    L("- API RP 2A (American Petroleum Institute)"),
                    L("- Load-transfer Units specified by User"),
                    L("- NGI (Norwegian Geotechnical Institute)"),
                    L("- ICP/MTD (Imperial College of London)"),
                    L("  # Use Drained Condition for Clay"),
                    L("- FUGRO (Offshore Driven Piles in Sand)"),
                    L("- UWA (University of Western Australia)"),
                    "",
                    L("TYPE OF LOADING : "),
                    L("- TENSION  "),
                    L("  REDUCTION FACTOR FOR TENSION LOADING =      0.70"),
                    "",
                    L("PILE TYPE : ")});
}

// Only UCPT selected: the list of methods is empty and the soil table has no
// method Nq (variant V0). USACE chosen for load transfers leaves out the t-z
// parameters.
TEST(InputEcho, OnlyUcptSelected) {
  InputDeck deck;
  deck.options = "0 1 1 0 10 1 0";
  deck.methods = "0 0 0 0 0 0 0 0 0 1 0";
  Echo echo;
  EchoOf(deck.Text(), echo);
  echo.ExpectAfter(L("METHOD FOR UNIT LOAD TRANSFERS : "),
                   {L("- UCPT (The Unified CPT-Based Offshore Piles)"),
                    L("  Unfactored Unit Side Friction and Unit Side Resistance are used."), "",
                    L("COMPUTATION METHOD(S) FOR PILE CAPACITY : "), "", L("TYPE OF LOADING : ")});
  echo.ExpectAfter(L("SOIL INFORMATIONS :"),
                   {kBlankHeadLine, L("                  LATERAL    EFFECTIVE    FRICTION   BEARING")});
  EXPECT_TRUE(echo.Has(L(" DEPTH     Z PEAK      T RESIDUAL                          ")));

  InputDeck usace = deck;
  usace.options = "0 1 1 0 2 1 0";
  Echo withUsace;
  EchoOf(usace.Text(), withUsace);
  EXPECT_FALSE(withUsace.Has(L(" DEPTH     Z PEAK      T RESIDUAL                          ")));
}

// The pile sections: the area computed from the section, the enhanced end
// section of an open pipe (shown with the default length, whose 1e-7 short of
// the total length differs from the embedded length; left out when it equals
// the embedded length), and a closed pipe without end-section or plug lines.
TEST(InputEcho, PileSections) {
  InputDeck open;
  open.units = "1 5 2 0";
  open.pile = "0 0 24 23 29000000 10 0 0 0 0";
  Echo echo;
  EchoOf(open.Text(), echo);
  // 0.7854 x (24^2 - 23^2) = 0.7854 x 47 = 36.91 in2.
  echo.ExpectAfter(L("- MODULUS OF ELASTICITY     = 0.290E+08 PSI"),
                   {L("- CROSS SECTION AREA        =     36.91 IN2")});
  EXPECT_NEAR(echo.run.m.XAREA, 36.9138, 1e-9);
  echo.ExpectAfter(L("- PRINTING INCREMENT        =         5"),
                   {L("- LENGTH OF ENHANCED "), L("  END SECTION               =     10.00 FT."),
                    L("- INTERNAL DIAMETER OF "), L("  ENHANCED END SECTION      =     23.00 IN."), "",
                    L("PLUGGED/UNPLUGGED CONDITIONS : "), L("Internal Pile Plug Calculated by Program"), ""});

  InputDeck fullLength = open;
  fullLength.pile = "0 0 24 23 29000000 10 2 0 0 0";  // embedded 8 ft
  fullLength.endSection = "8 20 0 0";
  fullLength.plug = "0 2 0";
  Echo full;
  EchoOf(fullLength.Text(), full);
  full.ExpectAfter(L("- PRINTING INCREMENT        =         5"),
                   {"", L("PLUGGED/UNPLUGGED CONDITIONS : "), L("Unplugged for open-ended pile")});

  InputDeck closed = open;
  closed.units = "1 5 2 1";
  Echo closedEcho;
  EchoOf(closed.Text(), closedEcho);
  closedEcho.ExpectAfter(L("- PRINTING INCREMENT        =         5"), {"", "", L("SOIL INFORMATIONS :")});
  EXPECT_FALSE(closedEcho.Has(L("- LENGTH OF ENHANCED ")));
  EXPECT_FALSE(closedEcho.Has(L("PLUGGED/UNPLUGGED CONDITIONS : ")));
}

// A tapered timber pile with FHWA: taper angle and the straight and tapered
// lengths from the total length; without a straight length one empty line.
// Its properties show no inner diameter.
TEST(InputEcho, TaperedPile) {
  InputDeck deck;
  deck.units = "1 5 2 0";
  deck.pile = "0 0 14 0 1600000 40 2 0 0 0";
  deck.endSection = "0 0 10 0";
  deck.options = "0 1 2 0.35 1 0 0";
  deck.methods = "1 0 0 0 0 0 0 0 0 0 0";
  deck.soilDepth = "60 0";
  Echo echo;
  EchoOf(deck.Text(), echo);
  echo.ExpectAfter(
      L("Timber pile"),
      {L("Angle of taper for a tapered pile  (degrees) =     0.350"), L("Pile Straigth Length, ST =     10.00 FT."),
       L("Pile Tapered Length, TPL =     30.00 FT."), "", "", L(" AVERAGE DEPTH TO ESTIMATE TIP RESISTANCE: ")});
  echo.ExpectAfter(L("CIRCULAR PILE PROPERTIES : "),
                   {L("- OUTSIDE DIAMETER, OD      =     14.00 IN."), L("- TOTAL PILE LENGTH, TL     =     40.00 FT."),
                    L("- BATTER ANGLE              =      0.00 DEG")});
  // 0.7854 x 14^2 = 153.94 in2.
  EXPECT_TRUE(echo.Has(L("- CROSS SECTION AREA        =    153.94 IN2")));

  deck.endSection = "0 0 0 0";
  Echo straight;
  EchoOf(deck.Text(), straight);
  straight.ExpectAfter(L("Timber pile"), {L("Angle of taper for a tapered pile  (degrees) =     0.350"), "", "",
                                          L(" AVERAGE DEPTH TO ESTIMATE TIP RESISTANCE: ")});
}

// The changes the echo leaves in the model, each made where later lines read
// it: the total length shown while TL becomes the embedded length, the batter
// shown in degrees and kept in radians, the user unit values shown in ksf and
// restored to psf for the grid.
TEST(InputEcho, ModelChangesForLaterSteps) {
  InputDeck deck;
  deck.pile = "0 0 12 11 29000000 10 2 0 0 0";
  deck.endSection = "0 0 0 5";
  deck.soil[0].properties = "2000 90000 0 0 0 0 0 800 40000 1 1 0 0 0 0 0 1 0 0 1 1";
  Echo echo;
  EchoOf(deck.Text(), echo);
  const AnalysisModel& m = echo.run.m;
  EXPECT_EQ(m.MODUNIT.View(), "PSI");
  EXPECT_DOUBLE_EQ(m.TL, 8.0);
  EXPECT_DOUBLE_EQ(m.BATTER, 5.0 * 0.017453293);
  EXPECT_DOUBLE_EQ(m.SOIL(1, kLUFRIC), 800.0);
  EXPECT_DOUBLE_EQ(m.SOIL(1, kLUBEAR), 40000.0);
  EXPECT_TRUE(echo.Has(L("- TOTAL PILE LENGTH, TL     =     10.00 FT.")));
  EXPECT_TRUE(echo.Has(L("- BATTER ANGLE              =      5.00 DEG")));
  // The first row has its own limits; the second is unlimited and marked.
  echo.ExpectAfter(L("  KSF       KSF        KSF       KSF               KSF       KSF"),
                   {"          0.20E+01  0.90E+02        0.00      0.00   0.00       0.80     40.00",
                    "          0.10E+08* 0.10E+08*       0.00      0.00   0.00       0.00      0.00", "",
                    L("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ")});
}

// The offshore soil table (qc from psf in ksf), t-z parameters with only the
// residual defaulted (an empty line before its note), one t-z factor row of
// zeros for a count of 1, and the q-w factors.
TEST(InputEcho, OffshoreAndLoadTransferTables) {
  InputDeck deck;
  deck.options = "0 1 1 0 6 1 0";  // NGI for load transfers, offshore
  deck.methods = "0 0 0 0 0 1 0 0 0 0 0";
  deck.soil = {{"0 1 0.8 120 30 0", "0 0 0 12 2 0 150000 0 0 1 1 0 0.3 0 0 0 0 1 1 1 1"},
               {"20 2 0.8 110 0 0", "0 0 1000 500 1.5 25 0 0 0 1 1 0 0.2 0 0 4 0 1 1 1 1"}};
  deck.tzFactors = "1\n1";
  deck.qwFactors = "1\n0.8 1.2";
  Echo echo;
  EchoOf(deck.Text(), echo);
  echo.ExpectAfter(L("        PLASTIC    YIELD      Qc          SOIL               "),
                   {L("         INDEX    STRESS     FROM      SENSITIVITY           "),
                    L(" DEPTH     PI      RATIO     CPT           St                "),
                    L("  FT.      %                 KSF"),
                    "             0.00   0.00    12.00    0.150E+03    0.000E+00",
                    "            20.00  25.00     1.50    0.000E+00    0.400E+01",
                    "",
                    "",
                    kBlankHeadLine,
                    "",
                    L(" DEPTH     Z PEAK      T RESIDUAL                          "),
                    L("    FT.      IN."),
                    "             0.00     0.300         0.90 **",
                    "            20.00     0.200         0.90 **",
                    "",
                    L("** DEFAULT VALUE = 0.9"),
                    "",
                    "",
                    L("TZ FACTORS ALONG DEPTH"),
                    "",
                    L(" DEPTH    T-FACTOR     Z-FACTOR   "),
                    L("  FT."),
                    "             0.00    0.000       0.000",
                    "",
                    "",
                    L("QW FACTORS AT PILE TIP"),
                    "",
                    L(" Q-FACTOR =     0.800"),
                    L(" W-FACTOR =     1.200"),
                    L("")});
  EXPECT_EQ(echo.lines.back(), L(""));
}

// The whole echo of two example inputs, compared line by line with expected
// files (rewritten by VELKO_UPDATE_GOLDEN=1, then checked by hand).
//
// english_pipe_sand_over_clay.echo, checked against the layouts: the title
// cut to 70 columns and designer and job number to 60; API RP-2A alone (no
// sub-lines); open-ended pipe with the default tip averaging; E = 0.290E+08
// PSI; XAREA = 0.7854 x (24^2 - 22^2) = 72.26 in2; the default enhanced end
// section (80.00 ft, ID 22.00 in) and the plug computed by the program; soil
// table V0 with the API factor for phi - 5 (27 deg: 28.00, 29 deg: 36.00,
// clay at -5 deg: 8.00) marked "**" on every row and its note; unlimited
// limits as 0.10E+08 with "*" and the note; su and remolded su in ksf for
// clay, the blow count for sand; LRFD 1.000; z peak 0.01 x 24 = 0.240 in and
// t residual 0.90, both defaulted, and both notes without an empty line
// between them.
//
// si_concrete_pile_clay.echo: 450 mm square precast pile described by its
// perimeter 1800 mm: the non-circular properties with the perimeter and the
// tip area as read (0.20 m2), XAREA = the tip area; MODUNIT KPA; labels M.,
// MM., KN/M^3, KPA, M2 with their trailing blanks; z peak 0.01 x 1800 /
// 3.1416 = 5.730 mm.
TEST(InputEcho, WholeEchoOfExampleInputs) {
  const std::string source = VELKO_SOURCE_DIR;
  for (const char* name : {"english_pipe_sand_over_clay", "si_concrete_pile_clay"}) {
    SCOPED_TRACE(name);
    Echo echo;
    EchoOf(ReadText(source + "/examples/" + name + ".dat"), echo);
    const std::string expectedPath = source + "/tests/run/golden/" + name + ".echo";
    if (std::getenv("VELKO_UPDATE_GOLDEN") != nullptr)
      std::ofstream(expectedPath, std::ios::binary) << echo.run.reportText.str();
    const std::vector<std::string> expected = Lines(ReadText(expectedPath));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(echo.lines.size(), expected.size());
    for (std::size_t k = 0; k < echo.lines.size() && k < expected.size(); ++k)
      EXPECT_EQ(echo.lines[k], expected[k]) << "echo line " << k + 1;
  }
}

}  // namespace
}  // namespace velko::test
