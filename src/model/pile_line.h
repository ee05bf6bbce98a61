// The named numbers of the pile-dimension line of a deck as written.
#pragma once

#include <string_view>

#include "velko/input_format.h"

namespace velko {

// The number of `item` ("TL", "OD", ...) on the pile-dimension line, at the
// position the schema gives it; 0 when the line is shorter. An item that has
// no position on that line is a fault of the caller (InternalError).
double PileLineValue(const InputDeck& deck, std::string_view item);

}  // namespace velko
