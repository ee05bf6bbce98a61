// Short copies for the formatter: fields, blanks and literals are mostly
// under 32 characters, which fixed-size (possibly overlapping) moves copy
// faster than a library call.
#pragma once

#include <cstddef>
#include <cstring>

namespace velko {

// Copies n characters from src to dst (not overlapping).
inline void CopyShort(char* dst, const char* src, std::size_t n) {
  if (n > 32) {
    std::memcpy(dst, src, n);
  } else if (n >= 16) {
    std::memcpy(dst, src, 16);
    std::memcpy(dst + n - 16, src + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
  }
}

// Writes n blanks.
inline void PutBlanks(char* dst, std::size_t n) {
  static constexpr char kBlanks[] = "                                ";  // 32
  if (n <= 32) return CopyShort(dst, kBlanks, n);
  std::memset(dst, ' ', n);
}

}  // namespace velko
