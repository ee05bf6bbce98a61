#include "core/file_identity.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <system_error>

namespace velko {

FileIdentity IdentifyFile(const std::filesystem::path& name, const std::filesystem::path& base) {
  namespace fs = std::filesystem;
  FileIdentity id;
  std::error_code ec;
  fs::path abs = name.is_absolute() ? name : fs::absolute(base, ec) / name;
  if (ec) abs = base / name;
  struct stat st {};
  if (::stat(abs.c_str(), &st) == 0) {
    id.exists = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.characterDevice = S_ISCHR(st.st_mode);
    return id;
  }
  // A new name in a directory that exists (an output not yet written): the
  // directory resolved once by the C library, the name appended. This is
  // what the general resolution below gives, with a few look-ups instead of
  // one per component of every leading part of the path.
  const fs::path leaf = abs.filename();
  if (!leaf.empty() && leaf != "." && leaf != "..") {
    const std::unique_ptr<char, decltype(&std::free)> dir(::realpath(abs.parent_path().c_str(), nullptr), &std::free);
    if (dir != nullptr) {
      id.resolved = fs::path(dir.get()) / leaf;
      return id;
    }
  }
  fs::path resolved = fs::weakly_canonical(abs, ec);
  id.resolved = ec ? abs.lexically_normal() : resolved;
  return id;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
  if (a.exists != b.exists) return false;
  return a.resolved == b.resolved;
}

}  // namespace velko
