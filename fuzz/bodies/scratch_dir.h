// A scratch directory for one whole run of a fuzz body, removed with
// everything in it at the end.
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
  void Write(const std::string& name, const std::string& text) const;
  // The whole file, or an empty text when it does not exist.
  std::string Read(const std::string& name) const;
  // The names of the entries of the directory, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path dir_;
};

}  // namespace velko::fuzz
