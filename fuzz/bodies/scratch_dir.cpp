#include "scratch_dir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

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
  const std::string path = (dir_ / name).string();
  // A new file in place of the old one: some file systems (ext4) write a
  // file truncated to nothing out to the disk when it is closed.
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + path);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (done != text.size()) throw std::runtime_error("cannot write " + path);
}

std::string ScratchDir::Read(const std::string& name) const {
  std::string text;
  const int fd = ::open((dir_ / name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return text;
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return text;
}

std::vector<std::string> ScratchDir::Entries(const std::string& sub) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir_ / sub, ec))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void ScratchDir::RemoveAllBut(const std::vector<std::string>& keep) const {
  std::error_code ec;
  std::vector<std::filesystem::path> doomed;
  for (auto it = std::filesystem::recursive_directory_iterator(dir_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string rel = it->path().lexically_relative(dir_).string();
    if (std::find(keep.begin(), keep.end(), rel) != keep.end()) continue;
    doomed.push_back(it->path());
    it.disable_recursion_pending();
  }
  for (const auto& p : doomed) std::filesystem::remove_all(p, ec);
}

}  // namespace velko::fuzz
