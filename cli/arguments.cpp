#include "arguments.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace velko::cli {

namespace {

std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t cost =
          std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1])) ? 0
                                                                                                                   : 1;
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool IsNumber(const std::string& word) {
  return word.size() > 1 && (std::isdigit(static_cast<unsigned char>(word[1])) != 0 || word[1] == '.');
}

std::string Suggestion(const std::string& word, const std::vector<std::string>& known, const std::string& help) {
  // One letter of a short option is too little to guess from.
  const bool shortOption = word.size() == 2 && word[0] == '-';
  const std::string near = shortOption ? std::string() : Nearest(word, known);
  if (!near.empty()) return "; did you mean " + near + "? (" + help + " lists them all)";
  return "; " + help + " lists them";
}

}  // namespace

std::string Nearest(const std::string& word, const std::vector<std::string>& known) {
  std::string best;
  std::size_t bestDistance = 0;
  for (const std::string& k : known) {
    const std::string bare = k.substr(k.find_first_not_of('-'));
    const std::string wordBare = word.substr(std::min(word.find_first_not_of('-'), word.size()));
    // A word that begins a known one (--des for --design-load) is close.
    const bool prefix = wordBare.size() >= 2 && bare.compare(0, wordBare.size(), wordBare) == 0;
    const std::size_t d = prefix ? 1 : EditDistance(word, k);
    const std::size_t limit = std::max<std::size_t>(2, k.size() / 3);
    if (d <= limit && (best.empty() || d < bestDistance)) {
      best = k;
      bestDistance = d;
    }
  }
  return best;
}

std::string UnknownWord(const CommandWords& program, const std::vector<CommandWords>& subcommands, int argc,
                        const char* const* argv) {
  const CommandWords* current = &program;
  std::string where = program.name;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") break;
    const bool option = word.size() > 1 && word[0] == '-' && !IsNumber(word);
    if (!option) {
      if (current != &program) continue;  // an input name or an option's value
      // The first plain word names the subcommand.
      std::vector<std::string> names;
      const CommandWords* sub = nullptr;
      for (const CommandWords& s : subcommands) {
        names.push_back(s.name);
        if (s.name == word) sub = &s;
      }
      if (sub == nullptr)
        return word + ": no such subcommand of " + program.name + Suggestion(word, names, program.name + " --help");
      current = sub;
      where = program.name + " " + sub->name;
      continue;
    }
    // --name=value and -jN name the option before the value.
    const std::string name = word.compare(0, 2, "--") == 0 ? word.substr(0, word.find('=')) : word.substr(0, 2);
    const std::vector<std::string>& known = current->options;
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    return name + ": no such option of " + where + Suggestion(name, known, where + " --help");
  }
  return {};
}

std::string MissingInput(const std::string& file) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(st)) return file + ": no such input file";
  if (std::filesystem::is_directory(st)) return file + ": is a directory, not an input file";
  return {};
}

}  // namespace velko::cli
