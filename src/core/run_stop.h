// Why a run stopped before its computation: the check that failed, the input
// data file, the line and the item it names, and what is wrong with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velko {

enum class StopKind : std::uint8_t {
  SoilDepthTooShallow,       // SOILDEPTH lies above the embedded length plus two diameters
  NoSoilRows,                // NLAYER is below 1
  FirstRowsAtOneDepth,       // the first two soil rows at one depth below the ground surface
  SegmentLengthNotPositive,  // DZ is zero or below
  TooManySegments,           // SOILDEPTH / DZ gives more than 500 segments
  InputValue,                // an input value the computation cannot work with
  ReadError,                 // an input file breaks its format (INPUT ERROR)
  OutputError,               // the report or the graphic data file could not be written
  InternalError,             // a fault of the engine
};

struct RunStop {
  StopKind kind = StopKind::InputValue;
  std::string file;     // the input data file as named in names.dat (may be empty); for a read error the file read
  int line = 0;         // line of the item, 0 when not known
  std::string item;     // the item's name in the input file, without its row ("LZPEAKDEF"); empty when not known
  std::string message;  // what is wrong, starting with the item (the whole text of a read, output or internal error)
  double value = 0.0;   // the number the fixed stop message prints
};

// What the soil-extent test found: the depth the soil must reach (the
// embedded length times cos(BATTER) plus two pile diameters), the depth of
// the deepest soil row and whether it lies above that depth (a warning), and
// the stop when SOILDEPTH does.
struct SoilExtent {
  double required = 0.0;
  double deepestRow = 0.0;
  bool rowsTooShallow = false;
  std::optional<RunStop> stop;
};

// The line that names the file, the line and the item: "<file>, line <n>:
// <message>", each part shown as far as it is known (for an input value the
// file and its ", " are kept even when the file name is empty).
std::string StopDetail(const RunStop& stop);

// The last line the console and the report show of a stop: the detail line of
// a soil or grid check, "INPUT ERROR: ", "OUTPUT ERROR: " or "RUN STOPPED ON
// AN INTERNAL ERROR: " and the message otherwise.
std::string StopLine(const RunStop& stop);

}  // namespace velko
