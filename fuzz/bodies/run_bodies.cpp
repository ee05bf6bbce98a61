// Fuzz bodies of whole runs: names.dat, and the input data file with its
// profile, each run in a scratch directory with the console in a string. What
// a run promises for any input: status 0 or 1; a stop names its reason on the
// console and in the report; no internal error; no file written outside the
// directory or beyond the files the run names; no input changed; no
// temporary file left behind.
//
// Each body keeps one scratch directory and one analysis model for all its
// inputs: the files are rewritten in place and the model value-initialised
// again, so that a run costs no directory and no fresh 1.6 MB model.
#include <algorithm>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/file_identity.h"
#include "core/internal_error.h"
#include "core/run_context.h"
#include "fuzz_bodies.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"
#include "run/run_control.h"
#include "run/run_environment.h"
#include "scratch_dir.h"

namespace velko::fuzz {

namespace {

// A closed-ended 12 in steel pipe, 10 ft embedded, in sand to 20 ft, API
// RP-2A: a run that reaches its end.
constexpr const char* kValidInput =
    "Closed pipe in sand\nTester\nJOB-1\n1 5 2 1\n0 0 12 11 29000000 10 0 0 0 0\n0 0 0 0\n0 1 1 0 4 0 0\n"
    "0 0 0 1 0 0 0 0 0 0 0\n20 0\n0 1 0.8 120 30 0\n0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1\n"
    "20 1 0.8 120 30 0\n0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1\n0\n0 1\n0 0 0\n0 0\n0 0\n0\n0\n0\n";
constexpr const char* kNoProfile = "0 0\n";
constexpr const char* kNames =
    "FUZZ\nfront 1\nfront 2\nfront 3\nfront 4\nFuzzer\npile.dat\npile.dat\npile.out\npile.plt\npile.cpt\n";
// Answers to the prompts of a names.dat that lacks a file name.
constexpr const char* kConsoleAnswers = "pile.dat\nanswer.out\nanswer.plt\npile.cpt\n";

std::tm FixedClock() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  return t;
}

bool Has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// Whether a line of `text` starts with `start`. The messages of a stop are
// lines of their own; the texts of names.dat and the input shown in the
// banner and the header may hold the same words anywhere else.
bool HasLine(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0 || Has(text, ("\n" + start).c_str());
}
// The console from the first line that starts with `start`, for messages.
std::string From(const std::string& text, const std::string& start) {
  const std::size_t at = text.rfind(start, 0) == 0 ? 0 : text.find("\n" + start);
  return at == std::string::npos ? text : text.substr(at);
}
constexpr const char* kInputError = " INPUT ERROR: ";
constexpr const char* kOutputError = " OUTPUT ERROR: ";
constexpr const char* kInternalError = " RUN STOPPED ON AN INTERNAL ERROR: ";
// The stops on a check of the soil profile and of the grid.
bool HasCheckStop(const std::string& report) {
  return HasLine(report, "          COMPUTATION DOES NOT PROCEED") || HasLine(report, " YOUR NUMBERS OF SEGMENT ") ||
         HasLine(report, " YOUR COMPUTATION SEGMENT LENGTH ");
}

struct RunResult {
  int status = 0;
  std::string console;
};

// A model kept for all the runs of a body, value-initialised again in place
// for each run: the state of a freshly allocated model.
AnalysisModel& FreshModel(std::unique_ptr<AnalysisModel>& kept) {
  static_assert(std::is_trivially_destructible_v<AnalysisModel>);
  if (kept == nullptr) {
    kept = std::make_unique<AnalysisModel>();
  } else {
    ::new (static_cast<void*>(kept.get())) AnalysisModel();
  }
  return *kept;
}

RunResult RunIn(const ScratchDir& dir, const std::string& consoleInput, AnalysisModel& model) {
  std::istringstream in(consoleInput);
  std::ostringstream console;
  RunEnvironment env;
  env.model = &model;
  env.workdir = dir.path();
  env.consoleIn = &in;
  env.consoleOut = &console;
  env.clock = FixedClock;
  RunResult r;
  r.status = RunAnalysis(env);
  r.console = console.str();
  return r;
}

// What every run promises, whatever its input. `report` is the report file,
// empty when the run stopped before opening it.
void CheckRun(const RunResult& r, const std::string& report) {
  Check(r.status == 0 || r.status == 1, "status " + std::to_string(r.status));
  Check(!HasLine(r.console, kInternalError), "the run stopped on an internal error:" + From(r.console, kInternalError));
  const bool inputError = HasLine(r.console, kInputError);
  const bool outputError = HasLine(r.console, kOutputError);
  if (r.status == 0) {
    Check(!inputError && !outputError,
          "status 0 after an error:" + From(r.console, inputError ? kInputError : kOutputError));
    Check(!report.empty(), "status 0 without a report");
    Check(!HasCheckStop(report), "status 0 after a stop on a check");
    return;
  }
  Check(inputError || outputError || HasCheckStop(report), "status 1 without a message:" + r.console);
  // The reason of an input error reaches the report too, whenever it is open.
  if (inputError && !report.empty()) {
    const std::size_t at = r.console.find(std::string("\n") + kInputError) + 1;
    const std::string reason = r.console.substr(at, r.console.find('\n', at) - at);
    Check(HasLine(report, reason), "the report does not give the reason of the stop:" + reason);
  }
}

// A file name that names.dat gives, as the run resolves it: trailing blanks
// removed. Names may hold directories ("sub/x", "link/pile.dat", "./a"), but
// absolute names and ".." could reach outside the scratch directory.
bool StaysInside(const Text<255>& name) {
  const std::string n(name.Trimmed());
  if (n.empty() || n.front() == '/' || n.find('\0') != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(n))
    if (part == "..") return false;
  return true;
}

// What the names.dat body keeps in its directory: the inputs, a hard link to
// the input data file, a subdirectory and a symbolic link to the directory
// itself, so that names spelled differently can name the same file.
const std::vector<std::string> kKept = {"hard.dat", "link", "names.dat", "pile.cpt", "pile.dat", "sub"};

struct NamesDatScratch {
  ScratchDir dir;
  std::unique_ptr<AnalysisModel> readerModel, runModel;
  NamesDatScratch() {
    std::filesystem::create_directory(dir.path() / "sub");
    std::filesystem::create_directory_symlink(".", dir.path() / "link");
  }
  // The inputs as the runs expect them, written again only when a run
  // replaced one (an output may name pile.dat when it is not the input).
  void RestoreInputs() const {
    if (dir.Read("pile.dat") != kValidInput ||
        !SameFile(IdentifyFile("pile.dat", dir.path()), IdentifyFile("hard.dat", dir.path()))) {
      std::error_code ec;
      std::filesystem::remove(dir.path() / "hard.dat", ec);
      dir.Write("pile.dat", kValidInput);
      std::filesystem::create_hard_link(dir.path() / "pile.dat", dir.path() / "hard.dat");
    }
    if (dir.Read("pile.cpt") != kNoProfile) dir.Write("pile.cpt", kNoProfile);
  }
};

// A temporary file of an output left behind: ".<name>.<12 hex digits>.tmp".
bool IsLeftTemporary(const std::string& name) {
  if (name.size() < 19 || name.front() != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  const std::string hex = name.substr(name.size() - 17, 13);
  return hex.front() == '.' && hex.find_first_not_of("0123456789abcdef", 1) == std::string::npos;
}

}  // namespace

int FuzzNamesDat(const std::uint8_t* data, std::size_t size) {
  static NamesDatScratch scratch;
  const ScratchDir& dir = scratch.dir;
  const std::string names(reinterpret_cast<const char*>(data), size);
  dir.RemoveAllBut(kKept);
  scratch.RestoreInputs();
  dir.Write("names.dat", names);

  // The reader alone first: the file names it finds decide whether a whole
  // run may follow.
  AnalysisModel& m = FreshModel(scratch.readerModel);
  std::ostringstream sink;
  std::istringstream answers(kConsoleAnswers);
  OutputUnit console(&sink), report, graphic;
  RunContext ctx{m, console, report, graphic, answers};
  RunEnvironment env;
  env.workdir = dir.path();
  env.consoleIn = &answers;
  bool read = true;
  try {
    ReadRunControl(ctx, env);
  } catch (const InputError& e) {
    Check(Has(e.what(), "names.dat"), std::string("a run-control error that does not name names.dat: ") + e.what());
    read = false;
  }
  if (read) {
    const SplitPath sp = SplitInputPath(std::string(m.INPUTPATH.Trimmed()), dir.path());
    Check(sp.drive.size() <= 3 && sp.directory.size() <= 256 && sp.name.size() <= 256 && sp.extension.size() <= 6,
          "a part of the input path wider than its field");
    for (const Text<255>* t : {&m.INPUTFILE, &m.OUTPUTFILE, &m.GRAPHICFILE, &m.CPTFILE})
      if (!t->Trimmed().empty() && !StaysInside(*t)) return 0;
  }

  const RunResult r = RunIn(dir, kConsoleAnswers, FreshModel(scratch.runModel));
  // The report is looked at when the run wrote it: the directory held no
  // other file of that name but the inputs, which no output may replace.
  const std::string out(m.OUTPUTFILE.Trimmed());
  bool own = read && !out.empty();
  if (own) {
    const FileIdentity outId = IdentifyFile(out, dir.path());
    for (const std::string& kept : kKept) own = own && !SameFile(outId, IdentifyFile(kept, dir.path()));
  }
  CheckRun(r, own ? dir.Read(out) : std::string());
  // No input of the run is changed: names.dat, and pile.dat and pile.cpt
  // whenever names.dat names them as the input data or profile file, by
  // whatever spelling.
  const auto isInput = [&](const char* kept) {
    if (!read) return true;
    const FileIdentity id = IdentifyFile(kept, dir.path());
    for (const Text<255>* t : {&m.INPUTFILE, &m.CPTFILE})
      if (!t->Trimmed().empty() && SameFile(id, IdentifyFile(std::string(t->Trimmed()), dir.path()))) return true;
    return false;
  };
  Check(dir.Read("names.dat") == names, "names.dat was changed:" + r.console);
  Check(!isInput("pile.dat") || dir.Read("pile.dat") == kValidInput, "the input data file was changed:" + r.console);
  Check(!isInput("pile.cpt") || dir.Read("pile.cpt") == kNoProfile, "the profile file was changed:" + r.console);
  Check(std::filesystem::is_directory(dir.path() / "sub") && std::filesystem::is_symlink(dir.path() / "link"),
        "a directory of the scratch directory was replaced:" + r.console);
  for (const std::string& sub : {std::string(), std::string("sub")})
    for (const std::string& e : dir.Entries(sub))
      Check(!IsLeftTemporary(e), "the run left a temporary file " + e + ":" + r.console);
  if (!read) {
    // Nothing is written when names.dat cannot be read.
    Check(dir.Entries() == kKept && dir.Entries("sub").empty(), "files written although names.dat could not be read");
  }
  return 0;
}

int FuzzRun(const std::uint8_t* data, std::size_t size) {
  struct Scratch {
    ScratchDir dir;
    std::unique_ptr<AnalysisModel> model;
  };
  static Scratch scratch;
  const ScratchDir& dir = scratch.dir;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string input = text;
  std::string profile = kNoProfile;
  const std::string separator = "\n%%\n";
  if (const std::size_t at = text.find(separator); at != std::string::npos) {
    input = text.substr(0, at + 1);
    profile = text.substr(at + separator.size());
  }
  dir.RemoveAllBut({"names.dat"});
  if (dir.Read("names.dat") != kNames) dir.Write("names.dat", kNames);
  dir.Write("pile.dat", input);
  dir.Write("pile.cpt", profile);
  const RunResult r = RunIn(dir, "", FreshModel(scratch.model));
  CheckRun(r, dir.Read("pile.out"));
  Check(dir.Entries() == std::vector<std::string>{"names.dat", "pile.cpt", "pile.dat", "pile.out", "pile.plt"},
        "the run left other files than its report and graphic data file");
  return 0;
}

}  // namespace velko::fuzz
