// velko: the command-line program.
//
//   velko                 one run from names.dat in the working directory, as
//                         the front end makes it;
//   velko run INPUT       one analysis of an input data file;
//   velko batch INPUT...  many analyses at once.
//
// Exit status: 0 every run completed, 1 a run stopped (on a check of the
// input, on a file that cannot be read or written), 2 a usage error.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "batch_command.h"
#include "outputs.h"
#include "run_command.h"
#include "velko/run.h"
#include "velko/velko.h"

int main(int argc, char** argv) {
  using velko::cli::kExitUsage;
  using velko::cli::kNamingNote;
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

  velko::cli::RunOptions runOptions;
  CLI::App* run = app.add_subcommand("run", std::string("Runs one analysis of an input data file.\n") + kNamingNote);
  run->add_option("INPUT", runOptions.input, "input data file")->required()->check(CLI::ExistingFile);
  run->add_option("--profile", runOptions.profile, "depth / cone-resistance profile file")->check(CLI::ExistingFile);
  run->add_option("--out", runOptions.outDir,
                  "directory for the report and the graphic data file (created when missing)");
  run->add_option("--json", runOptions.jsonFile, "writes all results as JSON to this file (- for standard output)");

  velko::cli::BatchOptions batchOptions;
  CLI::App* batch = app.add_subcommand(
      "batch", std::string("Runs many analyses at once; one input that stops never stops the others.\n") + kNamingNote +
                   "\nExit status 1 when any run stopped.");
  batch->add_option("INPUT", batchOptions.inputs, "input data files")->required();
  batch->add_option("-j,--jobs", batchOptions.jobs, "number of analyses run at once (default: all cores)");
  batch->add_option("--out", batchOptions.outDir,
                    "directory for the reports and graphic data files (created when missing)");
  batch->add_option("--json", batchOptions.jsonFile,
                    "writes the results of every run as JSON to this file (- for standard output)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : kExitUsage;
  }
  if (*run) return velko::cli::RunCommand(runOptions);
  if (*batch) return velko::cli::BatchCommand(batchOptions);
  std::cerr << app.help();
  return kExitUsage;
}
