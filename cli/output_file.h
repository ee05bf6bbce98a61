// An output file of the command line written whole or not at all: the text
// goes to a temporary file in the target's directory, renamed over the target
// once complete. Standard output ("-") and /dev/null are written directly;
// any other target that is not a regular file (a pipe, a directory, a
// device) is refused.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace velko::cli {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // an output never committed leaves no temporary file behind
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens the output for `what` ("JSON file", "CSV file"); false with the
  // reason in Error() when it cannot be written.
  bool Open(const std::string& target, const std::string& what);
  bool Write(std::string_view text);
  // Flushes, closes and renames; false with the reason in Error().
  bool Commit();
  const std::string& Error() const { return error_; }

 private:
  bool Fail(int error);
  bool FailOpen(int error);
  std::string target_;
  std::string what_;
  std::string temporary_;  // empty when written directly
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  bool failed_ = false;
  std::string error_;
};

}  // namespace velko::cli
