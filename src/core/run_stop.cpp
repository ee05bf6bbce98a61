#include "core/run_stop.h"

namespace velko {

std::string StopDetail(const RunStop& stop) {
  switch (stop.kind) {
    case StopKind::ReadError:
    case StopKind::OutputError:
    case StopKind::InternalError: return stop.message;
    default: break;
  }
  std::string s = stop.file;
  if (stop.kind == StopKind::InputValue) {
    // "<file>, line <n>: ", the line left out when the model was not read from a file.
    if (stop.line > 0) return s + ", line " + std::to_string(stop.line) + ": " + stop.message;
    return s + ": " + stop.message;
  }
  if (stop.line > 0) s += (s.empty() ? "line " : ", line ") + std::to_string(stop.line);
  return s.empty() ? stop.message : s + ": " + stop.message;
}

std::string StopLine(const RunStop& stop) {
  switch (stop.kind) {
    case StopKind::InputValue:
    case StopKind::ReadError: return "INPUT ERROR: " + StopDetail(stop);
    case StopKind::OutputError: return "OUTPUT ERROR: " + stop.message;
    case StopKind::InternalError: return "RUN STOPPED ON AN INTERNAL ERROR: " + stop.message;
    default: return StopDetail(stop);
  }
}

}  // namespace velko
