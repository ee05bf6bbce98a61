// Errors that end a run in an orderly way: bad input (InputError) and faults of
// the engine itself (InternalError). Both are caught by the run sequence, which
// writes the message, closes every file and returns status 1.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace velko {

// Bad input: the whole message, and where the fault lies as far as it is
// known: the file as named in messages, the 1-based line (0 when not known)
// and the item's name as the file format gives it, without its row
// ("LZPEAKDEF"; empty when no single item is at fault).
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
  InputError(const std::string& message, std::string inFile, int atLine, std::string itemName)
      : std::runtime_error(message), file(std::move(inFile)), line(atLine), name(std::move(itemName)) {}
  std::string file;
  int line = 0;
  std::string name;
};

class InternalError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void ThrowIndexError(const char* what, int index, int capacity);

}  // namespace velko
