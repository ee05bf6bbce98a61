// The run-control file names.dat, its console fallback, and the files of a
// run: the report, the input data file, the graphic data file, the profile.
#pragma once

#include <filesystem>
#include <string>

#include "core/run_context.h"
#include "report/output_file.h"
#include "run/run_environment.h"

namespace velko {

// What reading the run-control texts found besides the texts themselves.
struct RunControlRead {
  // A blank profile file name stands for a profile without rows: the name
  // was given with the run, or asked at the console and left blank.
  bool blankProfileIsNone = false;
  // The file names were asked at the console: names.dat ended before them.
  bool namesFromConsole = false;
};

// Fills the run-control texts: from the texts given with the run when the
// environment has them, else from names.dat in the working directory. When
// one of the file-name records 7 to 11 is missing, asks the console for the
// input, output, graphic data and profile file names. Trailing white space of
// a line or an answer is dropped. Throws InputError when names.dat is missing
// or short of its first six records, when a file name is longer than its
// record, or when the console gives no answer; the error names the file
// (names.dat, empty for a console answer), the line and the record's item
// where they are known.
RunControlRead ReadRunControl(RunContext& ctx, const RunEnvironment& env);

// Drive, directory, name and extension of a path, made absolute against
// `workdir`. The drive is empty on this platform.
struct SplitPath {
  std::string drive, directory, name, extension;
};
SplitPath SplitInputPath(const std::string& path, const std::filesystem::path& workdir);

// The files of a run. The input data file and the profile file are read
// whole when opened; the report and the graphic data file replace the files
// of their names when the run closes them (see OutputFile).
struct RunFiles {
  // Stream buffers of the two outputs: a run writes thousands of short
  // records, which large buffers turn into a few writes to the file.
  static constexpr std::size_t kOutputBuffer = std::size_t{1} << 16;
  std::filesystem::path inputName, reportName, graphicName, profileName;  // resolved
  std::string inputLabel, profileLabel;  // the input names as given, for the messages of the readers
  bool noProfile = false;                // a profile without rows
  // The buffers of the outputs when the environment brings none.
  OutputBuffers ownBuffers;
  OutputFile report;
  OutputFile graphic;
  // What the check of the output names found, for their opening.
  OutputTarget reportTarget, graphicTarget;
  std::string inputContent;
  std::string profileContent;
};

// Resolves the file names of the run into `files` and checks them before
// anything is opened for writing. Throws InputError when a name is missing
// (naming names.dat, its line and the record's item, or "the run request" and
// its member), and OutputError when an output is the same file as an input
// (the input data file, the profile file, names.dat) or as the other output,
// or cannot be written (a directory, a pipe, a device other than /dev/null, a
// file or directory without write permission).
void CheckRunFiles(const RunContext& ctx, RunFiles& files, const RunEnvironment& env, const RunControlRead& read);

// Opens the report, writes the banner, the header lines and the time stamp.
void OpenReport(RunContext& ctx, RunFiles& files, const RunEnvironment& env, const std::tm& now);
// Opens the graphic data file, reads the input data file and the profile
// file, or takes their text from the input data and profile given in memory.
void OpenDataFiles(RunContext& ctx, RunFiles& files, const RunEnvironment& env);

// The largest input file a run reads (names.dat, the input data file, the
// profile file). The capacities of the model make a valid input data file a
// few hundred kB at most and a profile of 1000 rows a few tens of kB.
inline constexpr std::size_t kMaxRunFileBytes = 4u << 20;

// The whole text of a file the run reads. Throws InputError when it does not
// exist, is not a regular file (a device, a pipe or a directory), cannot be
// read, or is larger than kMaxRunFileBytes; the message names the file as
// opened, the error's file is `label` (the name as given). The file is opened
// without waiting and checked on the open descriptor, so that a file swapped
// for a pipe meanwhile cannot block the run.
std::string ReadRunFileText(const std::filesystem::path& path, const std::string& what, const std::string& label);

// A file name given with the run, resolved against the working directory,
// taken as it is spelled (blanks included).
std::filesystem::path ResolveRunFile(std::string_view name, const RunEnvironment& env);

}  // namespace velko
