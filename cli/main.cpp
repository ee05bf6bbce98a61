// velko: the command-line program.
//
//   velko                 one run from names.dat in the working directory, as
//                         the front end makes it;
//   velko run INPUT       one analysis of an input data file;
//   velko batch INPUT...  many analyses at once;
//   velko serve           the browser front end.
//
// Exit status: 0 every run completed, 1 a run stopped (on a check of the
// input, on a file that cannot be read or written), 2 a usage error.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "serve/serve.h"
#include "summary.h"
#include "velko/run.h"
#include "velko/velko.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitUsage = 2;

constexpr const char* kNamingNote =
    "Outputs are written next to the input (or in --out DIR) under the input's name with its\n"
    "extension replaced: INPUT.out is the report, INPUT.plt the graphic data file (pile.dat gives\n"
    "pile.out and pile.plt). The profile is --profile FILE, else the input's name with the\n"
    "extension .cpt when that file exists, else a profile without rows (\"0 0\").";

// The request of one input: output names derived from the input's name.
velko::RunRequest RequestFor(const std::string& input, const std::string& profile, const std::string& outDir) {
  const fs::path in(input);
  const fs::path dir = outDir.empty() ? in.parent_path() : fs::path(outDir);
  const fs::path stem = in.stem();
  velko::RunRequest r;
  r.input = input;
  r.inputPath = input;
  r.report = (dir / stem).string() + ".out";
  r.graphic = (dir / stem).string() + ".plt";
  if (!profile.empty()) {
    r.profile = profile;
  } else {
    fs::path cpt = in;
    cpt.replace_extension(".cpt");
    std::error_code ec;
    if (fs::is_regular_file(cpt, ec)) r.profile = cpt.string();
  }
  r.edition = velko::Version();
  r.runBy = "velko command line";
  return r;
}

// Writes text to a file, or to standard output for "-". False on failure,
// with a message on standard error.
bool WriteText(const std::string& file, const std::string& text) {
  if (file == "-") {
    std::cout << text << std::flush;
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "velko: cannot write " << file << "\n";
    return false;
  }
  return true;
}

bool MakeOutDir(const std::string& dir) {
  if (dir.empty()) return true;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    std::cerr << "velko: cannot create the output directory " << dir << "\n";
    return false;
  }
  return true;
}

int RunOne(const std::string& input, const std::string& profile, const std::string& outDir,
           const std::string& jsonFile) {
  if (!MakeOutDir(outDir)) return velko::kRunStopped;
  const velko::RunRequest request = RequestFor(input, profile, outDir);
  const velko::RunResult result = velko::Run(request);
  const bool jsonToStdout = jsonFile == "-";
  std::ostream& text = jsonToStdout ? std::cerr : std::cout;
  for (const std::string& line : velko::cli::RunMessages(result)) text << line << "\n";
  text << "report:            " << result.reportFile << "\n";
  text << "graphic data file: " << result.graphicFile << "\n";
  if (!request.profile.empty()) text << "profile:           " << request.profile << "\n";
  if (result.status == velko::kRunCompleted) {
    text << "\n" << velko::cli::SummaryTable(result);
  } else {
    text << "the run stopped; the report says why\n";
  }
  text << std::flush;
  bool written = true;
  if (!jsonFile.empty()) written = WriteText(jsonFile, velko::ResultsToJson(result));
  if (result.status != velko::kRunCompleted || !written) return velko::kRunStopped;
  return velko::kRunCompleted;
}

// A progress bar on standard error, drawn only when it is a terminal.
class Progress {
 public:
  explicit Progress(std::size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) { Draw(0); }
  void Step() {
    const std::size_t done = ++done_;
    std::lock_guard<std::mutex> lock(mutex_);
    Draw(done);
  }
  void Finish() {
    if (shown_) std::fputs("\n", stderr);
  }

 private:
  void Draw(std::size_t done) {
    if (!shown_) return;
    constexpr int kWidth = 40;
    const int filled = total_ == 0 ? kWidth : static_cast<int>(kWidth * done / total_);
    std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu", filled, "########################################", kWidth - filled, "",
                 done, total_);
    std::fflush(stderr);
  }
  std::size_t total_;
  bool shown_;
  std::atomic<std::size_t> done_{0};
  std::mutex mutex_;
};

