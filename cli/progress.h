// A progress bar on standard error, drawn only when it is a terminal.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

namespace velko::cli {

class Progress {
 public:
  explicit Progress(std::size_t total);
  void Step();
  void Finish();

 private:
  void Draw(std::size_t done);
  std::size_t total_;
  bool shown_;
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
};

}  // namespace velko::cli
