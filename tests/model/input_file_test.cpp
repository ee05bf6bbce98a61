#include "model/input_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/internal_error.h"
#include "model/input_deck.h"
#include "model/pile_line.h"
#include "support/input_deck.h"
#include "support/text.h"

namespace velko {
namespace {

using InputText = test::InputDeck;

// Open-ended 24 in pipe, 80 ft long with 5 ft stick-up, API RP-2A, over sand rows of 120
// and 110 pcf, then submerged clay rows of 62 and 58 pcf down to 90 ft.
InputText SandOverClay() {
  InputText d;
  d.title = "Open-ended pipe pile in sand over clay, a title longer than seventy-two characters";
  d.designer = "A. Designer";
  d.job = "JOB-17";
  d.units = "1 5 4 0";
  d.pile = "0 452.39 24 22 29000000 80 5";
  d.soilDepth = "90 30.5";
  d.soil = {
      {"0 1 0.8 120 32 0", "2000 200000 0 12 3 7 150000 500 40000 0.9 0.8 0 0 0 0 1  1 0 0 1 1"},
      {"10 1 0.8 110 34 0", "2000 200000 0 25 0 0 0 0 0 1 1 0.5 0.3 0.8 0 1  0 1 1 0 0"},
      {"10 2 0 62 0 0", "0 0 1000 500 1.5 25 0 0 0 1 1 2 0 0 0 2  1 1 1 1 1"},
      {"90 2 0 58 0 0", "0 0 2500 1200 1.2 20 0 0 0 1 1 2 0 0 0 2  1 1 1 1 1"},
  };
  d.tension = "0 1.0";
  return d;
}

// The first `count` lines of a text: a file that ends early.
std::string FirstLines(const std::string& text, std::size_t count) {
  const std::vector<std::string> lines = test::Lines(text);
  std::string out;
  for (std::size_t k = 0; k < count && k < lines.size(); ++k) out += lines[k] + "\n";
  return out;
}

std::unique_ptr<AnalysisModel> Read(const std::string& content) {
  auto m = std::make_unique<AnalysisModel>();
  FreeFormatReader in("input.dat", content);
  FillModel(ReadDeck(in), *m);
  EXPECT_TRUE(in.AtEnd()) << "the reader stopped at line " << in.LineNumber();
  return m;
}

std::string ReadError(const std::string& content) {
  std::string message = "no error";
  try {
    FreeFormatReader in("input.dat", content);
    ReadDeck(in);
  } catch (const InputError& e) {
    message = e.what();
  }
  return message;
}

TEST(ReadInputFile, EnglishFileWithDefaultsConversionsAndWaterTable) {
  const auto m = Read(SandOverClay().Text());
  EXPECT_EQ(m->TITLE.View(), SandOverClay().title.substr(0, 72) + std::string(255 - 72, ' '));
  EXPECT_EQ(m->DESIGNER.Trimmed(), "A. Designer");
  EXPECT_EQ(m->JOBNUMBER.Trimmed(), "JOB-17");
  EXPECT_EQ(m->UNITS, 1);
  EXPECT_EQ(m->NPRINT, 5);
  EXPECT_EQ(m->NLAYER, 4);
  EXPECT_EQ(m->CLOSEDEND, 0);

  // Pile line with 7 numbers; tip area in ft2.
  EXPECT_DOUBLE_EQ(m->TIPAREA, 452.39 / 144.0);
  EXPECT_DOUBLE_EQ(m->OD, 24.0);
  EXPECT_DOUBLE_EQ(m->ID, 22.0);
  EXPECT_DOUBLE_EQ(m->EMOD, 29000000.0);
  EXPECT_DOUBLE_EQ(m->TL, 80.0);
  EXPECT_DOUBLE_EQ(m->PSL, 5.0);
  EXPECT_EQ(m->ELEVOUT, 0);
  EXPECT_DOUBLE_EQ(m->GROUNDELEV, 0.0);
  EXPECT_EQ(m->TIPAVG, 1);
  EXPECT_DOUBLE_EQ(m->TIPAVGDIAM, 1.5);

  // No enhanced end section: the tip section is the pile.
  EXPECT_DOUBLE_EQ(m->ENDLEN, 80.0 - 1e-7);
  EXPECT_DOUBLE_EQ(m->ENDID, 22.0);
  EXPECT_DOUBLE_EQ(m->DZ, 1.0);
  EXPECT_EQ(m->PILETYPE, 1);
  EXPECT_EQ(m->LTMETHOD, 4);
  EXPECT_EQ(m->METHOD(4), 1);
  EXPECT_EQ(m->METHOD(1), 0);
  EXPECT_EQ(m->NOFFSHORE, 0);
  EXPECT_DOUBLE_EQ(m->SOILDEPTH, 90.0);
  EXPECT_DOUBLE_EQ(m->XAREA, 30.5);
  EXPECT_DOUBLE_EQ(m->TENSIONFACTOR, 1.0);

  // Sand row 1: blow count moves from LSUR to LNYSR, stresses psf to ksf,
  // defaults from OD; the user unit values stay as written.
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLSUR), 0.0);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLNYSR), 12.0);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLFMAX), 2.0);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLQMAX), 200.0);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLUFRIC), 500.0);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLUBEAR), 40000.0);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLQC), 150000.0);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLPI), 7.0);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLLRFDF), 0.9);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLLRFDB), 0.8);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLZC), 1.2);      // 0.05 OD
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLZPEAK), 0.24);  // 0.01 OD
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLTRES), 0.9);
  EXPECT_EQ(m->FMAXFLAG(1), 0);
  EXPECT_EQ(m->QMAXFLAG(1), 0);
  // Sand row 2: values given, limits by default.
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLZC), 0.5);
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLZPEAK), 0.3);
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLTRES), 0.8);
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLFMAX), 9999999.0);
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLQMAX), 9999999.0);
  EXPECT_EQ(m->FMAXFLAG(2), 1);
  EXPECT_EQ(m->QMAXFLAG(2), 1);
  // Clay row 3: strengths in ksf, yield stress ratio kept, adhesion case kept.
  EXPECT_DOUBLE_EQ(m->SOIL(3, kLSU), 1.0);
  EXPECT_DOUBLE_EQ(m->SOIL(3, kLSUR), 0.5);
  EXPECT_DOUBLE_EQ(m->SOIL(3, kLNYSR), 1.5);
  EXPECT_DOUBLE_EQ(m->SOIL(3, kLZC), 2.0);
  EXPECT_DOUBLE_EQ(m->SOIL(3, 1), 0.0);
  EXPECT_DOUBLE_EQ(m->LDEPTH(4), 90.0);

  // The first row below 75 pcf sets the water table.
  EXPECT_DOUBLE_EQ(m->WATERDEPTH, 10.0);
  EXPECT_EQ(m->LENUNIT.View(), "FT.");
  EXPECT_EQ(m->WEIGHTUNIT.View(), "LB/FT^3");
}

