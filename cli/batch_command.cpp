#include "batch_command.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "batch_json.h"
#include "csv_tables.h"
#include "output_file.h"
#include "outputs.h"
#include "progress.h"
#include "summary.h"
#include "velko/run.h"

namespace fs = std::filesystem;

namespace velko::cli {

int BatchCommand(const BatchOptions& options) {
  const std::vector<std::string>& inputs = options.inputs;
  if (!MakeOutDir(options.outDir)) return kRunStopped;
  std::vector<RunRequest> requests;
  std::map<std::string, std::string> reportOwner;
  for (const std::string& input : inputs) {
    requests.push_back(RequestFor(input, options.profile, options.outDir));
    const std::string report = fs::absolute(requests.back().report).lexically_normal().string();
    const auto [it, fresh] = reportOwner.emplace(report, input);
    if (!fresh) {
      std::cerr << "velko batch: " << it->second << " and " << input << " would both write " << report
                << "; give inputs of distinct names\n";
      return kExitUsage;
    }
  }
  unsigned jobs = options.jobs;
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, requests.size()));

  // The outputs of the whole batch are opened before any run, so that one
  // that cannot be written is known at once.
  const bool withJson = !options.jsonFile.empty();
  BatchJson json(std::max<std::size_t>(16, 4 * std::size_t{jobs}));
  if (withJson && !json.Open(options.jsonFile)) {
    std::cerr << json.Error() << "\n";
    return kRunStopped;
  }
  OutputFile csv;
  if (!options.csvFile.empty() && !csv.Open(options.csvFile, "CSV file")) {
    std::cerr << csv.Error() << "\n";
    return kRunStopped;
  }

  // Each run is summarised as it ends and its results handed to the JSON
  // document; only the summaries stay.
  std::vector<RunSummary> summaries(requests.size());
  std::atomic<std::size_t> next{0};
  Progress progress(requests.size());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < jobs; ++t) {
    pool.emplace_back([&] {
      RunWorkspace workspace;  // one analysis storage per thread, reused run after run
      for (std::size_t i = next++; i < requests.size(); i = next++) {
        if (withJson) json.WaitForTurn(i);
        const RunResult result = Run(requests[i], workspace);
        summaries[i] = Summarize(inputs[i], result);
        if (withJson) json.Add(i, inputs[i], ResultsToJson(result));
        progress.Step();
      }
    });
  }
  for (std::thread& t : pool) t.join();
  progress.Finish();

  const bool toStdout = options.jsonFile == "-" || options.csvFile == "-";
  std::ostream& text = toStdout ? std::cerr : std::cout;
  text << BatchTable(summaries) << std::flush;
  const std::size_t stopped = static_cast<std::size_t>(
      std::count_if(summaries.begin(), summaries.end(), [](const RunSummary& s) { return s.status != 0; }));
  text << summaries.size() - stopped << " completed, " << stopped << " stopped\n" << std::flush;

  bool written = true;
  if (withJson && !json.Close()) {
    std::cerr << json.Error() << "\n";
    written = false;
  }
  if (!options.csvFile.empty() && !(csv.Write(BatchCsv(summaries)) && csv.Commit())) {
    std::cerr << csv.Error() << "\n";
    written = false;
  }
  return stopped == 0 && written ? kRunCompleted : kRunStopped;
}

}  // namespace velko::cli
