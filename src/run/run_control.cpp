#include "run/run_control.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/file_identity.h"
#include "core/internal_error.h"
#include "model/analysis_model.h"
#include "model/free_format.h"
#include "model/input_deck.h"
#include "report/output_unit.h"
#include "run/banner.h"

namespace velko {

namespace {

// Where the run-control texts come from, for the messages about them.
const char* RunControlSource(const RunEnvironment& env) { return env.names ? "the run request" : "names.dat"; }

// Reads one line; false at end of file. Trailing white space, carriage
// returns included, is dropped: a name never ends in a tab or a CR.
bool ReadRecord(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  const std::size_t end = line.find_last_not_of(" \t\r\v\f");
  line.resize(end == std::string::npos ? 0 : end + 1);
  return true;
}

constexpr std::size_t kNameWidth = 255;

// Where a run-control name was found, for the stop that refuses it: the file
// (empty for a console answer), its line (0 when none) and the record's item.
struct NameSource {
  std::string file;
  int line = 0;
  const char* item;
};

// A file name wider than its record would be cut, and the run would read or
// write another file than the one named.
void CheckNameWidth(const std::string& name, const std::string& where, const char* what, const NameSource& source) {
  if (name.size() > kNameWidth)
    throw InputError(where + ": the " + what + " name is " + std::to_string(name.size()) +
                         " characters long; at most " + std::to_string(kNameWidth) + " are allowed",
                     source.file, source.line, source.item);
}

// The records 7 to 11 of names.dat.
struct NameRecord {
  Text<255> AnalysisModel::*text;
  const char* item;
  const char* what;
  bool isFile;
};
constexpr NameRecord kNameRecords[] = {
    {&AnalysisModel::INPUTPATH, "INPUTPATH", "input path", false},
    {&AnalysisModel::INPUTFILE, "INPUTFILE", "input data file", true},
    {&AnalysisModel::OUTPUTFILE, "OUTPUTFILE", "report file", true},
    {&AnalysisModel::GRAPHICFILE, "GRAPHICFILE", "graphic data file", true},
    {&AnalysisModel::CPTFILE, "CPTFILE", "profile file", true},
};
// The line of names.dat that holds the first of the records 7 to 11.
constexpr int kFirstNameLine = 7;

}  // namespace

std::string ReadRunFileText(const std::filesystem::path& path, const std::string& what, const std::string& label) {
  // Opened without waiting for a writer, then checked on the descriptor:
  // devices, pipes and directories are refused before a byte is read (a
  // device or a pipe could be read for ever), also when the name was
  // swapped for one between a look at it and the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR)
      throw InputError(path.string() + ": cannot open the " + what, label, 0, {});
    throw InputError(path.string() + ": cannot open the " + what + " (" + std::strerror(error) + ")", label, 0, {});
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw InputError(path.string() + ": cannot read the " + what, label, 0, {});
  if (!S_ISREG(st.st_mode)) throw InputError(path.string() + ": the " + what + " is not a regular file", label, 0, {});
  const auto tooLarge = [&] {
    return InputError(path.string() + ": the " + what + " is larger than " + std::to_string(kMaxRunFileBytes / 1024) +
                          " KiB; no valid file of this kind is that large",
                      label, 0, {});
  };
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > kMaxRunFileBytes) throw tooLarge();
  // One byte more than the size found: a file that grows meanwhile is still
  // held to the bound.
  std::string content(static_cast<std::size_t>(size) + 1, '\0');
  std::size_t got = 0;
  while (got < content.size()) {
    const ssize_t n = ::read(fd, content.data() + got, content.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw InputError(path.string() + ": cannot read the " + what + " (" + std::strerror(errno) + ")", label, 0, {});
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  content.resize(got);
  if (content.size() > kMaxRunFileBytes) throw tooLarge();
  return content;
}

std::filesystem::path ResolveRunFile(std::string_view name, const RunEnvironment& env) {
  const std::filesystem::path p(name);
  return p.is_absolute() || env.workdir == "." ? p : env.workdir / p;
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
// else the name read from names.dat, without its trailing blanks.
std::filesystem::path RunFile(const Text<255>& text, const std::string RunControlTexts::*given,
                              const RunEnvironment& env) {
  if (env.names) return ResolveRunFile((*env.names).*given, env);
  return ResolveRunFile(text.Trimmed(), env);
}

bool NoRunFileName(const Text<255>& text, const std::string RunControlTexts::*given, const RunEnvironment& env) {
  if (env.names) return ((*env.names).*given).find_first_not_of(' ') == std::string::npos;
  return text.Trimmed().empty();
}

// The records of names.dat that the file ended before, as "the report file
// name and the profile file name".
std::string MissingRecords(std::size_t firstMissing) {
  std::string list;
  for (std::size_t k = firstMissing; k < std::size(kNameRecords); ++k) {
    if (!list.empty()) list += k + 1 == std::size(kNameRecords) ? " and " : ", ";
    list += std::string("the ") + kNameRecords[k].what + (kNameRecords[k].isFile ? " name" : "");
  }
  return list;
}

// Asks the console for a file name. No answer stops the run at the first
// record that names.dat is without (`missingAt`); an answer too long for its
// record names the item it was asked for.
void AskConsole(RunContext& ctx, const RunEnvironment& env, const char* prompt, Text<255>& answer, const char* item,
                const char* what, const std::string& missing, const NameSource& missingAt) {
  ctx.console.Write(prompt);
  std::string line;
  if (env.consoleIn == nullptr || !ReadRecord(*env.consoleIn, line))
    throw InputError(missing + ", and the console gave no " + what + " name", missingAt.file, missingAt.line,
                     missingAt.item);
  CheckNameWidth(line, "the console answer", what, {{}, 0, item});
  answer.Set(line);
}

}  // namespace

RunControlRead ReadRunControl(RunContext& ctx, const RunEnvironment& env) {
  AnalysisModel& m = ctx.m;
  RunControlRead read;
  if (env.names) {
    TakeRunControlTexts(m, *env.names);
    read.blankProfileIsNone = true;
    return read;
  }
  const std::filesystem::path file = env.workdir / "names.dat";
  std::istringstream in(ReadRunFileText(file, "run-control file names.dat", "names.dat"));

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
      throw InputError("names.dat, line " + std::to_string(lineNo) + ": end of file while reading " + r.name,
                       "names.dat", lineNo, r.name);
    r.store(m, line);
  }
  std::size_t read7to11 = 0;
  for (const NameRecord& r : kNameRecords) {
    if (!ReadRecord(in, line)) break;
    ++lineNo;
    if (r.isFile)
      CheckNameWidth(line, "names.dat, line " + std::to_string(lineNo), r.what, {"names.dat", lineNo, r.item});
    (m.*r.text).Set(line);
    ++read7to11;
  }
  if (read7to11 == std::size(kNameRecords)) return read;
  // The console fallback asks for the input, report and graphic data file
  // names, and for the profile, whose record was never read: a blank answer
  // runs without a profile, as for an analysis without cone data.
  const std::string missing =
      "names.dat ends after line " + std::to_string(lineNo) + ", without " + MissingRecords(read7to11);
  const NameSource missingAt{"names.dat", lineNo + 1, kNameRecords[read7to11].item};
  AskConsole(ctx, env, "(/,/,7X,'ENTER A FILE NAME FOR YOUR INPUT FILE.',/,' ENTER >')", m.INPUTFILE, "INPUTFILE",
             "input data file", missing, missingAt);
  AskConsole(ctx, env, "(/,/,7X,'ENTER A FILE NAME FOR YOUR OUTPUT FILE.',/,' ENTER >')", m.OUTPUTFILE, "OUTPUTFILE",
             "report file", missing, missingAt);
  AskConsole(ctx, env, "(/,/,7X,'ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.',/,' ENTER >')", m.GRAPHICFILE,
             "GRAPHICFILE", "graphic data file", missing, missingAt);
  AskConsole(ctx, env,
             "(/,/,7X,'ENTER A FILE NAME FOR YOUR DEPTH / CONE-RESISTANCE PROFILE FILE',/,7X,"
             "'(AN EMPTY ANSWER: NO PROFILE).',/,' ENTER >')",
             m.CPTFILE, "CPTFILE", "profile file", missing, missingAt);
  read.namesFromConsole = true;
  read.blankProfileIsNone = true;
  return read;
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

void CheckRunFiles(const RunContext& ctx, RunFiles& files, const RunEnvironment& env, const RunControlRead& read) {
  const AnalysisModel& m = ctx.m;
  // `record` is the name's record among the records 7 to 11 of names.dat;
  // `field` the member of the run request that gives it.
  struct Named {
    const Text<255>& text;
    const std::string RunControlTexts::*given;
    const char* what;
    std::filesystem::path& resolved;
    std::size_t record;
    const char* field;
  };
  const Named names[] = {
      {m.OUTPUTFILE, &RunControlTexts::report, "report file", files.reportName, 2, "report"},
      {m.INPUTFILE, &RunControlTexts::input, "input data file", files.inputName, 1, "input"},
      {m.GRAPHICFILE, &RunControlTexts::graphic, "graphic data file", files.graphicName, 3, "graphic"},
      {m.CPTFILE, &RunControlTexts::profile, "profile file", files.profileName, 4, "profile"},
  };
  files.inputLabel = env.names ? env.names->input : std::string(m.INPUTFILE.Trimmed());
  files.profileLabel = env.names ? env.names->profile : std::string(m.CPTFILE.Trimmed());
  for (const Named& n : names) {
    // Input data or a profile given in memory has a name only for the messages.
    if ((n.given == &RunControlTexts::input && env.deck != nullptr) ||
        (n.given == &RunControlTexts::profile && env.cone != nullptr))
      continue;
    if (n.given == &RunControlTexts::profile && read.blankProfileIsNone && NoRunFileName(n.text, n.given, env)) {
      files.noProfile = true;
      files.profileName.clear();
      continue;
    }
    if (NoRunFileName(n.text, n.given, env)) {
      // A blank record of names.dat, a blank console answer (no line of the
      // file holds it) or an empty member of the run request.
      const std::string message = std::string(RunControlSource(env)) + " gives no " + n.what + " name";
      if (env.names) throw InputError(message, RunControlSource(env), 0, n.field);
      const int line = read.namesFromConsole ? 0 : kFirstNameLine + static_cast<int>(n.record);
      throw InputError(message, "names.dat", line, kNameRecords[n.record].item);
    }
    n.resolved = RunFile(n.text, n.given, env);
  }

  // No output may be written over an input or over the other output: the
  // files are compared by what they are, not by how they are spelled.
  struct Identified {
    const char* what;
    std::filesystem::path name;
    FileIdentity id;
  };
  const auto identify = [&](const char* what, const std::filesystem::path& name) {
    return Identified{what, name, IdentifyFile(name, env.workdir)};
  };
  std::vector<Identified> inputs;
  if (env.deck == nullptr) inputs.push_back(identify("input data file", files.inputName));
  if (env.cone == nullptr && !files.noProfile) inputs.push_back(identify("profile file", files.profileName));
  if (!env.names) inputs.push_back(identify("run-control file", env.workdir / "names.dat"));
  const Identified outputs[] = {identify("report file", files.reportName),
                                identify("graphic data file", files.graphicName)};
  for (const Identified& out : outputs) {
    for (const Identified& in : inputs) {
      if (SameFile(out.id, in.id))
        throw OutputError("the " + std::string(out.what) + " " + out.name.string() + " is the " + in.what + " " +
                          in.name.string() + "; a run never writes over one of its inputs");
    }
  }
  if (SameFile(outputs[0].id, outputs[1].id) && !outputs[0].id.characterDevice)
    throw OutputError("the report file " + outputs[0].name.string() + " and the graphic data file " +
                      outputs[1].name.string() + " are the same file");
  files.reportTarget = OutputFile::Check(files.reportName, "report file");
  files.graphicTarget = OutputFile::Check(files.graphicName, "graphic data file");
}

void OpenReport(RunContext& ctx, RunFiles& files, const RunEnvironment& env, const std::tm& now) {
  AnalysisModel& m = ctx.m;
  OutputBuffers& buffers = env.buffers != nullptr ? *env.buffers : files.ownBuffers;
  files.report.Open(files.reportName, "report file", buffers.report, RunFiles::kOutputBuffer, &files.reportTarget);
  ctx.report.Attach(&files.report.Stream());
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
    const std::string file = given.empty() ? what : given;
    throw InputError(file + ": " + e.what(), file, 0, {});
  }
}

}  // namespace

void OpenDataFiles(RunContext& ctx, RunFiles& files, const RunEnvironment& env) {
  // The graphic data file is opened first: a run that writes a report
  // replaces the graphic data file too (empty when the run stops before its
  // first record), so that the two always belong to the same run.
  OutputBuffers& buffers = env.buffers != nullptr ? *env.buffers : files.ownBuffers;
  files.graphic.Open(files.graphicName, "graphic data file", buffers.graphic, RunFiles::kOutputBuffer,
                     &files.graphicTarget);
  ctx.graphic.Attach(&files.graphic.Stream());
  if (env.deck != nullptr)
    files.inputContent = DeckText(*env.deck, ctx.m.INPUTFILE);
  else
    files.inputContent = ReadRunFileText(files.inputName, "input data file", files.inputLabel);
  if (env.cone != nullptr)
    files.profileContent = DeckText(*env.cone, ctx.m.CPTFILE);
  else if (files.noProfile)
    files.profileContent = "0 0\n";  // a profile without rows
  else
    files.profileContent = ReadRunFileText(files.profileName, "profile file", files.profileLabel);
}

}  // namespace velko