TEST(ReadInputFile, SiFileWithPerimeterAndOffshoreGroup) {
  InputText t = SandOverClay();
  t.units = "2 2 2 1";
  t.pile = "1800 0.2025 450 100 3.0E7 18 0.5";
  t.options = "0 0.5 3 0 4 1 0";
  t.methods = "0 0 0 1 0 1 0 1 0 1 1";
  t.soil = {
      {"0 1 0.8 18 32 0", "0 0 0 12 3 0 0 0 0 1 1 0 0 0 0 1  1 0 0 1 1"},
      {"25 2 0 8 0 0", "50 2000 60 30 1.5 25 0 0 0 1 1 2 5 0 0 2  0 0 0 1 0"},
  };
  const auto m = Read(t.Text());
  EXPECT_EQ(m->UNITS, 2);
  const double od = 1800.0 / 3.1416;
  EXPECT_DOUBLE_EQ(m->PERIMETER, 1800.0);
  EXPECT_DOUBLE_EQ(m->OD, od);
  EXPECT_DOUBLE_EQ(m->ID, 0.0);
  EXPECT_DOUBLE_EQ(m->ENDID, 0.0);  // from ID after the perimeter override
  EXPECT_DOUBLE_EQ(m->TIPAREA, 0.2025);
  EXPECT_DOUBLE_EQ(m->EMOD, 3.0e7);
  EXPECT_EQ(m->NOFFSHORE, 4);
  // Sand row: defaults from the equivalent diameter, mm to m.
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLZC), 0.05 * od * 0.001);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLZPEAK), 0.01 * od * 0.001);
  EXPECT_DOUBLE_EQ(m->SOIL(1, kLNYSR), 12.0);
  // Clay row: stresses stay in kPa, the adhesion case is not converted.
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLFMAX), 50.0);
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLSU), 60.0);
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLSUR), 30.0);
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLZC), 2.0);
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLZPEAK), 0.005);
  EXPECT_DOUBLE_EQ(m->WATERDEPTH, 25.0);
  EXPECT_EQ(m->LENUNIT.View(), "M. ");
  EXPECT_EQ(m->WEIGHTUNIT.View(), "KN/M^3 ");
}

