// The velko program as a user runs it: help, one run with JSON, a batch with a
// bad input among good ones, the exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/run_dir.h"
#include "support/text.h"

namespace velko::test {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(VELKO_SOURCE_DIR) / "examples";

struct Outcome {
  int exitCode = -1;
  std::string out;  // standard output, and standard error unless kept apart
};

// Runs the program with `args` in `dir`.
Outcome Velko(const std::filesystem::path& dir, const std::string& args, bool withErrors = true) {
  const std::string command =
      "cd '" + dir.string() + "' && '" VELKO_CLI_PATH "' " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  Outcome o;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return o;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) o.out.append(buf, n);
  const int status = pclose(p);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

void CopyExample(const RunDir& dir, const std::string& name, const std::string& as) {
  dir.Write(as + ".dat", ReadText(kExamples / (name + ".dat")));
  dir.Write(as + ".cpt", ReadText(kExamples / (name + ".cpt")));
}

TEST(Cli, HelpAndUsageErrors) {
  RunDir dir;
  struct Case {
    const char* args;
    int exitCode;
    const char* shows;
  };
  for (const Case c :
       {Case{"--help", 0, "batch"}, Case{"run --help", 0, "--profile"}, Case{"batch --help", 0, "--jobs"},
        Case{"run", 2, "INPUT is required"}, Case{"frobnicate", 2, "frobnicate"}, Case{"batch a.dat -j x", 2, "-j"},
        Case{"run absent.dat", 2, "absent.dat"}}) {
    SCOPED_TRACE(c.args);
    const Outcome o = Velko(dir.path(), c.args);
    EXPECT_EQ(o.exitCode, c.exitCode) << o.out;
    EXPECT_NE(o.out.find(c.shows), std::string::npos) << o.out;
  }
}

// The numbers of the rows a table prints, from the line after its units line
// to the first empty line: the first column and the three that follow.
std::vector<std::vector<std::string>> TableRows(const std::string& report, const std::string& title) {
  const std::vector<std::string> lines = Lines(report);
  std::size_t i = 0;
  while (i < lines.size() && lines[i].find(title) == std::string::npos) ++i;
  i += 7;  // the frame line, two empty lines and the three column-head lines
  std::vector<std::vector<std::string>> rows;
  const std::regex number("-?[0-9]+\\.[0-9]+\\*?");
  for (; i < lines.size() && !lines[i].empty(); ++i) {
    std::vector<std::string> cells;
    for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), number), end; it != end; ++it)
      cells.push_back(it->str());
    rows.push_back(cells);
  }
  return rows;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// One run: outputs under names derived from the input, the profile found
