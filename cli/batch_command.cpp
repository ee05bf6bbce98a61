#include "batch_command.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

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
    requests.push_back(RequestFor(input, "", options.outDir));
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

  std::vector<RunResult> results(requests.size());
  std::atomic<std::size_t> next{0};
  Progress progress(requests.size());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < jobs; ++t) {
    pool.emplace_back([&] {
      RunWorkspace workspace;  // one analysis storage per thread, reused run after run
      for (std::size_t i = next++; i < requests.size(); i = next++) {
        results[i] = Run(requests[i], workspace);
        progress.Step();
      }
    });
  }
  for (std::thread& t : pool) t.join();
  progress.Finish();

  const bool jsonToStdout = options.jsonFile == "-";
  std::ostream& text = jsonToStdout ? std::cerr : std::cout;
  std::vector<RunSummary> summaries;
  for (std::size_t i = 0; i < results.size(); ++i) summaries.push_back(Summarize(inputs[i], results[i]));
  text << BatchTable(summaries) << std::flush;
  const std::size_t stopped = static_cast<std::size_t>(
      std::count_if(results.begin(), results.end(), [](const RunResult& r) { return r.status != 0; }));
  text << results.size() - stopped << " completed, " << stopped << " stopped\n" << std::flush;

  bool written = true;
  if (!options.jsonFile.empty()) {
    nlohmann::ordered_json doc{{"schema", "velko-batch-results"},
                               {"schemaVersion", kJsonSchemaVersion},
                               {"runs", nlohmann::ordered_json::array()}};
    for (std::size_t i = 0; i < results.size(); ++i) {
      nlohmann::ordered_json run{{"input", inputs[i]}};
      run["results"] = nlohmann::ordered_json::parse(ResultsToJson(results[i]));
      doc["runs"].push_back(std::move(run));
    }
    written =
        WriteText(options.jsonFile, doc.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  }
  return stopped == 0 && written ? kRunCompleted : kRunStopped;
}

}  // namespace velko::cli
