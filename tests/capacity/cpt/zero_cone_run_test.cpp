// Whole runs with the CPT-based methods on soil without cone resistance: no
// QCL, no profile and no blow count, so every sand segment has qc = 0.
#include <gtest/gtest.h>

#include <string>

#include "support/input_deck.h"
#include "support/run_dir.h"
#include "support/text.h"

namespace velko::test {
namespace {

// A value that is not finite fills its field with asterisks. Lines of numbers
// (a digit and no letter) of the computation results may carry a single
// asterisk, the plug marker, but never two in a row (the input echo before
// them marks defaulted values with "**"); the graphic data file holds numbers
// only.
bool HasStarredNumber(const std::string& text) {
  const std::size_t results = text.find("* COMPUTATION RESULT *");
  if (results == std::string::npos) return true;
  for (const std::string& line : Lines(text.substr(results))) {
    bool digit = false;
    bool letter = false;
    for (char ch : line) {
      digit = digit || (ch >= '0' && ch <= '9');
      letter = letter || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    }
    if (digit && !letter && line.find("**") != std::string::npos) return true;
  }
  return false;
}

TEST(ZeroConeResistanceRun, EveryNumberIsFinite) {
  const struct {
    const char* name;
    const char* units;
    const char* pile;
    InputDeck::SoilRow clay;
  } cases[] = {
      // Closed 12 in pipe; sand over clay without plasticity index or
      // sensitivity.
      {"english closed pipe",
       "1 5 3 1",
       "0 0 12 11 29000000 10 0 0 0 0",
       {"12 2 0.8 110 0 0", "0 0 1000 500 2 -1 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1"}},
      // Open 914 mm pipe in SI.
      {"SI open pipe",
       "2 5 3 0",
       "0 0 914 864 200000000 10 0 0 0 0",
       {"12 2 0.8 8 0 0", "0 0 50 25 2 -1 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunDir dir;
    dir.WriteNames();
    InputDeck deck;
    deck.units = c.units;
    deck.pile = c.pile;
    deck.options = "0 1 1 0 7 1 0";  // ICP/MTD for load transfers, offshore on
    deck.methods = "0 0 0 1 0 1 1 1 0 0 0";
    deck.soil = {deck.soil[0], {"10 1 0.8 120 30 0", "0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1"}, c.clay};
    if (c.units[0] == '2') {
      deck.soil[0].layer = "0 1 0.8 10 30 0";
      deck.soil[1].layer = "10 1 0.8 10 30 0";
    }
    dir.Write("pile.dat", deck.Text());
    dir.Write("pile.cpt", "0 0\n");
    ASSERT_EQ(dir.Run(), 0) << dir.console();
    const std::string report = dir.Read("pile.out");
    for (const char* title : {"*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *",
                              "*  IMPERIAL COLLEGE (MTD) METHOD  *", "*    FUGRO 2004 (FUGRO) METHOD    *"})
      EXPECT_NE(report.find(title), std::string::npos) << title;
    // The clay rows below the pile tip have no plasticity index.
    EXPECT_NE(report.find(" ERROR - NO DATA FOUND FOR PLASTIC INDEX.\n"), std::string::npos);
    EXPECT_FALSE(HasStarredNumber(report)) << report;
    EXPECT_EQ(dir.Read("pile.plt").find('*'), std::string::npos);
  }
}

}  // namespace
}  // namespace velko::test
