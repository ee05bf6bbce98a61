// The common part of the libFuzzer entries: a finding of a fuzz body is
// printed and aborts, so that libFuzzer keeps the input as a crash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_bodies.h"

namespace velko::fuzz {

inline int RunBody(int (*body)(const std::uint8_t*, std::size_t), const std::uint8_t* data, std::size_t size) {
  try {
    return body(data, size);
  } catch (const Finding& f) {
    std::fprintf(stderr, "==velko-fuzz== FINDING: %s\n", f.what());
    std::abort();
  }
}

}  // namespace velko::fuzz
