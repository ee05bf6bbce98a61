#include "run_command.h"

#include <iostream>

#include "outputs.h"
#include "summary.h"
#include "velko/run.h"

namespace velko::cli {

int RunCommand(const RunOptions& options) {
  if (!MakeOutDir(options.outDir)) return kRunStopped;
  const RunRequest request = RequestFor(options.input, options.profile, options.outDir);
  const RunResult result = Run(request);
  const bool jsonToStdout = options.jsonFile == "-";
  std::ostream& text = jsonToStdout ? std::cerr : std::cout;
  for (const std::string& line : RunMessages(result)) text << line << "\n";
  text << "report:            " << result.reportFile << "\n";
  text << "graphic data file: " << result.graphicFile << "\n";
  if (!request.profile.empty()) text << "profile:           " << request.profile << "\n";
  if (result.status == kRunCompleted) {
    text << "\n" << SummaryTable(Summarize(options.input, result));
  } else {
    text << "the run stopped; the report says why\n";
  }
  text << std::flush;
  bool written = true;
  if (!options.jsonFile.empty()) written = WriteText(options.jsonFile, ResultsToJson(result));
  if (result.status != kRunCompleted || !written) return kRunStopped;
  return kRunCompleted;
}

}  // namespace velko::cli
