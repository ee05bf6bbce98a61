// Whole runs in a temporary directory: the banner and header, the stops on a
// check of the soil profile, and every kind of bad input ending the run with
// status 1 and a message naming the file, the line and the item.
#include <gtest/gtest.h>

#include <string>

#include "run/input_deck.h"
#include "run/run_harness.h"

namespace velko::test {
namespace {

std::string Rule(char c) { return std::string(5, ' ') + std::string(73, c); }

TEST(RunControl, ReportOpensWithBannerHeaderAndTimeStamp) {
  RunDir dir;
  dir.WriteNames("sub/../pile.dat");
  dir.Write("pile.dat", InputDeck().Text());
  dir.Write("pile.cpt", "0 0\n");
  ASSERT_EQ(dir.Run(), 0) << dir.console();
  const auto lines = Lines(dir.Read("pile.out"));
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[0], Rule('='));
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], std::string(20, ' ') + "                VELKO TEST EDITION");
  EXPECT_EQ(lines[4], std::string(20, ' ') + "   A Program for Analyzing the Axial Capacity ");
  EXPECT_EQ(lines[5], std::string(20, ' ') + "   and Short-term Settlement of Driven Piles ");
  EXPECT_EQ(lines[6], std::string(20, ' ') + "             under Axial Loading. ");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[9], std::string(23, ' ') + "front 1");
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[15], Rule('='));
  EXPECT_EQ(lines[16], "");
  EXPECT_EQ(lines[17], "");
  EXPECT_EQ(lines[18], "     Model ran by                : Tester");
  EXPECT_EQ(lines[19], "");
  // The input path is made absolute against the working directory and split
  // into directory and name.
  EXPECT_EQ(lines[20], "     Path to file locations      : " + dir.path().string() + "/");
  EXPECT_EQ(lines[21], "     Name of input data file     : pile.dat");
  EXPECT_EQ(lines[22], "");
  EXPECT_EQ(lines[23], Rule('-'));
  EXPECT_EQ(lines[24], std::string(26, ' ') + "Time and Date of Analysis");
  EXPECT_EQ(lines[25], Rule('-'));
  EXPECT_EQ(lines[26], "");
  EXPECT_EQ(lines[27], std::string(15, ' ') + "Date:  March 05, 2026     Time:  09:07:03");

  // The console gets the same banner, and none of the header lines.
  const auto console = Lines(dir.console());
  for (int k = 0; k <= 17; ++k) EXPECT_EQ(console[static_cast<std::size_t>(k)], lines[static_cast<std::size_t>(k)]);
  EXPECT_EQ(dir.console().find("Model ran by"), std::string::npos);
}

TEST(RunControl, SplitsALongExtensionAndAnAbsolutePath) {
  RunDir dir;
  dir.WriteNames("/data/projects/pile1.inputdata");
  dir.Write("pile.dat", InputDeck().Text());
  dir.Write("pile.cpt", "0 0\n");
  ASSERT_EQ(dir.Run(), 0) << dir.console();
  const auto lines = Lines(dir.Read("pile.out"));
  EXPECT_EQ(lines[20], "     Path to file locations      : /data/projects/");
  EXPECT_EQ(lines[21], "     Name of input data file     : pile1.input");
}

TEST(RunControl, ShortNamesFileAsksTheConsoleForThreeNames) {
  RunDir dir;
  // Eight records: the prompts still ask for the input file again.
  dir.Write("names.dat", "ED\n\n\n\n\nTester\npile.dat\nwrong.dat\n");
  dir.Write("pile.dat", InputDeck().Text());
  dir.Write("pile.cpt", "0 0\n");
  // The profile file name was never read: it stays blank.
  EXPECT_EQ(dir.Run("pile.dat\nanswer.out\nanswer.plt\n"), 1);
  const std::string console = dir.console();
  const auto in = console.find("ENTER A FILE NAME FOR YOUR INPUT FILE.");
  const auto out = console.find("ENTER A FILE NAME FOR YOUR OUTPUT FILE.");
  const auto plt = console.find("ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.");
  ASSERT_NE(in, std::string::npos);
  ASSERT_NE(out, std::string::npos);
  ASSERT_NE(plt, std::string::npos);
  EXPECT_LT(in, out);
  EXPECT_LT(out, plt);
  EXPECT_TRUE(dir.Exists("answer.out"));
  EXPECT_TRUE(dir.Exists("answer.plt"));
  EXPECT_NE(dir.Read("answer.out").find("names.dat gives no profile file name"), std::string::npos);
}

TEST(RunControl, NoConsoleAnswerEndsTheRunWithStatusOne) {
  RunDir dir;
  dir.Write("names.dat", "ED\n\n\n\n\nTester\n");
  EXPECT_EQ(dir.Run(""), 1);
  EXPECT_NE(dir.console().find("names.dat gives no input file name and the console gave no answer"), std::string::npos);
}

