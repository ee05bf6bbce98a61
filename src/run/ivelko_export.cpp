// The exported entry points of the shared library.
#include "velko/velko.h"

#include <iostream>

#include "run/run_environment.h"

extern "C" int32_t _IVELKO(int32_t /*first*/, int32_t /*second*/) {
  // The two arguments are reserved for the front end; the engine uses neither.
  velko::RunEnvironment env;
  env.consoleIn = &std::cin;
  env.consoleOut = &std::cout;
  return velko::RunAnalysis(env);
}

extern "C" int32_t velko_run_in_directory(const char* directory) {
  if (directory == nullptr || *directory == '\0') return 1;
  velko::RunEnvironment env;
  env.workdir = directory;
  // No console answers: a short names.dat stops the run instead of waiting
  // for input that another run may be reading.
  env.consoleIn = nullptr;
  env.consoleOut = &std::cout;
  return velko::RunAnalysis(env);
}
