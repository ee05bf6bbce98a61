// The plug state of a pile-length row of an open-ended pipe: which tip
// resistance the plug model chose for it.
#pragma once

namespace velko {

enum class PlugDecision : int {
  None = 0,       // no decision was made for the row
  Plugged = 1,    // the plugged tip governs
  Unplugged = 2,  // the soil enters the pile: the friction of the soil plug governs (the '*' of the tables)
};

}  // namespace velko
