#include "core/run_stop.h"

namespace velko {

std::string StopDetail(const RunStop& stop) {
  std::string s = stop.file;
  if (stop.kind == StopKind::InputValue) {
    s += ": ";
    if (stop.line > 0) s += "line " + std::to_string(stop.line) + ": ";
    return s + stop.message;
  }
  if (stop.line > 0) s += (s.empty() ? "line " : ", line ") + std::to_string(stop.line);
  return s.empty() ? stop.message : s + ": " + stop.message;
}

}  // namespace velko
