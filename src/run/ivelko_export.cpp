// The exported entry point of the shared library.
#include "model/analysis_model.h"
#include "report/output_unit.h"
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
