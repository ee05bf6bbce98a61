// Whole runs in a temporary directory: the banner and header, the stops on a
// check of the soil profile, and every kind of bad input ending the run with
// status 1 and a message naming the file, the line and the item.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/deck_run.h"
#include "support/input_deck.h"
#include "support/run_dir.h"
#include "support/text.h"

namespace velko::test {
namespace {

std::string Rule(char c) { return Blanks(5) + std::string(73, c); }

TEST(RunControl, ReportOpensWithBannerHeaderAndTimeStamp) {
  RunDir dir;
  dir.WriteInputs(InputDeck().Text());
  ASSERT_EQ(dir.Run(), 0) << dir.console();
  const auto lines = Lines(dir.Read("pile.out"));
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[0], Rule('='));
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], Blanks(20) + "                VELKO TEST EDITION");
  EXPECT_EQ(lines[4], Blanks(20) + "   A Program for Analyzing the Axial Capacity ");
  EXPECT_EQ(lines[5], Blanks(20) + "   and Short-term Settlement of Driven Piles ");
  EXPECT_EQ(lines[6], Blanks(20) + "             under Axial Loading. ");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[9], Blanks(23) + "front 1");
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[15], Rule('='));
  EXPECT_EQ(lines[16], "");
  EXPECT_EQ(lines[17], "");
  EXPECT_EQ(lines[18], "     Model ran by                : Tester");
  EXPECT_EQ(lines[19], "");
  EXPECT_EQ(lines[20], "     Path to file locations      : " + dir.path().string() + "/");
  EXPECT_EQ(lines[21], "     Name of input data file     : pile.dat");
  EXPECT_EQ(lines[22], "");
  EXPECT_EQ(lines[23], Rule('-'));
  EXPECT_EQ(lines[24], Blanks(26) + "Time and Date of Analysis");
  EXPECT_EQ(lines[25], Rule('-'));
  EXPECT_EQ(lines[26], "");
  EXPECT_EQ(lines[27], Blanks(15) + "Date:  March 05, 2026     Time:  09:07:03");

  // The console gets the same banner, and none of the header lines.
  const auto console = Lines(dir.console());
  ASSERT_GT(console.size(), 17u);
  for (std::size_t k = 0; k <= 17; ++k) EXPECT_EQ(console[k], lines[k]) << "line " << k;
  EXPECT_EQ(dir.console().find("Model ran by"), std::string::npos);
}

