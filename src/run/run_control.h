// The run-control file names.dat, its console fallback, and the files of a
// run: the report, the input data file, the graphic data file, the profile.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "run/run_environment.h"

namespace velko {

// Fills the run-control texts: from the texts given with the run when the
// environment has them, else from names.dat in the working directory. When
// one of the file-name records 7 to 11 is missing, asks the console for the
// input, output and graphic data file names. Throws InputError when names.dat
// is missing or short of its first six records, or when the console gives no
// answer.
void ReadRunControl(RunContext& ctx, const RunEnvironment& env);

// Drive, directory, name and extension of a path, made absolute against
// `workdir`. The drive is empty on this platform.
struct SplitPath {
  std::string drive, directory, name, extension;
};
SplitPath SplitInputPath(const std::string& path, const std::filesystem::path& workdir);

// The open files of a run. The input data file and the profile file are read
// whole when opened.
struct RunFiles {
  // Stream buffers of the two outputs: a run writes thousands of short
  // records, which large buffers turn into a few writes to the file. They
  // are declared before the streams so that they outlive them.
  static constexpr std::size_t kOutputBuffer = std::size_t{1} << 16;
  std::vector<char> reportBuffer, graphicBuffer;
  std::ofstream report;
  std::ofstream graphic;
  std::string inputContent;
  std::string profileContent;
};

// Opens the report, writes the banner, the header lines and the time stamp.
void OpenReport(RunContext& ctx, RunFiles& files, const RunEnvironment& env, const std::tm& now);
// Opens the input data file, the graphic data file and the profile file. Run
// with texts given directly, the files are opened by their full names and an
// empty profile name reads as a profile without rows.
void OpenDataFiles(RunContext& ctx, RunFiles& files, const RunEnvironment& env);

// The largest input file a run reads (names.dat, the input data file, the
// profile file). The capacities of the model make a valid input data file a
// few hundred kB at most and a profile of 1000 rows a few tens of kB.
inline constexpr std::size_t kMaxRunFileBytes = 4u << 20;

// The whole text of a file the run reads. Throws InputError naming the file
// when it does not exist, is not a regular file (a device, a pipe or a
// directory), cannot be read, or is larger than kMaxRunFileBytes.
std::string ReadRunFileText(const std::filesystem::path& path, const std::string& what);

// A run-control file name resolved against the working directory.
std::filesystem::path ResolveRunFile(std::string_view name, const RunEnvironment& env);

}  // namespace velko
