#include "output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velko::cli {

namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 16;

}  // namespace

bool OutputFile::Fail(const std::string& reason) {
  failed_ = true;
  if (error_.empty()) error_ = "OUTPUT ERROR: " + reason;
  return false;
}

bool OutputFile::Open(const std::string& target, const std::string& what) {
  target_ = target;
  what_ = what;
  if (target == "-") {
    toStdout_ = true;
    return true;
  }
  try {
    file_.Open(target, what, buffer_, kBuffer);
  } catch (const OutputError& e) {
    return Fail(e.what());
  }
  stream_ = &file_.Stream();
  return true;
}

bool OutputFile::Write(std::string_view text) {
  if (failed_) return false;
  if (toStdout_) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size()) return true;
    return Fail(WriteFailure(errno));
  }
  if (stream_ == nullptr) return false;
  stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
  if (*stream_) return true;
  // The file's own reason: the error of the write that failed. The file is
  // discarded with it.
  std::string reason = WriteFailure(EIO);
  (void)file_.Finish(reason);
  return Fail(reason);
}

bool OutputFile::Commit() {
  if (failed_) return false;
  if (toStdout_) return std::fflush(stdout) == 0 || Fail(WriteFailure(errno));
  if (stream_ == nullptr) return false;
  std::string reason;
  if (!file_.Finish(reason) || !file_.Replace(reason)) return Fail(reason);
  return true;
}

std::string OutputFile::WriteFailure(int error) const {
  return "the " + what_ + " " + target_ + " could not be written: " + std::strerror(error);
}

}  // namespace velko::cli
