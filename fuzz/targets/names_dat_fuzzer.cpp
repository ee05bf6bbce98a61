// libFuzzer entry of the names dat fuzz target.
#include "fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return velko::fuzz::RunBody(velko::fuzz::FuzzNamesDat, data, size);
}
