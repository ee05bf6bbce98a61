// A name that does not exist yet resolves to the absolute path, links
// followed as far as the path exists, whichever way it is spelled.
#include "core/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_dir.h"

namespace velko {
namespace {

namespace fs = std::filesystem;

TEST(IdentifyFile, ANewNameResolvesThroughLinksAndDots) {
  const test::RunDir dir;
  const fs::path root = fs::canonical(dir.path());
  fs::create_directory(root / "out");
  fs::create_directory_symlink(root / "out", root / "linked");
  fs::create_symlink(root / "nowhere.out", root / "out" / "dangling.out");
  std::ofstream(root / "plain.txt") << "x";

  const struct {
    fs::path name;
    fs::path resolved;
  } cases[] = {
      {"out/run.out", root / "out" / "run.out"},
      {"linked/run.out", root / "out" / "run.out"},
      {"linked/../out/./run.out", root / "out" / "run.out"},
      {root / "linked" / "run.out", root / "out" / "run.out"},
      {"out/dangling.out", root / "out" / "dangling.out"},
      {"missing/deeper/run.out", root / "missing" / "deeper" / "run.out"},
      {"linked/missing/../run.out", root / "out" / "run.out"},
      {"plain.txt/run.out", root / "plain.txt" / "run.out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.string());
    const FileIdentity id = IdentifyFile(c.name, root);
    EXPECT_FALSE(id.exists);
    EXPECT_EQ(id.resolved, c.resolved);
    EXPECT_TRUE(SameFile(id, IdentifyFile(c.resolved, "/")));
  }
  // An existing file is known by what it is, also through the linked name.
  std::ofstream(root / "out" / "made.out") << "y";
  EXPECT_TRUE(SameFile(IdentifyFile("linked/made.out", root), IdentifyFile(root / "out" / "made.out", "/")));
}

}  // namespace
}  // namespace velko
