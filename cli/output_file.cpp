#include "output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace velko::cli {

OutputFile::~OutputFile() {
  if (file_ != nullptr && ownsFile_) std::fclose(file_);
  if (!temporary_.empty()) std::remove(temporary_.c_str());
}

bool OutputFile::Fail(int error) {
  failed_ = true;
  if (error_.empty())
    error_ = "OUTPUT ERROR: the " + what_ + " " + target_ + " could not be written: " + std::strerror(error);
  return false;
}

bool OutputFile::FailOpen(int error) {
  failed_ = true;
  error_ = "OUTPUT ERROR: the " + what_ + " " + target_ + " could not be opened: " + std::strerror(error);
  return false;
}

bool OutputFile::Open(const std::string& target, const std::string& what) {
  target_ = target;
  what_ = what;
  if (target == "-") {
    file_ = stdout;
    return true;
  }
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // /dev/null is written directly; a pipe could block for ever, and a
    // directory or another device is no place for a document.
    struct stat null {};
    if (!S_ISCHR(st.st_mode) || ::stat("/dev/null", &null) != 0 || st.st_rdev != null.st_rdev) {
      const char* kind = S_ISDIR(st.st_mode) ? "a directory" : S_ISFIFO(st.st_mode) ? "a pipe" : "a device";
      failed_ = true;
      error_ = "OUTPUT ERROR: the " + what_ + " " + target_ + " is " + kind +
               ", not a regular file; only regular files and /dev/null are written";
      return false;
    }
    file_ = std::fopen(target.c_str(), "wb");
    if (file_ == nullptr) return FailOpen(errno);
    ownsFile_ = true;
    return true;
  }
  if (exists && access(target.c_str(), W_OK) != 0) return FailOpen(errno);
  const fs::path parent = fs::path(target).parent_path();
  std::string pattern =
      ((parent.empty() ? fs::path(".") : parent) / ".").string() + fs::path(target).filename().string() + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return FailOpen(errno);
  temporary_ = name.data();
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int error = errno;
    close(fd);
    return Fail(error);
  }
  ownsFile_ = true;
  return true;
}

bool OutputFile::Write(std::string_view text) {
  if (failed_ || file_ == nullptr) return false;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return Fail(errno);
  return true;
}

bool OutputFile::Commit() {
  if (failed_ || file_ == nullptr) return false;
  if (std::fflush(file_) != 0) return Fail(errno);
  if (ownsFile_) {
    std::FILE* f = file_;
    file_ = nullptr;
    if (std::fclose(f) != 0) return Fail(errno);
  }
  if (!temporary_.empty()) {
    // mkstemp creates the file readable by its owner only; give it the usual
    // permissions of a new file.
    const mode_t mask = umask(0);
    umask(mask);
    std::error_code ec;
    fs::permissions(temporary_, static_cast<fs::perms>(0666 & ~mask), ec);
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
    temporary_.clear();
  }
  return true;
}

}  // namespace velko::cli