TEST(RunControl, TooShallowProfileStopsAfterTheTimeStamp) {
  RunDir dir;
  dir.WriteNames();
  InputDeck deck;  // R = 10 ft embedded + two diameters of 1 ft = 12 ft
  deck.soilDepth = "11.99 0";
  deck.soil[1] = "11.99 1 0.8 120 30 0\n0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1";
  dir.Write("pile.dat", deck.Text());
  dir.Write("pile.cpt", "0 0\n");
  EXPECT_EQ(dir.Run(), 1);
  const auto lines = Lines(dir.Read("pile.out"));
  ASSERT_EQ(lines.size(), 32u);  // banner, header, time stamp, stop message
  EXPECT_EQ(lines[27], std::string(15, ' ') + "Date:  March 05, 2026     Time:  09:07:03");
  EXPECT_EQ(lines[28], "");
  EXPECT_EQ(lines[29], "");
  EXPECT_EQ(lines[30], "          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE   11.99 FT.");
  EXPECT_EQ(lines[31], "          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER      12.00 FT.");
  EXPECT_EQ(dir.Read("pile.plt"), "");
  EXPECT_NE(dir.console().find("WAS PROVIDED AT THE DEPTH      12.00 FT."), std::string::npos);
  EXPECT_EQ(dir.console().find("COMPUTATION IS PROCEEDING"), std::string::npos);
}

TEST(RunControl, MoreThan500SegmentsStopsWithItsMessage) {
  // A pile too long for DZ meets the segment limit first, like any deep
  // profile: the same message after the computation-result head.
  const struct {
    const char* what;
    const char* pile;
  } cases[] = {
      {"deep profile", "0 0 12 11 29000000 10 0 0 0 0"},
      {"long pile", "0 0 12 11 29000000 550 0 0 0 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunDir dir;
    dir.WriteNames();
    InputDeck deck;
    deck.pile = c.pile;
    deck.soilDepth = "600 0";
    deck.soil[1] = "600 1 0.8 120 30 0\n0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1";
    dir.Write("pile.dat", deck.Text());
    dir.Write("pile.cpt", "0 0\n");
    EXPECT_EQ(dir.Run(), 1);
    const std::string report = dir.Read("pile.out");
    const auto lines = Lines(report);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], " YOUR NUMBERS OF SEGMENT  600 IS LARGER THAN");
    EXPECT_EQ(lines.back(), " DEFAULT VALUE 500. PLEASE CHANGE COMPUTATION SEGMENT LENGTH.");
    EXPECT_NE(report.find("* COMPUTATION RESULT *"), std::string::npos);
    EXPECT_NE(dir.console().find(" YOUR NUMBERS OF SEGMENT  600 IS LARGER THAN"), std::string::npos);
    EXPECT_EQ(dir.Read("pile.plt"), "");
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
       d.soil[1] = "490 1 0.8 120 30 0\n0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1";
       d.endSection = "0 0 0 30";
     },
     nullptr, "pile-length rows, more than 501"},
    {"first two soil rows at one depth",
     [](InputDeck& d) {
       d.soil[0] = "5 1 0.8 120 30 0\n0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1";
       d.soil[1] = "5 1 0.8 120 30 0\n0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1";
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
    dir.WriteNames();
    InputDeck deck;
    if (c.breakDeck != nullptr) c.breakDeck(deck);
    dir.Write("pile.dat", deck.Text());
    dir.Write("pile.cpt", "0 0\n");
    if (c.breakFiles != nullptr) c.breakFiles(dir);
    EXPECT_EQ(dir.Run(), 1);
    EXPECT_NE(dir.console().find(c.message), std::string::npos) << dir.console();
    const std::string report = dir.Read("pile.out");
    EXPECT_NE(report.find(c.message), std::string::npos) << report;
    EXPECT_EQ(report.find("NaN"), std::string::npos);
  }
}

TEST(RunControl, MissingNamesFileEndsTheRunOnTheConsole) {
  RunDir dir;
  EXPECT_EQ(dir.Run(), 1);
  EXPECT_NE(dir.console().find("names.dat: cannot open the run-control file"), std::string::npos);
  EXPECT_FALSE(dir.Exists("names.dat"));
}

TEST(RunControl, NamesFileShortOfItsFirstSixRecordsEndsTheRun) {
  RunDir dir;
  dir.Write("names.dat", "ED\nfront\n");
  EXPECT_EQ(dir.Run(), 1);
  EXPECT_NE(dir.console().find("names.dat, line 3: end of file while reading front-end text 2"), std::string::npos);
}

}  // namespace
}  // namespace velko::test
