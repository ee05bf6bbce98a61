// The names that results give to the engine's enumerations.
#include "velko/run.h"

namespace velko {

const char* PlugStateName(PlugState s) {
  switch (s) {
    case PlugState::Plugged: return "plugged";
    case PlugState::Unplugged: return "unplugged";
    case PlugState::None: break;
  }
  return "none";
}

}  // namespace velko
