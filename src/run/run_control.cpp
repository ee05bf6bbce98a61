#include "run/run_control.h"
#include "model/analysis_model.h"
#include "report/output_unit.h"

#include <cerrno>
#include <cstring>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "core/internal_error.h"
#include "model/free_format.h"
#include "model/input_deck.h"
#include "run/banner.h"

namespace velko {

namespace {

// Where the run-control texts come from, for the messages about them.
const char* RunControlSource(const RunEnvironment& env) { return env.names ? "the run request" : "names.dat"; }

// Reads one line; false at end of file. A trailing carriage return is dropped.
bool ReadRecord(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void AskConsole(RunContext& ctx, const RunEnvironment& env, const char* prompt, Text<255>& answer, const char* what) {
  ctx.console.Write(prompt);
  std::string line;
  if (env.consoleIn == nullptr || !ReadRecord(*env.consoleIn, line))
    throw InputError(std::string("names.dat gives no ") + what + " and the console gave no answer");
  answer.Set(line);  // cut at 255 characters
}

}  // namespace

std::string ReadRunFileText(const std::filesystem::path& path, const std::string& what) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(st)) throw InputError(path.string() + ": cannot open the " + what);
  // Devices, pipes and directories are refused before they are opened: a
  // device or a pipe could be read for ever.
  if (!std::filesystem::is_regular_file(st))
    throw InputError(path.string() + ": the " + what + " is not a regular file");
  const auto tooLarge = [&] {
    return InputError(path.string() + ": the " + what + " is larger than " + std::to_string(kMaxRunFileBytes / 1024) +
                      " KiB; no valid file of this kind is that large");
  };
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) throw InputError(path.string() + ": cannot read the " + what);
  if (size > kMaxRunFileBytes) throw tooLarge();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError(path.string() + ": cannot open the " + what + " (" + std::strerror(errno) + ")");
  // One byte more than the size found: a file that grows meanwhile is still
  // held to the bound.
  std::string content(static_cast<std::size_t>(size) + 1, '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  if (in.bad()) throw InputError(path.string() + ": cannot read the " + what);
  content.resize(static_cast<std::size_t>(in.gcount()));
  if (content.size() > kMaxRunFileBytes) throw tooLarge();
  return content;
}

std::filesystem::path ResolveRunFile(std::string_view name, const RunEnvironment& env) {
  std::string n(name);
  while (!n.empty() && n.back() == ' ') n.pop_back();
  const std::filesystem::path p(n);
  return p.is_absolute() ? p : env.workdir / p;
}

namespace {

// The run-control texts given with the run instead of names.dat.
void TakeRunControlTexts(AnalysisModel& m, const RunControlTexts& t) {
  m.EDITION.Set(t.edition);
  m.FRONTTEXT1.Set(t.frontEndTexts[0]);
  m.FRONTTEXT2.Set(t.frontEndTexts[1]);
  m.FRONTTEXT3.Set(t.frontEndTexts[2]);
  m.FRONTTEXT4.Set(t.frontEndTexts[3]);
  m.RUNBY.Set(t.runBy);
  m.INPUTPATH.Set(t.inputPath);
  m.INPUTFILE.Set(t.input);
  m.OUTPUTFILE.Set(t.report);
  m.GRAPHICFILE.Set(t.graphic);
  m.CPTFILE.Set(t.profile);
}

// The file a run-control name stands for: the full name given with the run,
// else the name read from names.dat.
std::filesystem::path RunFile(const Text<255>& text, const std::string RunControlTexts::*given,
                              const RunEnvironment& env) {
  if (env.names) return ResolveRunFile((*env.names).*given, env);
  return ResolveRunFile(text.View(), env);
}

bool NoRunFileName(const Text<255>& text, const std::string RunControlTexts::*given, const RunEnvironment& env) {
  if (env.names) return ((*env.names).*given).find_first_not_of(' ') == std::string::npos;
  return text.Trimmed().empty();
}

}  // namespace

void ReadRunControl(RunContext& ctx, const RunEnvironment& env) {
  AnalysisModel& m = ctx.m;
  if (env.names) {
    TakeRunControlTexts(m, *env.names);
    return;
  }
  const std::filesystem::path file = env.workdir / "names.dat";
  std::istringstream in(ReadRunFileText(file, "run-control file names.dat"));

  struct Record {
    const char* name;
    void (*store)(AnalysisModel&, const std::string&);
  };
  static constexpr Record kFirstSix[] = {
      {"EDITION", [](AnalysisModel& a, const std::string& s) { a.EDITION.Set(s); }},
      {"front-end text 1", [](AnalysisModel& a, const std::string& s) { a.FRONTTEXT1.Set(s); }},
      {"front-end text 2", [](AnalysisModel& a, const std::string& s) { a.FRONTTEXT2.Set(s); }},
      {"front-end text 3", [](AnalysisModel& a, const std::string& s) { a.FRONTTEXT3.Set(s); }},
      {"front-end text 4", [](AnalysisModel& a, const std::string& s) { a.FRONTTEXT4.Set(s); }},
      {"RUNBY", [](AnalysisModel& a, const std::string& s) { a.RUNBY.Set(s); }},
  };
  std::string line;
  int lineNo = 0;
  for (const Record& r : kFirstSix) {
    ++lineNo;
    if (!ReadRecord(in, line))
      throw InputError("names.dat, line " + std::to_string(lineNo) + ": end of file while reading " + r.name);
    r.store(m, line);
  }
  Text<255>* const names[] = {&m.INPUTPATH, &m.INPUTFILE, &m.OUTPUTFILE, &m.GRAPHICFILE, &m.CPTFILE};
  bool complete = true;
  for (Text<255>* t : names) {
    if (!ReadRecord(in, line)) {
      complete = false;
      break;
    }
    t->Set(line);
  }
  if (complete) return;
  AskConsole(ctx, env, "(/,/,7X,'ENTER A FILE NAME FOR YOUR INPUT FILE.',/,' ENTER >')", m.INPUTFILE,
             "input file name");
  AskConsole(ctx, env, "(/,/,7X,'ENTER A FILE NAME FOR YOUR OUTPUT FILE.',/,' ENTER >')", m.OUTPUTFILE,
             "output file name");
  AskConsole(ctx, env, "(/,/,7X,'ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.',/,' ENTER >')", m.GRAPHICFILE,
             "graphic data file name");
}