TEST(ReadInputFile, WaterTableAndOffshoreCountDependOnUnitsAndSwitch) {
  struct Case {
    const char* units;
    const char* options;
    double gamma;
    double water;
    int noffshore;
  };
  const Case cases[] = {
      {"1 5 2 0", "0 1 1 0 4 1 0", 80.0, 99999.0, 4},  // no English row below 75
      {"2 5 2 0", "0 1 1 0 4 0 0", 11.0, 10.0, 0},     // offshore switch off
      {"3 5 2 0", "0 1 1 0 4 2 0", 5.0, 99999.0, 0},   // other units: no water table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    InputText t = SandOverClay();
    t.units = c.units;
    t.options = c.options;
    t.methods = "0 0 0 1 0 1 1 0 1 1 0";
    const std::string g = std::to_string(c.gamma);
    const bool english = c.units[0] == '1';
    if (!english) t.pile = "0 0.16 610 590 200000000 24 1.5";  // SI values: a tip area of 452 m2 is refused
    t.soil = {{english ? "0 2 0 120 0 0" : "0 2 0 20 0 0", "0 0 1 0 0 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 0"},
              {"10 2 0 " + g + " 0 0", "0 0 1 0 0 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 0"}};
    const auto m = Read(t.Text());
    EXPECT_DOUBLE_EQ(m->WATERDEPTH, c.water);
    EXPECT_EQ(m->NOFFSHORE, c.noffshore);
  }
}

