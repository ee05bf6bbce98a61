// Whole runs of an input deck for the run tests, at the fixed clock of the
// other run tests: through the program's run directory (names.dat, the deck as
// pile.dat, a profile without rows) or through the run API.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/input_deck.h"
#include "support/run_dir.h"
#include "velko/run.h"

namespace velko::test {

// Soil-table properties of a row without limits, strengths or user values:
// LRFD factors 1 and every default flag set.
inline const std::string kPlainRow = "0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1";

// What a run of a deck left: its exit status, console text, report and
// graphic data file.
struct DeckOutput {
  int status = -1;
  std::string console, report, graphic;
};

inline DeckOutput RunDeck(const InputDeck& deck) {
  RunDir dir;
  dir.WriteInputs(deck.Text());
  DeckOutput out;
  out.status = dir.Run();
  out.console = dir.console();
  out.report = dir.Read("pile.out");
  out.graphic = dir.Read("pile.plt");
  return out;
}

// A run that must complete; the console text shows why it did not.
inline DeckOutput RunDeckToEnd(const InputDeck& deck) {
  DeckOutput out = RunDeck(deck);
  EXPECT_EQ(out.status, 0) << out.console;
  return out;
}

// A request to run pile.dat in `dir` into pile.out and pile.plt, without a
// profile, at 5 March 2026, 09:07:03.
inline RunRequest PileRequest(const RunDir& dir) {
  RunRequest r;
  r.directory = dir.path().string();
  r.input = "pile.dat";
  r.report = "pile.out";
  r.graphic = "pile.plt";
  r.timeStamp = DateTime{2026, 3, 5, 9, 7, 3};
  return r;
}

}  // namespace velko::test
