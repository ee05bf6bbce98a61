// Hostile and broken surroundings of a run: input files that are devices,
// pipes, directories or far too large, outputs that cannot be written, and
// numbers at the edge of the integer range. Every case ends with a status and
// a message that names the file; none hangs or crashes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <string>

#include "capacity/capacity_table.h"
#include "run/deck_run.h"
#include "support/input_deck.h"
#include "support/run_dir.h"
#include "support/text.h"

namespace velko::test {
namespace {

std::string Names(const std::string& input, const std::string& report, const std::string& graphic,
                  const std::string& profile) {
  return "TEST EDITION\nfront 1\nfront 2\nfront 3\nfront 4\nTester\n" + input + "\n" + input + "\n" + report + "\n" +
         graphic + "\n" + profile + "\n";
}

TEST(HostileInput, FilesThatAreNotRegularOrTooLargeAreRefusedByName) {
  struct Case {
    const char* what;
    std::string input, profile;
    bool fifoNames;  // names.dat itself is a pipe
    const char* message;
  };
  const Case cases[] = {
      {"input is a pipe", "fifo.dat", "pile.cpt", false, "fifo.dat: the input data file is not a regular file"},
      {"input is /dev/zero", "/dev/zero", "pile.cpt", false, "/dev/zero: the input data file is not a regular file"},
      {"profile is /dev/urandom", "pile.dat", "/dev/urandom", false,
       "/dev/urandom: the profile file is not a regular file"},
      {"profile is a directory", "pile.dat", "folder", false, "folder: the profile file is not a regular file"},
      {"input is too large", "huge.dat", "pile.cpt", false,
       "huge.dat: the input data file is larger than 4096 KiB; no valid file of this kind is that large"},
      {"names.dat is a pipe", "pile.dat", "pile.cpt", true,
       "names.dat: the run-control file names.dat is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunDir dir;
    dir.Write("pile.dat", InputDeck{}.Text());
    dir.Write("pile.cpt", "0 0\n");
    ASSERT_EQ(mkfifo((dir.path() / "fifo.dat").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    dir.Write("huge.dat", std::string(4 * 1024 * 1024 + 1, ' '));
    if (c.fifoNames)
      ASSERT_EQ(mkfifo((dir.path() / "names.dat").c_str(), 0600), 0);
    else
      dir.Write("names.dat", Names(c.input, "pile.out", "pile.plt", c.profile));
    EXPECT_EQ(dir.Run(), 1);
    EXPECT_NE(dir.console().find(c.message), std::string::npos) << dir.console();
  }
}

TEST(HostileInput, OutputsThatCannotBeWrittenFailTheRun) {
  struct Case {
    const char* report;
    const char* graphic;
    int status;
    const char* message;  // on the console; empty: none
  };
  const Case cases[] = {
      {"/dev/full", "pile.plt", 1,
       "OUTPUT ERROR: the report file /dev/full is a device, not a regular file; only regular files and /dev/null "
       "are written"},
      {"pile.out", "/dev/full", 1, "OUTPUT ERROR: the graphic data file /dev/full is a device, not a regular file"},
      {"/dev/null", "pile.plt", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " / " + c.graphic);
    RunDir dir;
    dir.Write("pile.dat", InputDeck{}.Text());
    dir.Write("pile.cpt", "0 0\n");
    dir.Write("names.dat", Names("pile.dat", c.report, c.graphic, "pile.cpt"));
    EXPECT_EQ(dir.Run(), c.status);
    if (*c.message == '\0') {
      EXPECT_EQ(dir.console().find("OUTPUT ERROR"), std::string::npos) << dir.console();
    } else {
      EXPECT_NE(dir.console().find(c.message), std::string::npos) << dir.console();
      // Refused before anything is written.
      EXPECT_FALSE(dir.Exists("pile.out"));
    }
  }
}

TEST(HostileInput, HugePrintingIncrementPrintsTheFirstAndTheLastRow) {
  EXPECT_EQ(CountPrintedRows(11, INT_MAX), 2);
  EXPECT_EQ(CountPrintedRows(1, INT_MAX), 1);
  EXPECT_EQ(CountPrintedRows(INT_MAX, INT_MAX), 2);
  InputDeck deck;
  deck.units = "1 2147483647 2 1";
  const DeckOutput out = RunDeck(deck);
  ASSERT_EQ(out.status, 0) << out.console;
  const auto graphic = Lines(out.graphic);
  ASSERT_GE(graphic.size(), 3u);
  // Header: one table of two printed rows (0 ft and 10 ft), English, API.
  EXPECT_EQ(graphic[0], "           1           2           1           4");
  EXPECT_EQ(graphic[1].substr(0, 9), "     0.00");
  EXPECT_EQ(graphic[2].substr(0, 9), "    10.00");
}

TEST(HostileInput, HugeLengthOnANearlyHorizontalPileIsRefusedBeforeAnyConversion) {
  struct Case {
    const char* length;
    const char* message;
  };
  const Case cases[] = {
      // The longest pile accepted still meets the row count, tested before any
      // conversion to an integer.
      {"3000",
       "pile.dat, line 5: the embedded length TL - PSL gives 3001 pile-length rows, more than 501; please increase "
       "the increment of pile length DZ (line 7)"},
      // A longer one is refused as read.
      {"1e15",
       "pile.dat, line 5: TL (the total pile length) is 1e+15 ft: it must be greater than 0 ft and at most "
       "3000 ft"},
      // Beyond it the number itself is refused.
      {"1e300",
       "pile.dat, line 5: TL (the total pile length) of the pile-dimension line is \"1e+300\": a number of magnitude "
       "above 1E+15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    InputDeck deck;
    deck.pile = std::string("0 0 12 11 29000000 ") + c.length + " 0 0 0 0";
    deck.endSection = "0 0 0 89.99";  // nearly horizontal: a batter of 90 degrees is refused
    const DeckOutput out = RunDeck(deck);
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.console.find(c.message), std::string::npos) << out.console;
  }
}

}  // namespace
}  // namespace velko::test
