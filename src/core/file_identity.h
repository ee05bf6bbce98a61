// Whether two file names stand for one file: compared by device and inode when
// both exist (a hard link, a symbolic link or "dir/../name" are the same file
// as the name they lead to), by the resolved absolute path when one of them
// does not exist yet (a name under a symbolically linked directory resolves
// through the link). The spelling of the names plays no part.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace velko {

struct FileIdentity {
  bool exists = false;  // the name leads to an existing file (links followed)
  dev_t device = 0;
  ino_t inode = 0;
  bool characterDevice = false;    // such as /dev/null
  std::filesystem::path resolved;  // of a name that does not exist: absolute, links resolved as far as it exists
};

// The identity of the file `name` stands for; relative names are taken
// against `base`.
FileIdentity IdentifyFile(const std::filesystem::path& name, const std::filesystem::path& base);

bool SameFile(const FileIdentity& a, const FileIdentity& b);

}  // namespace velko