// beside it, a summary, and JSON whose rows are the numbers the report prints.
TEST(Cli, RunWritesTheReportAndJsonOfTheSameNumbers) {
  RunDir dir;
  CopyExample(dir, "si_open_pipe_sand_over_clay_cpt", "pile");
  const Outcome o = Velko(dir.path(), "run pile.dat --out results --json pile.json");
  ASSERT_EQ(o.exitCode, 0) << o.out;
  EXPECT_NE(o.out.find("results/pile.out"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("results/pile.plt"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("pile-head settlement at the largest load"), std::string::npos) << o.out;
  const std::string report = dir.Read("results/pile.out");
  ASSERT_NE(report.find("COMPUTATION RESULT"), std::string::npos);

  const nlohmann::json doc = nlohmann::json::parse(dir.Read("pile.json"));
  EXPECT_EQ(doc["schemaVersion"], 1);
  EXPECT_EQ(doc["status"], 0);
  EXPECT_EQ(doc["units"]["force"], "kN");
  int tables = 0;
  for (const auto& method : doc["methods"]) {
    if (!method["selected"].get<bool>()) continue;
    SCOPED_TRACE(method["name"].get<std::string>());
    const auto printed = TableRows(report, method["title"].get<std::string>());
    std::size_t k = 0;
    for (const auto& row : method["rows"]) {
      if (!row["printed"].get<bool>()) continue;
      ASSERT_LT(k, printed.size());
      const std::vector<std::string>& cells = printed[k++];
      ASSERT_EQ(cells.size(), 5u);  // depth, skin friction, end bearing, ultimate, plug length
      const std::string marker = row["plugState"] == "unplugged" ? "*" : "";
      EXPECT_EQ(cells[0], Fixed(row["depthOrElevation"], 2));
      EXPECT_EQ(cells[1], Fixed(row["skinFriction"], 1));
      EXPECT_EQ(cells[2], Fixed(row["endBearing"], 1) + marker);
      EXPECT_EQ(cells[3], Fixed(row["ultimateCapacity"], 1));
      EXPECT_EQ(cells[4], Fixed(row["plugLength"], 2));
    }
    EXPECT_EQ(k, printed.size());
    ++tables;
    // The summary quotes the ultimate capacity at the full embedded length.
    EXPECT_NE(o.out.find(Fixed(method["rows"].back()["ultimateCapacity"], 1)), std::string::npos);
  }
  EXPECT_EQ(tables, 7);  // API RP-2A and the six CPT-based methods of this example
  EXPECT_TRUE(doc["settlement"]["computed"].get<bool>());
  EXPECT_FALSE(doc["settlement"]["loadSettlement"].empty());
}

// Tension: the summary names the self weight; without a profile beside the
// input the run goes on without one; JSON may go to standard output.
TEST(Cli, TensionRunWithoutProfileAndJsonOnStandardOutput) {
  RunDir dir;
  dir.Write("lift.dat", ReadText(kExamples / "english_tension_lambda.dat"));
  const Outcome o = Velko(dir.path(), "run lift.dat --json -", false);
  ASSERT_EQ(o.exitCode, 0) << o.out;
  const nlohmann::json doc = nlohmann::json::parse(o.out);
  EXPECT_EQ(doc["methods"][0]["tension"], true);
  EXPECT_EQ(doc["units"]["length"], "ft");
  EXPECT_TRUE(dir.Exists("lift.out"));
  const Outcome text = Velko(dir.path(), "run lift.dat");
  EXPECT_NE(text.out.find("self weight"), std::string::npos) << text.out;
}

// A batch with one bad input among good ones: the good ones finish, the
// table names the stopped one, and the exit code is 1.
TEST(Cli, BatchWithOneBadInput) {
  RunDir dir;
  CopyExample(dir, "english_pipe_sand_over_clay", "a");
  CopyExample(dir, "si_concrete_pile_clay", "b");
  dir.Write("bad.dat", "not an input data file\n");
  CopyExample(dir, "english_open_pipe_cpt", "c");
  const Outcome o = Velko(dir.path(), "batch a.dat bad.dat c.dat b.dat missing.dat -j 3 --out out --json all.json");
  EXPECT_EQ(o.exitCode, 1) << o.out;
  for (const char* name : {"a", "b", "c"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(dir.Read(std::string("out/") + name + ".out").find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
  }
  EXPECT_TRUE(std::regex_search(o.out, std::regex("bad\\.dat +stopped +INPUT ERROR")));
  EXPECT_TRUE(std::regex_search(o.out, std::regex("missing\\.dat +stopped")));
  EXPECT_TRUE(std::regex_search(o.out, std::regex("b\\.dat +completed +API RP-2A")));
  EXPECT_NE(o.out.find("3 completed, 2 stopped"), std::string::npos) << o.out;
  const nlohmann::json doc = nlohmann::json::parse(dir.Read("all.json"));
  ASSERT_EQ(doc["runs"].size(), 5u);
  EXPECT_EQ(doc["runs"][1]["input"], "bad.dat");
  EXPECT_EQ(doc["runs"][1]["results"]["status"], 1);
  EXPECT_EQ(doc["runs"][3]["results"]["status"], 0);

  // Two inputs that would write the same report are refused before any run.
  std::filesystem::create_directories(dir.path() / "sub");
  dir.Write("sub/a.dat", "");
  const Outcome clash = Velko(dir.path(), "batch a.dat sub/a.dat --out out2");
  EXPECT_EQ(clash.exitCode, 2) << clash.out;
  EXPECT_FALSE(dir.Exists("out2/a.out"));
}

// No file of a run is written over another: an input named like an output,
// two inputs reached through a linked directory, a JSON file named like the
// input. Special files and a full standard output fail the command.
TEST(Cli, NoFileIsWrittenOverAnotherAndFailuresToWriteAreErrors) {
  RunDir dir;
  CopyExample(dir, "english_pipe_sand_over_clay", "a");
  const std::string input = dir.Read("a.dat");
  dir.Write("b.plt", input);
  std::filesystem::create_directory(dir.path() / "real");
  std::filesystem::create_directory_symlink("real", dir.path() / "link");
  dir.Write("real/c.dat", input);
  ASSERT_EQ(mkfifo((dir.path() / "fifo.json").c_str(), 0600), 0);
  struct Case {
    const char* args;
    int exitCode;
    const char* shows;
  };
  for (const Case c : {
           Case{"run b.plt", 1, "OUTPUT ERROR: the graphic data file b.plt is the input data file b.plt"},
           Case{"run b.plt", 1, "the run stopped without writing its outputs"},
           Case{"run a.dat --json a.cpt", 1, "OUTPUT ERROR: the JSON file a.cpt is the same file as a.cpt"},
           Case{"batch real/c.dat link/c.dat", 2, "real/c.dat and link/c.dat would both write link/c.out"},
           Case{"batch a.dat a.plt", 2, "a.dat would write a.plt, which a.plt reads"},
           Case{"run a.dat --json fifo.json", 1, "OUTPUT ERROR: the JSON file fifo.json is a pipe, not a regular file"},
           Case{"run a.dat --json missing/x.json", 1,
                "OUTPUT ERROR: the JSON file missing/x.json could not be opened: No such file or directory"},
           // Standard output on a full device, standard error kept.
           Case{"run a.dat 2>&1 >/dev/full; exit $?", 1,
                "OUTPUT ERROR: the summary could not be written to standard output"},
           Case{"run a.dat --json - 2>&1 >/dev/full; exit $?", 1,
                "OUTPUT ERROR: the JSON document could not be written to standard output"},
       }) {
    SCOPED_TRACE(c.args);
    const Outcome o = Velko(dir.path(), c.args);
    EXPECT_EQ(o.exitCode, c.exitCode) << o.out;
    EXPECT_NE(o.out.find(c.shows), std::string::npos) << o.out;
    EXPECT_EQ(dir.Read("a.dat"), input);
    EXPECT_EQ(dir.Read("b.plt"), input);
    EXPECT_EQ(dir.Read("real/c.dat"), input);
    EXPECT_FALSE(dir.Exists("real/c.out"));
  }
  // The command line takes a name as it is spelled: "a.dat " is not a.dat.
  EXPECT_EQ(Velko(dir.path(), "run 'a.dat '").exitCode, 2);
  dir.Write("a.dat ", "not an input data file\n");
  const Outcome spaced = Velko(dir.path(), "run 'a.dat '");
  EXPECT_EQ(spaced.exitCode, 1) << spaced.out;
  EXPECT_NE(spaced.out.find("INPUT ERROR: a.dat , line 2"), std::string::npos) << spaced.out;
}

// Without arguments the program makes the front end's run from names.dat.
TEST(Cli, NoArgumentsRunsFromNamesDat) {
  RunDir dir;
  CopyExample(dir, "english_pipe_sand_over_clay", "pile");
  dir.WriteNames();
  const Outcome o = Velko(dir.path(), "");
  EXPECT_EQ(o.exitCode, 0) << o.out;
  EXPECT_NE(o.out.find("COMPUTATION IS PROCEEDING"), std::string::npos);
  EXPECT_NE(dir.Read("pile.out").find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);

  RunDir empty;
  EXPECT_EQ(Velko(empty.path(), "").exitCode, 1);
}

}  // namespace
}  // namespace velko::test
