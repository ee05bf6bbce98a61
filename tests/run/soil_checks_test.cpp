#include "run/soil_checks.h"

#include "model/grid.h"
#include "support/captured_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace velko {
namespace {

// A run context on a fresh model, its console and report kept in strings.
struct TestRun : test::CapturedRun {
  void SetDepths(const std::vector<double>& depths) {
    m.NLAYER = static_cast<int>(depths.size());
    for (int j = 1; j <= m.NLAYER; ++j) m.LDEPTH(j) = depths[static_cast<std::size_t>(j - 1)];
  }
  // The soil-extent test and what the run writes of it; true when it proceeds.
  bool Extent() {
    const SoilExtent e = CheckSoilExtent(m);
    WriteSoilExtent(ctx, e);
    return !e.stop;
  }
  // A check's stop, written as the run writes it; true when there is none.
  bool Passes(const std::optional<RunStop>& stop) {
    if (stop) WriteStop(ctx, *stop);
    return !stop;
  }
};

constexpr const char* kProceeding = "\n\n         COMPUTATION IS PROCEEDING........\n";

// The console warning when no soil row reaches the required depth R.
std::string NoSoilAt(const char* required) {
  return std::string(
             "\n\n\n"
             "          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION\n"
             "          WAS PROVIDED AT THE DEPTH ") +
         required +
         "\n"
         "          PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE \n"
         "           PILE LENGTH PLUS TWO PILE DIAMETERS\n";
}

// The report message when SOILDEPTH lies above R.
std::string ProfileShallowerThan(const char* soilDepth, const char* required) {
  return std::string(
             "\n\n"
             "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE ") +
         soilDepth +
         "\n"
         "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER " +
         required + "\n";
}

// The line after a soil-extent stop that names the file, the line and the item.
std::string ExtentDetail(const char* soilDepth, const char* required) {
  return std::string(" pile.dat, line 9: SOILDEPTH ") + soilDepth +
         " is less than the embedded length TL - PSL (line 5) times cos(BATTER) plus two pile diameters, " + required +
         "\n";
}

// The report warning when the deepest soil row lies above R but SOILDEPTH
// reaches it.
std::string DeepestRowWarning(const char* deepestRow, const char* required) {
  return std::string("\n          WARNING: THE DEEPEST SOIL DATA POINT (") + deepestRow +
         ") LIES ABOVE THE PILE EMBEDDED\n          LENGTH PLUS TWO PILE DIAMETERS (" + required +
         "); ITS PROPERTIES ARE USED DOWN TO THAT DEPTH.\n";
}

// English open-ended pipe: OD 24 in, TL 60 ft, PSL 5 ft, so R = 55 + 4 = 59 ft.
// The deepest soil row and SOILDEPTH are tested separately: a shallow deepest
// row alone gives the same warning on the console and in the report and the
// run goes on (never the console's "does not proceed" text); a shallow
// SOILDEPTH stops the run, with its message and the line naming the item on
// both, after the console's note on the missing soil information when the
// rows are shallow too.
TEST(CheckSoilExtent, DeepestRowWarnsAndSoilDepthStops) {
  const struct {
    const char* what;
    double deepestRow, soilDepth;
    bool proceeds;
    std::string console, report;
  } cases[] = {
      {"profile reaching the required depth", 59.0, 59.0, true, kProceeding, ""},
      {"shallow profile", 58.99, 58.99, false,
       NoSoilAt("     59.00 FT.") + ProfileShallowerThan("  58.99 FT.", "     59.00 FT.") + ExtentDetail("58.99", "59"),
       ProfileShallowerThan("  58.99 FT.", "     59.00 FT.") + ExtentDetail("58.99", "59")},
      {"shallow deepest row", 50.0, 70.0, true, DeepestRowWarning("     50.00 FT.", "     59.00 FT.") + kProceeding,
       DeepestRowWarning("     50.00 FT.", "     59.00 FT.")},
      {"shallow soil depth", 70.0, 50.0, false,
       ProfileShallowerThan("  50.00 FT.", "     59.00 FT.") + ExtentDetail("50", "59"),
       ProfileShallowerThan("  50.00 FT.", "     59.00 FT.") + ExtentDetail("50", "59")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRun run;
    run.m.UNITS = 1;
    SetUnitLabels(run.m);
    run.m.OD = 24.0;
    run.m.TL = 60.0;
    run.m.PSL = 5.0;
    run.SetDepths({0.0, c.deepestRow});
    run.m.SOILDEPTH = c.soilDepth;
    run.m.INPUTFILE.Set("pile.dat");
    run.m.LINES.pile = 5;
    run.m.LINES.soilDepth = 9;
    EXPECT_EQ(run.Extent(), c.proceeds);
    EXPECT_EQ(run.ctx.status, c.proceeds ? 0 : 1);
    EXPECT_EQ(run.consoleText.str(), c.console);
    EXPECT_EQ(run.reportText.str(), c.report);
  }
}

// Batter (still in degrees) and the SI branch, which every unit code other
// than 1 takes. Each case passes just below R and stops just above it, the
// message showing R.
TEST(CheckSoilExtent, RequiredDepthWithBatterAndInSi) {
  struct Case {
    const char* what;
    int units;
    double od, tl, psl, batter;
    double passingDepth, stoppingDepth;
    const char* shownR;
  };
  const Case cases[] = {
      // 55 x cos(10 deg) + 4 = 58.164
      {"batter 10 degrees", 1, 24.0, 60.0, 5.0, 10.0, 58.17, 58.16, "     58.16 FT."},
      // 19 + 610 x 0.002 = 20.22
      {"SI, OD 610 mm", 2, 610.0, 20.0, 1.0, 0.0, 20.221, 20.219, "     20.22 M. "},
      {"unit code 3 as SI", 3, 610.0, 20.0, 1.0, 0.0, 20.221, 20.219, "     20.22 M. "},
  };
  for (const Case& c : cases) {
    for (const bool passing : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (passing ? " passing" : " stopping"));
      TestRun run;
      run.m.UNITS = c.units;
      SetUnitLabels(run.m);
      run.m.OD = c.od;
      run.m.TL = c.tl;
      run.m.PSL = c.psl;
      run.m.BATTER = c.batter;
      const double depth = passing ? c.passingDepth : c.stoppingDepth;
      run.SetDepths({0.0, depth});
      run.m.SOILDEPTH = depth;
      EXPECT_EQ(run.Extent(), passing);
      EXPECT_EQ(run.ctx.status, passing ? 0 : 1);
      if (!passing) {
        EXPECT_NE(run.consoleText.str().find(std::string("AT THE DEPTH ") + c.shownR), std::string::npos);
        EXPECT_NE(run.reportText.str().find(std::string("DIAMETER ") + c.shownR), std::string::npos);
      }
    }
  }
}

// A refusal is written to the console and the report alike.
TEST(CheckSoilRows, RefusesProfilesTheGridCannotUse) {
  const std::string sameDepth =
      "\n\n"
      "          COMPUTATION DOES NOT PROCEED BECAUSE THE FIRST TWO SOIL DATA POINTS\n"
      "          ARE AT THE SAME DEPTH       5.00 FT.\n"
      "          PLEASE NOTE THAT THE FIRST SOIL DATA POINT SHOULD BE AT THE GROUND SURFACE\n";
  const std::string sameDepthDetail =
      " pile.dat, line 10: LDEPTH of soil row 1 is 5 and soil row 2 (line 12) lies less than DZ/2 below it: the "
      "first soil row must be at the ground surface\n";
  const struct {
    const char* what;
    std::vector<double> depths;
    std::string message;  // empty: accepted
  } cases[] = {
      {"usual profile", {0.0, 10.0, 10.0, 30.0}, ""},
      {"single row", {0.0}, ""},
      {"first two rows at the surface", {0.0, 0.0, 20.0}, ""},
      {"first two rows at one depth", {5.0, 5.0, 20.0}, sameDepth + sameDepthDetail},
      {"first two rows that merging puts at one depth", {5.0, 5.1, 20.0}, sameDepth + sameDepthDetail},
      {"no rows",
       {},
       "\n\n          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL DATA POINTS WERE PROVIDED\n"
       " pile.dat, line 4: NLAYER 0: no soil rows\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestRun run;
    run.m.UNITS = 1;
    SetUnitLabels(run.m);
    run.SetDepths(c.depths);
    run.m.DZ = 0.5;
    run.m.INPUTFILE.Set("pile.dat");
    run.m.LINES.counts = 4;
    run.m.LINES.soilRow(1) = 10;
    run.m.LINES.soilRow(2) = 12;
    const bool ok = c.message.empty();
    EXPECT_EQ(run.Passes(CheckSoilRows(run.m)), ok);
    EXPECT_EQ(run.ctx.status, ok ? 0 : 1);
    EXPECT_EQ(run.consoleText.str(), c.message);
    EXPECT_EQ(run.reportText.str(), c.message);
  }
}

TEST(MergeSoilDepths, MergesCloseDepthsAndRoundsUpToOneIncrement) {
  struct Case {
    const char* what;
    std::vector<double> in;
    std::vector<double> out;
  };
  // DZ = 0.5 throughout.
  const Case cases[] = {
      {"closer than DZ/2 becomes one depth", {0.0, 10.2, 10.3}, {0.0, 10.2, 10.2}},
      {"between DZ/2 and DZ moves to one DZ", {0.0, 10.2, 10.6}, {0.0, 10.2, 10.7}},
      {"exactly DZ/2 moves to one DZ", {0.0, 10.0, 10.25}, {0.0, 10.0, 10.5}},
      {"exactly DZ stays", {0.0, 10.0, 10.5}, {0.0, 10.0, 10.5}},
      {"measured from the merged row above", {0.0, 10.2, 10.3, 10.5}, {0.0, 10.2, 10.2, 10.7}},
      {"a row above the previous one joins it", {0.0, 10.0, 9.0, 20.0}, {0.0, 10.0, 10.0, 20.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRun run;
    run.SetDepths(c.in);
    run.m.DZ = 0.5;
    MergeSoilDepths(run.m);
    for (int j = 1; j <= run.m.NLAYER; ++j)
      EXPECT_NEAR(run.m.LDEPTH(j), c.out[static_cast<std::size_t>(j - 1)], 1e-12) << "row " << j;
  }
}

TEST(CheckSegmentCount, AcceptsUpTo500Segments) {
  struct Case {
    double soilDepth, dz;
    int segments;
  };
  const Case cases[] = {{250.0, 0.5, 500}, {250.25, 0.5, 500}, {50.0, 0.1, 500}, {3.0, 1.0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soilDepth);
    TestRun run;
    run.m.SOILDEPTH = c.soilDepth;
    run.m.DZ = c.dz;
    EXPECT_FALSE(CheckSegmentCount(run.m).has_value());
    EXPECT_EQ(SegmentCount(run.m), c.segments);
  }
}

// A count beyond the integer range is refused too, shown as a full field.
TEST(CheckSegmentCount, StopsAbove500SegmentsOrWithoutAPositiveIncrement) {
  const std::string tooMany =
      " IS LARGER THAN\n"
      " DEFAULT VALUE 500. PLEASE CHANGE COMPUTATION SEGMENT LENGTH.\n";
  const std::string notPositive =
      " IS NOT POSITIVE.\n"
      " PLEASE CHANGE COMPUTATION SEGMENT LENGTH.\n";
  const struct {
    double soilDepth, dz;
    std::string message;
  } cases[] = {
      {250.5, 0.5,
       "\n\n YOUR NUMBERS OF SEGMENT  501" + tooMany +
           " pile.dat, line 9: SOILDEPTH 250.5 divided by DZ 0.5 (line 7) gives 501 segments; at most 500 are "
           "allowed\n"},
      // The count that the I4 field cannot show is named in full on the line after.
      {50.0, 1e-12,
       "\n\n YOUR NUMBERS OF SEGMENT ****" + tooMany +
           " pile.dat, line 9: SOILDEPTH 50 divided by DZ 1e-12 (line 7) gives 5e+13 segments; at most 500 are "
           "allowed\n"},
      {50.0, 0.0,
       "\n\n YOUR COMPUTATION SEGMENT LENGTH     0.0000" + notPositive +
           " pile.dat, line 7: DZ 0 must be greater than zero\n"},
      {50.0, -0.5,
       "\n\n YOUR COMPUTATION SEGMENT LENGTH    -0.5000" + notPositive +
           " pile.dat, line 7: DZ -0.5 must be greater than zero\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "SOILDEPTH " << c.soilDepth << ", DZ " << c.dz);
    TestRun run;
    run.m.SOILDEPTH = c.soilDepth;
    run.m.DZ = c.dz;
    run.m.INPUTFILE.Set("pile.dat");
    run.m.LINES.options = 7;
    run.m.LINES.soilDepth = 9;
    EXPECT_FALSE(run.Passes(CheckSegmentCount(run.m)));
    EXPECT_EQ(run.ctx.status, 1);
    EXPECT_EQ(run.consoleText.str(), c.message);
    EXPECT_EQ(run.reportText.str(), c.message);
  }
}

}  // namespace
}  // namespace velko
