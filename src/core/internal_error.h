// Errors that end a run in an orderly way: bad input (InputError) and faults of
// the engine itself (InternalError). Both are caught by the run sequence, which
// writes the message, closes every file and returns status 1.
#pragma once

#include <stdexcept>
#include <string>

namespace velko {

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InternalError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void ThrowIndexError(const char* what, int index, int capacity);

}  // namespace velko
