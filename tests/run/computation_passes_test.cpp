// The capacity computation and its writing: a table whose values do not fit
// its columns stops the run before it, after the tables before it, and the
// methods after it are not computed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/input_deck.h"
#include "support/run_dir.h"
#include "velko/run.h"

namespace velko::test {
namespace {

// A 1200 in pipe, 100 ft into clay of su 200 ksf with user unit values of
// 1 psf, offshore option on; API RP-2A, General, NGI and ICP/MTD selected.
// The General table (pass 1) fits; API RP-2A's end bearing (pass 2) reaches
// 2.26 million kip, beyond its F8.1 column.
InputDeck OverflowingDeck() {
  InputDeck deck;
  deck.units = "1 5 2 0";
  deck.pile = "0 0 1200 1100 29000000 100 0 0 0 0";
  deck.options = "0 1 1 0 4 1 0";
  deck.methods = "0 0 0 1 1 1 1 0 0 0 0";
  deck.soilDepth = "400 0";
  const std::string clay = "0 0 200000 100000 1 20 0 1 1 1 1 0 0 0 0 1 1 1 1 1 1";
  deck.soil = {{"0 2 0.8 120 0 0", clay}, {"400 2 0.8 120 0 0", clay}};
  return deck;
}

TEST(ComputationPasses, TableThatDoesNotFitStopsTheRunBeforeIt) {
  RunDir dir;
  dir.WriteInputs(OverflowingDeck().Text());
  EXPECT_EQ(dir.Run(), 1);
  const std::string report = dir.Read("pile.out");
  EXPECT_NE(report.find("* GENERAL METHOD *"), std::string::npos);  // the table before the stop
  EXPECT_EQ(report.find("API RP-2A (2010)  *"), std::string::npos);
  EXPECT_EQ(report.find("(NGI) METHOD"), std::string::npos);
  const std::string stop = "the API RP-2A method's end bearing reaches 2258017.9 kip at a pile length of 0.00 ft";
  EXPECT_NE(report.find(stop), std::string::npos);
  EXPECT_NE(dir.console().find(stop), std::string::npos);

  // The structured results hold the methods computed up to the stop: General,
  // the classic group and API RP-2A, not the offshore methods after it.
  RunRequest request;
  request.directory = dir.path().string();
  request.input = "pile.dat";
  request.profile = "pile.cpt";
  request.report = "api.out";
  request.graphic = "api.plt";
  const RunResult result = velko::Run(request);
  EXPECT_EQ(result.status, kRunStopped);
  std::vector<std::string> names;
  for (const MethodResult& method : result.methods) names.push_back(method.name);
  EXPECT_EQ(names, (std::vector<std::string>{"FHWA", "USACE", "REVISED LAMBDA", "API RP-2A", "GENERAL"}));
  // The stop names the pile-dimension line, as the report's line does.
  EXPECT_EQ(result.stop.cause, StopCause::InputFile);
  EXPECT_EQ(result.stop.file, "pile.dat");
  EXPECT_EQ(result.stop.line, 5);
  EXPECT_EQ(result.stop.item, "TL");
  EXPECT_EQ(result.stop.text, "INPUT ERROR: pile.dat, line 5: " + stop +
                                  ", more than its column can show (999999.9 kip); " +
                                  "no driven pile carries this: check the pile dimensions and the soil rows");
}

}  // namespace
}  // namespace velko::test
