// The JSON document of a batch, written while the batch runs: each run's
// document goes out as soon as it and every run before it on the command line
// have finished, so the document keeps the order of the inputs and the batch
// holds at most a window of finished documents (a run may not start more
// than the window ahead of the first unwritten one).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "output_file.h"

namespace velko::cli {

class BatchJson {
 public:
  // window: how many runs may finish ahead of the first unwritten one.
  explicit BatchJson(std::size_t window) : window_(window) {}

  // Opens the output and writes the head of the document; false with the
  // reason in Error().
  bool Open(const std::string& target);
  // Blocks until run `index` may start.
  void WaitForTurn(std::size_t index);
  // Hands over the document of run `index` (as ResultsToJson writes it).
  void Add(std::size_t index, const std::string& input, std::string document);
  // Writes the end of the document and commits it; false with the reason in
  // Error().
  bool Close();
  const std::string& Error() const { return out_.Error(); }

 private:
  void WriteRun(const std::string& input, const std::string& document);
  std::size_t window_;
  OutputFile out_;
  std::mutex mutex_;
  std::condition_variable turn_;
  std::size_t written_ = 0;                                             // runs 0 .. written_ - 1 are in the document
  std::map<std::size_t, std::pair<std::string, std::string>> waiting_;  // finished, not yet written
};

}  // namespace velko::cli