int RunBatch(const std::vector<std::string>& inputs, unsigned jobs, const std::string& outDir,
             const std::string& jsonFile) {
  if (!MakeOutDir(outDir)) return velko::kRunStopped;
  std::vector<velko::RunRequest> requests;
  std::map<std::string, std::string> reportOwner;
  for (const std::string& input : inputs) {
    requests.push_back(RequestFor(input, "", outDir));
    const std::string report = fs::absolute(requests.back().report).lexically_normal().string();
    const auto [it, fresh] = reportOwner.emplace(report, input);
    if (!fresh) {
      std::cerr << "velko batch: " << it->second << " and " << input << " would both write " << report
                << "; give inputs of distinct names\n";
      return kExitUsage;
    }
  }
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  jobs = static_cast<unsigned>(std::min<std::size_t>(jobs, requests.size()));

  std::vector<velko::RunResult> results(requests.size());
  std::atomic<std::size_t> next{0};
  Progress progress(requests.size());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < jobs; ++t) {
    pool.emplace_back([&] {
      velko::RunWorkspace workspace;  // one analysis storage per thread, reused run after run
      for (std::size_t i = next++; i < requests.size(); i = next++) {
        results[i] = velko::Run(requests[i], workspace);
        progress.Step();
      }
    });
  }
  for (std::thread& t : pool) t.join();
  progress.Finish();

  const bool jsonToStdout = jsonFile == "-";
  std::ostream& text = jsonToStdout ? std::cerr : std::cout;
  text << velko::cli::BatchTable(inputs, results) << std::flush;
  const std::size_t stopped = static_cast<std::size_t>(
      std::count_if(results.begin(), results.end(), [](const velko::RunResult& r) { return r.status != 0; }));
  text << results.size() - stopped << " completed, " << stopped << " stopped\n" << std::flush;

  bool written = true;
  if (!jsonFile.empty()) {
    nlohmann::ordered_json doc{{"schema", "velko-batch-results"},
                               {"schemaVersion", velko::kJsonSchemaVersion},
                               {"runs", nlohmann::ordered_json::array()}};
    for (std::size_t i = 0; i < results.size(); ++i) {
      nlohmann::ordered_json run{{"input", inputs[i]}};
      run["results"] = nlohmann::ordered_json::parse(velko::ResultsToJson(results[i]));
      doc["runs"].push_back(std::move(run));
    }
    written = WriteText(jsonFile, doc.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
  }
  return stopped == 0 && written ? velko::kRunCompleted : velko::kRunStopped;
}

}  // namespace

int main(int argc, char** argv) {
  // No arguments: the front end's run, from names.dat in the working directory.
  if (argc == 1) return _IVELKO(0, 0);

  CLI::App app{
      "velko: axial capacity and short-term settlement of driven piles.\n"
      "Without arguments, runs one analysis from names.dat in the working directory (edition,\n"
      "four front-end texts, run-by text, input path, input file, report file, graphic data\n"
      "file, profile file: one per line), as the front end does.\n"
      "Exit status: 0 completed, 1 a run stopped (the report says why), 2 usage error.",
      "velko"};
  app.set_version_flag("--version", std::string(velko::Version()));
  app.require_subcommand(0, 1);

  std::string input, profile, outDir, jsonFile;
  CLI::App* run = app.add_subcommand("run", std::string("Runs one analysis of an input data file.\n") + kNamingNote);
  run->add_option("INPUT", input, "input data file")->required()->check(CLI::ExistingFile);
  run->add_option("--profile", profile, "depth / cone-resistance profile file")->check(CLI::ExistingFile);
  run->add_option("--out", outDir, "directory for the report and the graphic data file (created when missing)");
  run->add_option("--json", jsonFile, "writes all results as JSON to this file (- for standard output)");

  std::vector<std::string> inputs;
  unsigned jobs = 0;
  std::string batchOut, batchJson;
  CLI::App* batch = app.add_subcommand(
      "batch", std::string("Runs many analyses at once; one input that stops never stops the others.\n") + kNamingNote +
                   "\nExit status 1 when any run stopped.");
  batch->add_option("INPUT", inputs, "input data files")->required();
  batch->add_option("-j,--jobs", jobs, "number of analyses run at once (default: all cores)");
  batch->add_option("--out", batchOut, "directory for the reports and graphic data files (created when missing)");
  batch->add_option("--json", batchJson,
                    "writes the results of every run as JSON to this file (- for standard output)");

  velko::serve::ServeOptions serveOptions;
  CLI::App* serve = app.add_subcommand("serve", "Serves the browser front end (Ctrl+C stops it).");
  serve->add_option("--host", serveOptions.host, "address to listen on; any but 127.0.0.1 requires a printed token")
      ->capture_default_str();
  serve->add_option("--port", serveOptions.port, "port (0: any free one)")
      ->capture_default_str()
      ->check(CLI::Range(0, 65535));
  serve->add_option("-j,--jobs", serveOptions.jobs, "analyses run at once (default: all cores)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : kExitUsage;
  }
  if (*run) return RunOne(input, profile, outDir, jsonFile);
  if (*batch) return RunBatch(inputs, jobs, batchOut, batchJson);
  if (*serve) return velko::serve::Serve(serveOptions);
  std::cerr << app.help();
  return kExitUsage;
}
