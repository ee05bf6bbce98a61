#include "serve/random_id.h"

#include <array>
#include <random>

namespace velko::serve {

std::string RandomHexId() {
  std::random_device device;  // the kernel's generator on Linux
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int word = 0; word < 4; ++word) {
    const unsigned value = device();
    for (int nibble = 7; nibble >= 0; --nibble) id += kHex[(value >> (4 * nibble)) & 0xFu];
  }
  return id;
}

bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace velko::serve
