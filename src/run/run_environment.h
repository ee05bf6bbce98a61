// What a run takes from its surroundings: the working directory (where
// names.dat is and against which relative file names are resolved), the
// console, and the local clock.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>

namespace velko {

struct RunEnvironment {
  std::filesystem::path workdir = ".";
  std::istream* consoleIn = nullptr;   // console answers (the prompts of a short names.dat)
  std::ostream* consoleOut = nullptr;  // banner, progress and stop messages
  std::function<std::tm()> clock;      // local date and time; the system clock when empty
};

// Runs one analysis; returns 0 when the run reached its end, 1 when it stopped
// on a check of the input or on an error (the report and the console say why).
// Never throws.
int RunAnalysis(const RunEnvironment& env);

}  // namespace velko
