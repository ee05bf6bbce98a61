// A model kept between runs is renewed by clearing its large tables only
// over the extents the last run used; after any run it must hold the very
// bytes of a new model, or the next run could read what the last one left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "model/analysis_model.h"
#include "run/run_environment.h"
#include "support/run_dir.h"

namespace velko {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VELKO_SOURCE_DIR;

// Every input deck of the source tree: the examples, the test decks, the
// golden runs and the worst case (the largest extents the model allows).
std::vector<fs::path> AllDecks() {
  std::vector<fs::path> decks{kSource / "benchmarks" / "worst_case.dat"};
  for (const char* dir : {"examples", "tests/decks", "tests/run/golden"}) {
    for (const fs::directory_entry& e : fs::directory_iterator(kSource / dir))
      if (e.path().extension() == ".dat") decks.push_back(e.path());
  }
  std::sort(decks.begin() + 1, decks.end());
  return decks;
}

int RunOn(AnalysisModel& model, const fs::path& deck, const fs::path& outDir) {
  RunControlTexts names;
  names.input = deck.string();
  fs::path profile = deck;
  profile.replace_extension(".cpt");
  if (fs::exists(profile)) names.profile = profile.string();
  names.report = (outDir / "run.out").string();
  names.graphic = (outDir / "run.plt").string();
  RunEnvironment env;
  env.names = names;
  env.model = &model;
  std::ostringstream console;
  env.consoleOut = &console;
  env.clock = test::FixedClock;
  return RunAnalysis(env);
}

TEST(RenewAnalysisModel, LeavesTheBytesOfANewModelAfterEveryDeck) {
  const test::RunDir dir;
  const auto fresh = std::make_unique<AnalysisModel>();
  const AnalysisModelPtr model = NewAnalysisModel();
  const std::vector<fs::path> decks = AllDecks();
  ASSERT_GT(decks.size(), 60u);
  int completed = 0;
  // The worst case first, then the smaller decks on the same model, then the
  // worst case again after the last of them.
  std::vector<fs::path> order = decks;
  order.push_back(decks.front());
  for (const fs::path& deck : order) {
    SCOPED_TRACE(deck.string());
    if (RunOn(*model, deck, dir.path()) == 0) ++completed;
    RenewAnalysisModel(*model);
    EXPECT_EQ(std::memcmp(static_cast<const void*>(model.get()), static_cast<const void*>(fresh.get()),
                          sizeof(AnalysisModel)),
              0);
  }
  // Most decks run to their end, so the settlement tables are filled.
  EXPECT_GT(completed, 50);
}

// Entries at the last index each count allows, in every kind of large
// table, and a field outside them.
TEST(RenewAnalysisModel, ClearsTheLastEntryOfEveryExtent) {
  const test::RunDir dir;
  const auto fresh = std::make_unique<AnalysisModel>();
  const AnalysisModelPtr model = NewAnalysisModel();
  model->NROWS = 7;
  model->TABLE(MethodId::Api).ULT(7) = 3.0;
  model->SETTLEMENT.distribution(2).count = 5;
  model->SETTLEMENT.distribution(2).increment(5).movement = 1.0;
  model->SETTLEMENT.distribution(2).converged = false;
  model->NODE(7).t[3] = 2.0;
  model->SOIL(kMaxLayers, kLSENS) = 4.0;
  RenewAnalysisModel(*model);
  EXPECT_EQ(
      std::memcmp(static_cast<const void*>(model.get()), static_cast<const void*>(fresh.get()), sizeof(AnalysisModel)),
      0);
}

}  // namespace
}  // namespace velko
