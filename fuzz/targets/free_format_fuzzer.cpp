// libFuzzer entry of the free format fuzz target.
#include "fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return velko::fuzz::RunBody(velko::fuzz::FuzzFreeFormat, data, size);
}
