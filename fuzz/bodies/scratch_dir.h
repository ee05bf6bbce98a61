// A scratch directory for the whole runs of a fuzz body, removed with
// everything in it at the end. A body keeps one for all its inputs and
// rewrites the files in it, so that a run costs no directory of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velko::fuzz {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  // Writes the file: a new file under the name, in place of an old one.
  void Write(const std::string& name, const std::string& text) const;
  // The whole file, or an empty text when it does not exist.
  std::string Read(const std::string& name) const;
  // The names of the entries of the directory (or of its subdirectory
  // `sub`), sorted.
  std::vector<std::string> Entries(const std::string& sub = "") const;
  // Removes every entry of the directory and of its subdirectories except
  // the entries named in `keep` (names relative to the directory).
  void RemoveAllBut(const std::vector<std::string>& keep) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace velko::fuzz
