// Several analyses at once through the entry point that takes the run's
// directory: each gives the same report and graphic data file as the same
// analysis run alone.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/input_deck.h"
#include "support/run_dir.h"
#include "support/text.h"

namespace velko::test {
namespace {

using RunIn = int32_t (*)(const char*);

// Eight different analyses: lengths, units of printing and loads vary.
InputDeck DeckNumber(int k) {
  InputDeck deck;
  deck.pile = "0 0 12 11 29000000 " + std::to_string(6 + k) + " 0 0 0 0";
  deck.units = "1 " + std::to_string(1 + k % 3) + " 2 " + (k % 2 == 0 ? "1" : "0");
  deck.tension = k == 5 ? "1 0.8" : "0 1";
  return deck;
}

// The report without what differs between two runs of one analysis in two
// directories: the date and time, and the directory.
std::string WithoutTimeStamp(const std::string& report) {
  const std::string noDate = std::regex_replace(report, std::regex("Date:[^\n]*"), "Date:");
  return std::regex_replace(noDate, std::regex("Path to file locations[^\n]*"), "Path");
}

TEST(ConcurrentRuns, EightThreadsGiveTheOutputsOfSerialRuns) {
  void* lib = dlopen(VELKO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto runIn = reinterpret_cast<RunIn>(dlsym(lib, "velko_run_in_directory"));
  ASSERT_NE(runIn, nullptr);
  EXPECT_EQ(runIn(nullptr), 1);
  EXPECT_EQ(runIn(""), 1);

  constexpr int kRuns = 8;
  std::vector<std::unique_ptr<RunDir>> serial, parallel;
  for (int k = 0; k < kRuns; ++k) {
    for (auto* set : {&serial, &parallel}) {
      set->push_back(std::make_unique<RunDir>());
      RunDir& d = *set->back();
      d.WriteNames();
      d.Write("pile.dat", DeckNumber(k).Text());
      d.Write("pile.cpt", "0 0\n");
    }
  }
  for (int k = 0; k < kRuns; ++k) ASSERT_EQ(runIn(serial[k]->path().c_str()), 0);

  std::vector<int32_t> status(kRuns, -1);
  std::vector<std::thread> threads;
  for (int k = 0; k < kRuns; ++k) threads.emplace_back([&, k] { status[k] = runIn(parallel[k]->path().c_str()); });
  for (auto& t : threads) t.join();

  for (int k = 0; k < kRuns; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(status[k], 0);
    const std::string report = serial[k]->Read("pile.out");
    EXPECT_NE(report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
    EXPECT_EQ(WithoutTimeStamp(parallel[k]->Read("pile.out")), WithoutTimeStamp(report));
    EXPECT_EQ(parallel[k]->Read("pile.plt"), serial[k]->Read("pile.plt"));
  }
  // The runs differ from one another, so a mixed-up directory would show.
  EXPECT_NE(serial[0]->Read("pile.plt"), serial[1]->Read("pile.plt"));
  dlclose(lib);
}

}  // namespace
}  // namespace velko::test
