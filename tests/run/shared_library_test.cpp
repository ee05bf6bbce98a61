// The shared library as the front end loads it: one exported entry point that
// runs an analysis in the working directory.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "support/input_deck.h"
#include "support/run_dir.h"

namespace velko::test {
namespace {

TEST(SharedLibrary, ExportsOnlyTheEntryPointAndRunsAnAnalysis) {
  void* lib = dlopen(VELKO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  using Entry = int32_t (*)(int32_t, int32_t);
  auto entry = reinterpret_cast<Entry>(dlsym(lib, "_IVELKO"));
  ASSERT_NE(entry, nullptr);
  // The engine's own routines stay hidden.
  EXPECT_EQ(dlsym(lib, "_ZN5velko11RunAnalysisERKNS_14RunEnvironmentE"), nullptr);

  RunDir dir;
  dir.WriteInputs(InputDeck().Text());
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const int32_t status = entry(0, 0);
  std::filesystem::current_path(before);
  EXPECT_EQ(status, 0);
  EXPECT_NE(dir.Read("pile.out").find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
  EXPECT_FALSE(dir.Read("pile.plt").empty());

  // A second call in the same process starts from a fresh model.
  std::filesystem::current_path(dir.path());
  const int32_t again = entry(0, 0);
  std::filesystem::current_path(before);
  EXPECT_EQ(again, 0);
  dlclose(lib);
}

}  // namespace
}  // namespace velko::test