TEST(ReadInputFile, PileDimensionLineOptionalPositions) {
  struct Case {
    const char* tail;  // numbers after the seven required ones
    int elevout;
    double groundelev;
    int tipavg;
    double tipavgdiam;
  };
  const Case cases[] = {
      {"", 0, 0.0, 1, 1.5},
      {" 1.9", 1, 0.0, 1, 1.5},
      {" 1 105.5", 1, 105.5, 1, 1.5},
      {" 0 0 0", 0, 0.0, 0, 0.0},
      {" 0 0 2", 0, 0.0, 2, 3.0},
      {" 0 0 5", 0, 0.0, 5, 1.5},
      {" 1 105.5 0 7", 1, 105.5, 1, 1.5},  // eleven numbers: position 10 ignored
      {" 1 -2.5 1", 1, -2.5, 1, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    InputText t = SandOverClay();
    t.pile = std::string("0 452.39 24 22 29000000 80 5") + c.tail;
    const auto m = Read(t.Text());
    EXPECT_EQ(m->ELEVOUT, c.elevout);
    EXPECT_DOUBLE_EQ(m->GROUNDELEV, c.groundelev);
    EXPECT_EQ(m->TIPAVG, c.tipavg);
    EXPECT_DOUBLE_EQ(m->TIPAVGDIAM, c.tipavgdiam);
  }
}

TEST(ReadInputFile, PerimeterOverridesDiametersAndEndSectionIsKept) {
  InputText t = SandOverClay();
  t.pile = "48 0 24 22 29000000 80 5";
  t.endSection = "5 20 10 2.5";
  const auto m = Read(t.Text());
  EXPECT_DOUBLE_EQ(m->OD, 48.0 / 3.1416);
  EXPECT_DOUBLE_EQ(m->ID, 0.0);
  EXPECT_DOUBLE_EQ(m->ENDLEN, 5.0);
  EXPECT_DOUBLE_EQ(m->ENDID, 20.0);
  EXPECT_DOUBLE_EQ(m->ST, 10.0);
  EXPECT_DOUBLE_EQ(m->BATTER, 2.5);
}

// The deck keeps the numbers of the pile-dimension line as written: at most
// fifty, from its first thousand characters; a named position beyond the
// line reads as 0.
TEST(ReadDeck, PileLineKeepsItsNumbersAsWritten) {
  const std::string base = "48 452.39 24 22 29000000 80 5";
  struct Case {
    std::string pile;
    std::size_t count;
    double groundelev;
  };
  const Case cases[] = {
      {base, 7, 0.0},
      {base + " 1 105.5 60*0", 50, 105.5},
      {base + std::string(995 - base.size(), ' ') + "1 2 3 4", 10, 2.0},  // "4" lies beyond 1000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pile.substr(0, 60));
    InputText t = SandOverClay();
    t.pile = c.pile;
    FreeFormatReader in("input.dat", t.Text());
    const velko::InputDeck deck = ReadDeck(in);
    EXPECT_EQ(deck.COLUMNS.size(), c.count);
    EXPECT_DOUBLE_EQ(PileLineValue(deck, "PERIMETER"), 48.0);
    EXPECT_DOUBLE_EQ(PileLineValue(deck, "OD"), 24.0);  // as written, beside a perimeter
    EXPECT_DOUBLE_EQ(PileLineValue(deck, "TL"), 80.0);
    EXPECT_DOUBLE_EQ(PileLineValue(deck, "GROUNDELEV"), c.groundelev);
  }
}

TEST(ReadInputFile, AllOptionalTablesAreRead) {
  InputText t = SandOverClay();
  t.options = "0 1 1 1.5 4 0 0";
  t.tzCurves = "1\n2\n12.5\n40";  // verification t-z depths
  t.tension = "1 0.7";
  t.plug = "1 2 0";              // drained / plug / long pile
  t.areas = "2 0\n0 30\n80 25";  // area table read even with AREAOPT 0
  t.critical = "2 45";
  t.tzFactors = "1\n2\n0 1 1\n80 0.5 2";
  t.tipMoves = "1\n3\n0\n0.1\n0.25";  // zero allowed
  t.qwFactors = "1\n1.2 0.8";
  const auto m = Read(t.Text());
  EXPECT_EQ(m->NTZCURVE, 2);
  EXPECT_DOUBLE_EQ(m->TZCURVEDEPTH(2), 40.0);
  EXPECT_EQ(m->TENSION, 1);
  EXPECT_DOUBLE_EQ(m->TENSIONFACTOR, 0.7);
  EXPECT_EQ(m->PLUG, 2);
  EXPECT_EQ(m->NAREA, 2);
  EXPECT_EQ(m->AREAOPT, 0);
  EXPECT_DOUBLE_EQ(m->AREADIST(2), 80.0);
  EXPECT_DOUBLE_EQ(m->AREAVAL(2), 25.0);
  EXPECT_EQ(m->CRITOPT, 2);
  EXPECT_DOUBLE_EQ(m->CRITDEPTH, 45.0);
  EXPECT_EQ(m->NTZ, 2);
  EXPECT_DOUBLE_EQ(m->TZT(2), 0.5);
  EXPECT_DOUBLE_EQ(m->TZZ(2), 2.0);
  EXPECT_EQ(m->NTIPMOVE, 3);
  EXPECT_DOUBLE_EQ(m->TIPMOVE(3), 0.25);
  EXPECT_DOUBLE_EQ(m->QFACTOR, 1.2);
  EXPECT_DOUBLE_EQ(m->WFACTOR, 0.8);
  EXPECT_DOUBLE_EQ(m->TAPER, 1.5);  // a tension run drops the taper after the profile file, not here
}

TEST(ReadInputFile, SingleTzFactorHasNoRow) {
  InputText t = SandOverClay();
  t.tzFactors = "1\n1";
  t.tipMoves = "1\n2\n0.1\n0.2";
  const auto m = Read(t.Text());
  EXPECT_EQ(m->TZOPT, 1);
  EXPECT_EQ(m->NTZ, 1);
  EXPECT_EQ(m->TIPMOVEOPT, 1);
  EXPECT_EQ(m->NTIPMOVE, 2);
  EXPECT_DOUBLE_EQ(m->TIPMOVE(2), 0.2);
  EXPECT_EQ(m->QWOPT, 0);
}

TEST(ReadInputFile, FailuresNameTheLineAndTheItem) {
  struct Case {
    const char* what;
    std::string content;
    const char* message;
  };
  auto with = [](auto change) {
    InputText t = SandOverClay();
    change(t);
    return t.Text();
  };
  // Ends inside the second group of soil row 3 (line 15), after LFMAX and
  // LQMAX.
  const std::string cut = FirstLines(with([](InputText& t) { t.soil[2].properties = "0 0"; }), 15);
  const Case cases[] = {
      {"empty file", "", "input.dat, line 1: end of file while reading TITLE (the file is empty)"},
      {"layer count too large", with([](InputText& t) { t.units = "1 5 81 0"; }),
       "input.dat, line 4: NLAYER (the number of soil rows) must be between 0 and 80, found 81"},
      {"negative layer count", with([](InputText& t) { t.units = "1 5 -1 0"; }),
       "input.dat, line 4: NLAYER (the number of soil rows) must be between 0 and 80, found -1"},
      {"real layer count", with([](InputText& t) { t.units = "1 5 3.5 0"; }),
       "input.dat, line 4: expected NLAYER (the number of soil rows), an integer, found \"3.5\""},
      {"no soil rows", with([](InputText& t) { t.units = "1 5 0 0"; }),
       "input.dat, line 4: NLAYER must be at least 1: the input holds no soil rows"},
      {"zero printing increment", with([](InputText& t) { t.units = "1 0 4 0"; }),
       "input.dat, line 4: NPRINT (printing increment) must be at least 1, found 0"},
      {"zero diameter", with([](InputText& t) { t.pile = "0 452.39 0 0 29000000 80 5"; }),
       "input.dat, line 5: the outside diameter OD (or the perimeter) must be greater than zero"},
      {"short pile line", with([](InputText& t) { t.pile = "0 452.39 24 22 29000000 80"; }),
       "input.dat, line 5: the pile-dimension line holds 6 numbers; expected at least 7 (PERIMETER, TIPAREA, OD, "
       "ID, EMOD, TL, PSL)"},
      {"empty pile line", with([](InputText& t) { t.pile = ""; }),
       "input.dat, line 5: the pile-dimension line holds 0 numbers; expected at least 7 (PERIMETER, TIPAREA, OD, "
       "ID, EMOD, TL, PSL)"},
      {"word on the pile line", with([](InputText& t) { t.pile = "0 452.39 24in 22 29000000 80 5"; }),
       "input.dat, line 5: expected a number on the pile-dimension line (PERIMETER, TIPAREA, OD, ID, EMOD, TL, "
       "PSL, ...), found \"24in\""},
      {"huge modulus", with([](InputText& t) { t.pile = "0 452.39 24 22 1e308 80 5"; }),
       "input.dat, line 5: EMOD (the modulus of elasticity) of the pile-dimension line is \"1e+308\": a number of "
       "magnitude above 1E+15 is "
       "refused (no quantity of an analysis comes near it, and the computation would overflow)"},
      {"huge LRFD factor",
       with([](InputText& t) { t.soil[0].properties = "0 0 0 12 0 0 0 0 0 -2e15 1.0 0 0 0 0 1 1 1 1 1 1"; }),
       "input.dat, line 11: LLRFDF (the LRFD factor on unit friction of soil row 1) is \"-2e15\": a number of "
       "magnitude above 1E+15 is refused (no quantity of an analysis comes near it, and the computation would "
       "overflow)"},
      {"zero DZ", with([](InputText& t) { t.options = "0 0 1 0 4 0 0"; }),
       "input.dat, line 7: DZ must be greater than zero, found 0"},
      {"negative DZ", with([](InputText& t) { t.options = "0 -0.5 1 0 4 0 0"; }),
       "input.dat, line 7: DZ must be greater than zero, found -0.5"},
      {"real method flag", with([](InputText& t) { t.methods = "0 0 0 1 0 0 0 0 0 0 1."; }),
       "input.dat, line 8: expected METHOD(11) (the Alm and Hamre selection flag), an integer, found \"1.\""},
      {"word in a soil row", with([](InputText& t) { t.soil[1].layer = "10 1 0.8 110 phi 0"; }),
       "input.dat, line 12: expected LPHI (the friction angle of soil row 2), a number, found \"phi\""},
      {"soil type 4", with([](InputText& t) { t.soil[1].layer = "10 4 0.8 110 32 0"; }),
       "input.dat, line 12: LTYPE (the soil type of soil row 2) is 4: it must be 1, 2 or 3"},
      {"soil type 1.5", with([](InputText& t) { t.soil[0].layer = "0 1.5 0.8 110 32 0"; }),
       "input.dat, line 10: LTYPE (the soil type of soil row 1) is 1.5: it must be 1, 2 or 3"},
      {"real default flag",
       with([](InputText& t) { t.soil[3].properties = "0 0 2500 1200 1.2 20 0 0 0 1 1 2 0 0 0 2  1.0 1 1 1 1"; }),
       "input.dat, line 17: expected LZPEAKDEF (the Z PEAK default option of soil row 4), an integer, found "
       "\"1.0\""},
      {"end of file in a soil row", cut,
       "input.dat, line 16: end of file while reading LSU (the undrained shear strength of soil row 3) (this group "
       "began on line 15: an item may be missing there)"},
      {"too many verification depths", with([](InputText& t) { t.tzCurves = "1\n101"; }),
       "input.dat, line 19: NTZCURVE (the number of verification depths) is 101: it must be at least 0 and at most "
       "100"},
      {"too many areas", with([](InputText& t) { t.areas = "101 0"; }),
       "input.dat, line 21: NAREA (the number of area table rows) is 101: it must be at least 0 and at most 100"},
      {"too many t-z factors", with([](InputText& t) { t.tzFactors = "1\n101"; }),
       "input.dat, line 24: NTZ (the number of t-z factor rows) is 101: it must be at least 0 and at most 100"},
      {"too many tip movements", with([](InputText& t) { t.tipMoves = "1\n24"; }),
       "input.dat, line 25: NTIPMOVE (the number of assumed tip movements) is 24: it must be at least 0 and at most "
       "23"},
      {"negative tip movement", with([](InputText& t) { t.tipMoves = "1\n2\n0.1\n-0.2"; }),
       "input.dat, line 27: TIPMOVE(2) (the assumed tip movement 2) is -0.2 in: it must be at least 0 in and at "
       "most 120 in"},
      {"missing q-w factors", with([](InputText& t) { t.qwFactors = "1\n1.2"; }),
       "input.dat, line 27: end of file while reading WFACTOR (the W-FACTOR) (this group began on line 26: an item "
       "may be missing there)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadError(c.content), c.message);
  }
}

// The example files shipped with the engine are complete and consistent:
// each is read to its end, and its soil reaches two diameters below the tip.
TEST(ExampleFiles, ReadWithoutErrorToTheirEnd) {
  const char* const names[] = {"english_pipe_sand_over_clay", "si_concrete_pile_clay", "si_open_pipe_cpt"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string base = std::string(VELKO_SOURCE_DIR) + "/examples/" + name;
    std::string data, profile;
    ASSERT_TRUE(ReadWholeFile(base + ".dat", data));
    ASSERT_TRUE(ReadWholeFile(base + ".cpt", profile));
    auto m = std::make_unique<AnalysisModel>();
    FreeFormatReader in(std::string(name) + ".dat", data);
    FreeFormatReader pin(std::string(name) + ".cpt", profile);
    ASSERT_NO_THROW(FillModel(ReadDeck(in), *m));
    ASSERT_NO_THROW(FillProfile(ReadProfileDeck(pin), *m));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(pin.AtEnd());
    const double twoDiameters = m->UNITS == 1 ? m->OD / 6.0 : m->OD * 0.002;
    EXPECT_GE(m->LDEPTH(m->NLAYER), m->TL - m->PSL + twoDiameters);
    EXPECT_DOUBLE_EQ(m->SOILDEPTH, m->LDEPTH(m->NLAYER));
    EXPECT_EQ(m->METHOD(4), 1);
    EXPECT_EQ(m->LTMETHOD, 4);
    for (int j = 2; j <= m->NLAYER; ++j) EXPECT_GE(m->LDEPTH(j), m->LDEPTH(j - 1));
    for (int i = 2; i <= m->NCPT; ++i) EXPECT_GT(m->CPTZ(i), m->CPTZ(i - 1));
  }
}

}  // namespace
}  // namespace velko
