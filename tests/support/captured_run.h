// A run context on a fresh model whose console, report and graphic data file
// are kept in strings, for tests of routines that write output.
#pragma once

#include <memory>
#include <sstream>

#include "core/run_context.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

namespace velko::test {

struct CapturedRun {
  std::unique_ptr<AnalysisModel> model = std::make_unique<AnalysisModel>();
  std::ostringstream consoleText, reportText, graphicText;
  std::istringstream consoleInput;
  OutputUnit console{&consoleText}, report{&reportText}, graphic{&graphicText};
  RunContext ctx{*model, console, report, graphic, consoleInput};
  AnalysisModel& m = *model;
};

}  // namespace velko::test
