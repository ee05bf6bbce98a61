#include "progress.h"

#include <unistd.h>

#include <cstdio>

namespace velko::cli {

Progress::Progress(std::size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) { Draw(0); }

void Progress::Step() {
  const std::size_t done = ++done_;
  std::lock_guard<std::mutex> lock(mutex_);
  Draw(done);
}

void Progress::Finish() {
  if (shown_) std::fputs("\n", stderr);
}

void Progress::Draw(std::size_t done) {
  if (!shown_) return;
  constexpr int kWidth = 40;
  const int filled = total_ == 0 ? kWidth : static_cast<int>(kWidth * done / total_);
  std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu", filled, "########################################", kWidth - filled, "",
               done, total_);
  std::fflush(stderr);
}

}  // namespace velko::cli
