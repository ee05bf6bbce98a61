// Checks of the command line's words before they are parsed, so that a
// misspelt subcommand or option is named first, with the nearest known word,
// and a missing input file is a usage error from every subcommand.
#pragma once

#include <string>
#include <vector>

namespace velko::cli {

// The known word nearest to `word` (edit distance, or a known word that starts
// with it), or empty when none is close.
std::string Nearest(const std::string& word, const std::vector<std::string>& known);

// The words a command knows: its name and its options ("--json", "-j").
struct CommandWords {
  std::string name;
  std::vector<std::string> options;
};

// The first subcommand or option of argv that the program does not know, as a
// message ("--jsn: no such option of velko run; did you mean --json?"); empty
// when every word is known. `program` holds the options of the program
// itself, `subcommands` those of each subcommand. Values of options and input
// names are not checked; words after "--" are not options.
std::string UnknownWord(const CommandWords& program, const std::vector<CommandWords>& subcommands, int argc,
                        const char* const* argv);

// A message when an input file does not exist or is a directory; empty when
// it may be read.
std::string MissingInput(const std::string& file);

}  // namespace velko::cli
