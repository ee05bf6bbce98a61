#include "scratch_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "fuzz_bodies.h"

namespace velko::fuzz {

ScratchDir::ScratchDir() {
  std::error_code ec;
  std::string tmpl = (std::filesystem::temp_directory_path(ec) / "velko-fuzz-XXXXXX").string();
  if (ec) tmpl = "/tmp/velko-fuzz-XXXXXX";
  // mkdtemp fills in the X's in place.
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot create a scratch directory " + tmpl);
  dir_ = tmpl;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void ScratchDir::Write(const std::string& name, const std::string& text) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + (dir_ / name).string());
}

std::string ScratchDir::Read(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> ScratchDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace velko::fuzz
