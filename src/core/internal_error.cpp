#include "core/internal_error.h"

namespace velko {

void ThrowIndexError(const char* what, int index, int capacity) {
  throw InternalError(std::string("index ") + std::to_string(index) + " outside 1.." + std::to_string(capacity) + " (" +
                      what + ")");
}

}  // namespace velko