SplitPath SplitInputPath(const std::string& path, const std::filesystem::path& workdir) {
  std::string p = path;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  std::filesystem::path abs = std::filesystem::path(p);
  if (!abs.is_absolute()) abs = std::filesystem::absolute(workdir) / abs;
  abs = abs.lexically_normal();
  SplitPath s;
  s.directory = abs.parent_path().string();
  if (s.directory.empty() || s.directory.back() != '/') s.directory += '/';
  s.name = abs.stem().string();
  s.extension = abs.extension().string();
  if (s.name.empty() && !s.extension.empty()) std::swap(s.name, s.extension);  // a name such as ".inp"
  if (s.directory.size() > 256) s.directory.resize(256);
  if (s.name.size() > 256) s.name.resize(256);
  if (s.extension.size() > 6) s.extension.resize(6);
  return s;
}

void OpenReport(RunContext& ctx, RunFiles& files, const RunEnvironment& env, const std::tm& now) {
  AnalysisModel& m = ctx.m;
  if (NoRunFileName(m.OUTPUTFILE, &RunControlTexts::report, env))
    throw InputError(std::string(RunControlSource(env)) + " gives no report file name");
  const std::filesystem::path out = RunFile(m.OUTPUTFILE, &RunControlTexts::report, env);
  files.reportBuffer.resize(RunFiles::kOutputBuffer);
  files.report.rdbuf()->pubsetbuf(files.reportBuffer.data(), static_cast<std::streamsize>(files.reportBuffer.size()));
  files.report.open(out, std::ios::out | std::ios::trunc);
  if (!files.report) throw InputError("cannot open the report file " + out.string());
  ctx.report.Attach(&files.report);
  WriteBanner(ctx.report, m);
  ctx.report.Write("(5X,'Model ran by                : ',A,/)", {m.RUNBY.Trimmed()});
  const SplitPath sp = SplitInputPath(std::string(m.INPUTPATH.Trimmed()), env.workdir);
  ctx.report.Write("(5X,'Path to file locations      : ',A,A,/,5X,'Name of input data file     : ',A,A)",
                   {sp.drive, sp.directory, sp.name, sp.extension});
  ctx.report.WriteList({});  // one empty line
  WriteTimeStamp(ctx.report, now);
}

namespace {

// The text of a deck given in memory; a deck that cannot be written (a count
// that disagrees with its list, a value that is not finite) is bad input.
template <typename Deck>
std::string DeckText(const Deck& deck, const Text<255>& name) {
  try {
    if constexpr (std::is_same_v<Deck, InputDeck>)
      return WriteDeckText(deck);
    else
      return WriteProfileText(deck);
  } catch (const std::invalid_argument& e) {
    const std::string what = std::is_same_v<Deck, InputDeck> ? "the input deck" : "the cone profile";
    const std::string given(name.Trimmed());
    throw InputError((given.empty() ? what : given) + ": " + e.what());
  }
}

// Reads a whole input file named by the run-control texts.
void ReadRunInput(const Text<255>& name, const std::string RunControlTexts::*given, const char* what,
                  const RunEnvironment& env, std::string& content) {
  if (NoRunFileName(name, given, env))
    throw InputError(std::string(RunControlSource(env)) + " gives no " + what + " name");
  content = ReadRunFileText(RunFile(name, given, env), what);
}

}  // namespace

void OpenDataFiles(RunContext& ctx, RunFiles& files, const RunEnvironment& env) {
  AnalysisModel& m = ctx.m;
  if (env.deck != nullptr)
    files.inputContent = DeckText(*env.deck, m.INPUTFILE);
  else
    ReadRunInput(m.INPUTFILE, &RunControlTexts::input, "input data file", env, files.inputContent);
  if (NoRunFileName(m.GRAPHICFILE, &RunControlTexts::graphic, env))
    throw InputError(std::string(RunControlSource(env)) + " gives no graphic data file name");
  const std::filesystem::path graphic = RunFile(m.GRAPHICFILE, &RunControlTexts::graphic, env);
  files.graphicBuffer.resize(RunFiles::kOutputBuffer);
  files.graphic.rdbuf()->pubsetbuf(files.graphicBuffer.data(),
                                   static_cast<std::streamsize>(files.graphicBuffer.size()));
  files.graphic.open(graphic, std::ios::out | std::ios::trunc);
  if (!files.graphic) throw InputError(graphic.string() + ": cannot open the graphic data file");
  ctx.graphic.Attach(&files.graphic);
  if (env.cone != nullptr)
    files.profileContent = DeckText(*env.cone, m.CPTFILE);
  else if (env.names && NoRunFileName(m.CPTFILE, &RunControlTexts::profile, env))
    files.profileContent = "0 0\n";  // a profile without rows
  else
    ReadRunInput(m.CPTFILE, &RunControlTexts::profile, "profile file", env, files.profileContent);
}

}  // namespace velko
