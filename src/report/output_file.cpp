#include "report/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace velko {

namespace fs = std::filesystem;

void DescriptorBuffer::Reset(int fd, std::vector<char>& storage) {
  fd_ = fd;
  error_ = 0;
  begin_ = storage.data();
  end_ = storage.data() + storage.size();
  setp(begin_, end_);
}

bool DescriptorBuffer::Drain() {
  const char* p = pbase();
  std::size_t n = static_cast<std::size_t>(pptr() - pbase());
  while (n > 0 && error_ == 0) {
    const ssize_t written = ::write(fd_, p, n);
    if (written < 0) {
      if (errno != EINTR) error_ = errno;
      continue;
    }
    p += written;
    n -= static_cast<std::size_t>(written);
  }
  setp(begin_, end_);
  return error_ == 0;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type ch) {
  if (!Drain() || begin_ == end_) return traits_type::eof();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

int DescriptorBuffer::sync() { return Drain() ? 0 : -1; }

namespace {

bool IsDevNull(const struct stat& st) {
  struct stat null {};
  return S_ISCHR(st.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && st.st_rdev == null.st_rdev;
}

const char* KindOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "a pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "not a regular file";
}

std::string CannotOpen(const std::string& what, const fs::path& target, int error) {
  return "the " + what + " " + target.string() + " could not be opened: " + std::strerror(error);
}

// The directory a new file in place of `target` is created in.
fs::path DirectoryOf(const fs::path& target) {
  const fs::path dir = target.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// What `target` is. Throws OutputError unless it is a regular file that
// can be opened for writing, /dev/null, or a name not taken in a directory
// that exists.
OutputTarget Inspect(const fs::path& target, const std::string& what) {
  OutputTarget s;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    const int error = errno;
    if (error != ENOENT) throw OutputError(CannotOpen(what, target, error));
    // ENOENT, not ENOTDIR: the directory named before the file is one, or
    // is missing (which the access says).
    if (::access(DirectoryOf(target).c_str(), W_OK | X_OK) != 0) throw OutputError(CannotOpen(what, target, errno));
    return s;
  }
  s.exists = true;
  if (S_ISREG(st.st_mode)) {
    // A file the user may not write is not replaced either.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      throw OutputError(CannotOpen(what, target, errno));
    s.mode = st.st_mode & 07777;
    return s;
  }
  if (IsDevNull(st)) {
    s.devNull = true;
    return s;
  }
  throw OutputError("the " + what + " " + target.string() + " is " + KindOf(st) +
                    ", not a regular file; only regular files and /dev/null are written");
}

// A name for the new file beside the target, not taken at the moment.
fs::path TemporaryName(const fs::path& target, std::uint64_t seed) {
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%012llx", static_cast<unsigned long long>(seed & 0xffffffffffffULL));
  return DirectoryOf(target) / ("." + target.filename().string() + suffix + ".tmp");
}

// Distinct for runs at once in one process (the address of the file) and,
// almost always, in several processes (the clock); a name that is taken
// anyway is tried again with the next seed.
std::uint64_t Seed(const void* self) {
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return now ^ (reinterpret_cast<std::uintptr_t>(self) << 16);
}

}  // namespace

OutputTarget OutputFile::Check(const fs::path& target, const std::string& what) { return Inspect(target, what); }

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Open(const fs::path& target, const std::string& what, std::vector<char>& buffer,
                      std::size_t bufferSize, const OutputTarget* checked) {
  Discard();
  name_ = target;
  what_ = what;
  const OutputTarget s = checked != nullptr ? *checked : Inspect(target, what);
  if (s.devNull) {
    fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw OutputError(CannotOpen(what, target, errno));
    direct_ = true;
  } else {
    // An existing file is replaced where it is, also when its name is a
    // symbolic link to it.
    target_ = target;
    struct stat link {};
    if (s.exists && ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      std::error_code ec;
      target_ = fs::canonical(target, ec);
      if (ec) target_ = target;
    }
    const fs::path dir = DirectoryOf(target_);
    // A file without a name is given one through /proc when it is complete;
    // without /proc the new file is named from the start.
    static const bool canName = ::access("/proc/self/fd", F_OK) == 0;
    if (canName) fd_ = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    anonymous_ = fd_ >= 0;
    if (fd_ < 0 && (!canName || errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
      // A file system without unnamed files: a named one, removed on failure.
      std::uint64_t seed = Seed(this);
      for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt, ++seed) {
        temp_ = TemporaryName(target_, seed);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
      }
    }
    if (fd_ < 0) {
      const int error = errno;
      temp_.clear();
      throw OutputError(CannotOpen(what, target, error));
    }
    replaces_ = s.exists;
    if (s.exists)
      (void)::fchmod(fd_, static_cast<mode_t>(s.mode));  // the new file keeps the permissions of the old one
  }
  if (buffer.size() < bufferSize) buffer.resize(bufferSize);
  buffer_.Reset(fd_, buffer);
  stream_.clear();
}

namespace {

// Gives the unnamed file open as `fd` the name `path`; 0 or the error number
// (EEXIST when the name is taken).
int LinkAt(int fd, const fs::path& path) {
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  return ::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

}  // namespace

int OutputFile::NameTemporary() {
  std::uint64_t seed = Seed(this);
  for (int attempt = 0; attempt < 100; ++attempt, ++seed) {
    temp_ = TemporaryName(target_, seed);
    const int error = LinkAt(fd_, temp_);
    if (error == 0) return 0;
    temp_.clear();
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

bool OutputFile::Finish(std::string& reason) {
  if (fd_ < 0) return true;
  int error = 0;
  if (!buffer_.Drain()) error = buffer_.Error();
  // An unnamed file that replaces an existing one is named now, so that
  // Replace is one rename; one that replaces nothing stays open and unnamed
  // until Replace gives it the target's name directly.
  const bool defer = anonymous_ && !replaces_;
  if (error == 0 && replaces_ && !direct_) {
    // Some file systems (ext4) write out a file renamed over another within
    // the rename, under the lock of the directory, which runs at once in one
    // directory then wait for. Started here, the write-out runs outside it.
    (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  if (error == 0 && anonymous_ && replaces_) error = NameTemporary();
  if (!defer || error != 0) {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (error == 0 && closed != 0) error = errno;
  }
  if (error != 0) {
    reason = "the " + what_ + " " + name_.string() + " could not be written: " + std::strerror(error);
    Discard();
    return false;
  }
  finished_ = true;
  return true;
}

bool OutputFile::Replace(std::string& reason) {
  if (!finished_) return true;  // never opened
  int error = 0;
  if (fd_ >= 0) {
    // An unnamed file for a name that was free: linked to it, unless the
    // name was taken meanwhile, when it is renamed over it as any other.
    error = LinkAt(fd_, target_);
    if (error == EEXIST) {
      error = NameTemporary();
      if (error == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) error = errno;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (error == 0 && closed != 0) {
      error = errno;
      if (temp_.empty()) ::unlink(target_.c_str());  // the name was free: it is again
    }
  } else if (!direct_ && ::rename(temp_.c_str(), target_.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    reason = "the " + what_ + " " + name_.string() + " could not be put in place: " + std::strerror(error);
    Discard();
    return false;
  }
  temp_.clear();
  finished_ = false;
  direct_ = false;
  return true;
}

void OutputFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  direct_ = anonymous_ = replaces_ = finished_ = false;
}

}  // namespace velko