// The input path is made absolute against the working directory and split
// into directory and name; the name keeps at most a three-letter extension.
TEST(RunControl, InputPathIsSplitIntoDirectoryAndName) {
  const struct {
    const char* inputPath;
    const char* directory;  // null: the run directory
    const char* name;
  } cases[] = {
      {"sub/../pile.dat", nullptr, "pile.dat"},
      {"/data/projects/pile1.inputdata", "/data/projects/", "pile1.input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inputPath);
    RunDir dir;
    dir.WriteInputs(InputDeck().Text(), c.inputPath);
    ASSERT_EQ(dir.Run(), 0) << dir.console();
    const auto lines = Lines(dir.Read("pile.out"));
    ASSERT_GT(lines.size(), 21u);
    const std::string directory = c.directory != nullptr ? c.directory : dir.path().string() + "/";
    EXPECT_EQ(lines[20], "     Path to file locations      : " + directory);
    EXPECT_EQ(lines[21], std::string("     Name of input data file     : ") + c.name);
  }
}

TEST(RunControl, ShortNamesFileAsksTheConsoleForTheFileNames) {
  RunDir dir;
  // Eight records: the prompts still ask for the input file again.
  dir.Write("names.dat", "ED\n\n\n\n\nTester\npile.dat\nwrong.dat\n");
  dir.Write("pile.dat", InputDeck().Text());
  dir.Write("pile.cpt", "0 0\n");
  EXPECT_EQ(dir.Run("pile.dat\nanswer.out\nanswer.plt\npile.cpt\n"), 0) << dir.console();
  const std::string console = dir.console();
  const auto in = console.find("ENTER A FILE NAME FOR YOUR INPUT FILE.");
  const auto out = console.find("ENTER A FILE NAME FOR YOUR OUTPUT FILE.");
  const auto plt = console.find("ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.");
  const auto cpt = console.find("ENTER A FILE NAME FOR YOUR DEPTH / CONE-RESISTANCE PROFILE FILE");
  ASSERT_NE(in, std::string::npos);
  ASSERT_NE(out, std::string::npos);
  ASSERT_NE(plt, std::string::npos);
  ASSERT_NE(cpt, std::string::npos);
  EXPECT_LT(in, out);
  EXPECT_LT(out, plt);
  EXPECT_LT(plt, cpt);
  EXPECT_NE(dir.Read("answer.out").find("COMPUTATION RESULT"), std::string::npos);
  EXPECT_TRUE(dir.Exists("answer.plt"));
}

// A names file that cannot give the run what it needs ends it on the console
// alone: there is no report to write to yet. The stop names the file, the
// line and the record's item where they are known.
TEST(RunControl, NamesFileThatCannotStartTheRunEndsItWithStatusOne) {
  const std::string longName(256, 'n');
  const std::string firstSix = "ED\n\n\n\n\nTester\n";
  const struct {
    const char* what;
    std::optional<std::string> names;  // none: no names.dat
    std::string console;
    std::string message;
    const char* file;
    int line;
    const char* item;
  } cases[] = {
      {"no names file", std::nullopt, "", "names.dat: cannot open the run-control file", "names.dat", 0, ""},
      {"names file short of its first six records", "ED\nfront\n", "",
       "names.dat, line 3: end of file while reading front-end text 2", "names.dat", 3, "front-end text 2"},
      {"no input file name and no console answer", firstSix, "",
       "names.dat ends after line 6, without the input path, the input data file name, the report file name, the "
       "graphic data file name and the profile file name, and the console gave no input data file name",
       "names.dat", 7, "INPUTPATH"},
      {"a report file name wider than its record", firstSix + "pile.dat\npile.dat\n" + longName + "\n", "",
       "names.dat, line 9: the report file name is 256 characters long; at most 255 are allowed", "names.dat", 9,
       "OUTPUTFILE"},
      {"a blank graphic data file record", firstSix + "pile.dat\npile.dat\npile.out\n\npile.cpt\n", "",
       "names.dat gives no graphic data file name", "names.dat", 10, "GRAPHICFILE"},
      {"a console answer wider than its record", firstSix, longName + "\n",
       "the console answer: the input data file name is 256 characters long; at most 255 are allowed", "", 0,
       "INPUTFILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunDir dir;
    if (c.names) dir.Write("names.dat", *c.names);
    RunOutcome outcome;
    EXPECT_EQ(dir.Run(c.console, &outcome), 1);
    EXPECT_NE(dir.console().find(c.message), std::string::npos) << dir.console();
    EXPECT_EQ(dir.Exists("names.dat"), c.names.has_value());
    ASSERT_TRUE(outcome.stop.has_value());
    EXPECT_EQ(outcome.stop->kind, StopKind::ReadError);
    EXPECT_EQ(outcome.stop->file, c.file);
    EXPECT_EQ(outcome.stop->line, c.line);
    EXPECT_EQ(outcome.stop->item, c.item);
    EXPECT_NE(outcome.stop->message.find(c.message), std::string::npos);
  }
}

// The checks of the soil profile stop a run with status 1 after the report
// head, leaving the graphic data file empty.
TEST(RunControl, ProfileChecksStopTheRun) {
  const std::vector<std::string> tooManySegments = {
      " YOUR NUMBERS OF SEGMENT  600 IS LARGER THAN",
      " DEFAULT VALUE 500. PLEASE CHANGE COMPUTATION SEGMENT LENGTH.",
      " pile.dat, line 9: SOILDEPTH 600 divided by DZ 1 (line 7) gives 600 segments; at most 500 are allowed",
  };
  const struct {
    const char* what;
    const char* pile;
    const char* soilDepth;
    std::vector<std::string> reportEnd;
    std::size_t reportLines;  // 0: any number
    const char* reportHas;
    const char* consoleHas;
    const char* consoleLacks;  // null: nothing
  } cases[] = {
      // R = 10 ft embedded + two diameters of 1 ft = 12 ft: banner, header,
      // time stamp and the stop message.
      {"profile too shallow",
       "0 0 12 11 29000000 10 0 0 0 0",
       "11.99",
       {Blanks(15) + "Date:  March 05, 2026     Time:  09:07:03", "", "",
        "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   11.99 FT.",
        "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      12.00 FT.",
        " pile.dat, line 9: SOILDEPTH 11.99 is less than the embedded length TL - PSL (line 5) times cos(BATTER) plus "
        "two pile diameters, 12"},
       33u,
       "Time and Date of Analysis",
       "WAS PROVIDED AT THE DEPTH      12.00 FT.",
       "COMPUTATION IS PROCEEDING"},
      // A pile too long for DZ meets the segment limit first, like any deep
      // profile: the same message after the computation-result head.
      {"more than 500 segments, deep profile", "0 0 12 11 29000000 10 0 0 0 0", "600", tooManySegments, 0u,
       "* COMPUTATION RESULT *", " YOUR NUMBERS OF SEGMENT  600 IS LARGER THAN", nullptr},
      {"more than 500 segments, long pile", "0 0 12 11 29000000 550 0 0 0 0", "600", tooManySegments, 0u,
       "* COMPUTATION RESULT *", " YOUR NUMBERS OF SEGMENT  600 IS LARGER THAN", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InputDeck deck;
    deck.pile = c.pile;
    deck.soilDepth = std::string(c.soilDepth) + " 0";
    deck.soil[1].layer = std::string(c.soilDepth) + " 1 0.8 120 30 0";
    const DeckOutput out = RunDeck(deck);
    EXPECT_EQ(out.status, 1);
    const std::string& report = out.report;
    const auto lines = Lines(report);
    if (c.reportLines != 0) {
      EXPECT_EQ(lines.size(), c.reportLines);
    }
    ASSERT_GE(lines.size(), c.reportEnd.size());
    const std::vector<std::string> end(lines.end() - static_cast<std::ptrdiff_t>(c.reportEnd.size()), lines.end());
    EXPECT_EQ(end, c.reportEnd);
    EXPECT_NE(report.find(c.reportHas), std::string::npos);
    EXPECT_EQ(out.graphic, "");
    EXPECT_NE(out.console.find(c.consoleHas), std::string::npos) << out.console;
    if (c.consoleLacks != nullptr) {
      EXPECT_EQ(out.console.find(c.consoleLacks), std::string::npos);
    }
  }
}

// Each case breaks the input one way; the run must end with status 1, and the
// console and the report must both carry the message.
struct BadInput {
  const char* name;
  void (*breakDeck)(InputDeck&);
  void (*breakFiles)(RunDir&);
  const char* message;
};

const BadInput kBadInputs[] = {
    {"token that is not a number", [](InputDeck& d) { d.units = "1 five 2 1"; }, nullptr,
     "pile.dat, line 4: expected NPRINT"},
    {"real where an integer is expected", [](InputDeck& d) { d.units = "1 5 2.5 1"; }, nullptr,
     "pile.dat, line 4: expected NLAYER"},
    {"pile-dimension line with six numbers", [](InputDeck& d) { d.pile = "0 0 12 11 29000000 10"; }, nullptr,
     "pile.dat, line 5"},
    {"end of file inside a group", [](InputDeck& d) { d.qwFactors = "1\n1.0"; }, nullptr, "WFACTOR"},
    {"too many soil rows", [](InputDeck& d) { d.units = "1 5 81 1"; }, nullptr, "NLAYER"},
    {"too many tip movements", [](InputDeck& d) { d.tipMoves = "1\n24"; }, nullptr, "NTIPMOVE"},
    {"zero increment of pile length", [](InputDeck& d) { d.options = "0 0 1 0 4 0 0"; }, nullptr, "DZ"},
    {"negative assumed tip movement", [](InputDeck& d) { d.tipMoves = "1\n2\n0.1\n-0.2"; }, nullptr, "TIPMOVE"},
    {"zero printing increment", [](InputDeck& d) { d.units = "1 0 2 1"; }, nullptr, "pile.dat, line 4: NPRINT"},
    {"pile longer than the row tables",
     [](InputDeck& d) {
       d.pile = "0 0 12 11 29000000 560 0 0 0 0";  // battered: 487 ft deep
       d.soilDepth = "490 0";
       d.soil[1].layer = "490 1 0.8 120 30 0";
       d.endSection = "0 0 0 30";
     },
     nullptr, "pile-length rows, more than 501"},
    {"first two soil rows at one depth",
     [](InputDeck& d) {
       d.soil[0].layer = "5 1 0.8 120 30 0";
       d.soil[1].layer = "5 1 0.8 120 30 0";
     },
     nullptr, "ARE AT THE SAME DEPTH"},
    {"missing input data file", nullptr, [](RunDir& r) { std::filesystem::remove(r.path() / "pile.dat"); },
     "cannot open the input data file"},
    {"empty input data file", nullptr, [](RunDir& r) { r.Write("pile.dat", ""); }, "pile.dat"},
    {"empty profile file", nullptr, [](RunDir& r) { r.Write("pile.cpt", ""); }, "pile.cpt"},
    {"too many profile rows", nullptr, [](RunDir& r) { r.Write("pile.cpt", "0 1001\n"); }, "NCPT"},
    {"profile depths not ascending", nullptr, [](RunDir& r) { r.Write("pile.cpt", "0 2\n3 100\n1 200\n"); },
     "pile.cpt, line 3: the profile depths must ascend"},
};

TEST(RunControl, BadInputEndsTheRunWithStatusOneAndAMessage) {
  for (const BadInput& c : kBadInputs) {
    SCOPED_TRACE(c.name);
    RunDir dir;
    InputDeck deck;
    if (c.breakDeck != nullptr) c.breakDeck(deck);
    dir.WriteInputs(deck.Text());
    if (c.breakFiles != nullptr) c.breakFiles(dir);
    EXPECT_EQ(dir.Run(), 1);
    EXPECT_NE(dir.console().find(c.message), std::string::npos) << dir.console();
    const std::string report = dir.Read("pile.out");
    EXPECT_NE(report.find(c.message), std::string::npos) << report;
    EXPECT_EQ(report.find("NaN"), std::string::npos);
  }
}

}  // namespace
}  // namespace velko::test
