// A run in a temporary directory: writes names.dat and the input files, runs
// the analysis with a fixed clock and reads back what it wrote.
#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run/run_environment.h"
#include "support/text.h"

namespace velko::test {

// 5 March 2026, 09:07:03.
inline std::tm FixedClock() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 7;
  t.tm_sec = 3;
  return t;
}

class RunDir {
 public:
  RunDir() {
    char tmpl[] = "/tmp/velko-test-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  ~RunDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  RunDir(const RunDir&) = delete;
  RunDir& operator=(const RunDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const { return ReadText(dir_ / name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  // names.dat of a run: input pile.dat, report pile.out, graphic pile.plt,
  // profile pile.cpt; inputPath is the input path the report shows.
  void WriteNames(const std::string& inputPath = "pile.dat") const {
    Write("names.dat", "TEST EDITION\nfront 1\nfront 2\nfront 3\nfront 4\nTester\n" + inputPath +
                           "\npile.dat\npile.out\npile.plt\npile.cpt\n");
  }

  // Everything a run reads: names.dat, the input data file pile.dat and a
  // profile file without rows.
  void WriteInputs(const std::string& inputData, const std::string& inputPath = "pile.dat") const {
    WriteNames(inputPath);
    Write("pile.dat", inputData);
    Write("pile.cpt", "0 0\n");
  }

  // Runs the analysis with a fixed clock; the console output lands in console(),
  // the stop in `outcome` when given.
  int Run(const std::string& consoleInput = "", RunOutcome* outcome = nullptr) {
    std::istringstream in(consoleInput);
    console_.str("");
    RunEnvironment env;
    env.workdir = dir_;
    env.consoleIn = &in;
    env.consoleOut = &console_;
    env.clock = FixedClock;
    env.outcome = outcome;
    return RunAnalysis(env);
  }
  std::string console() const { return console_.str(); }

 private:
  std::filesystem::path dir_;
  std::ostringstream console_;
};

}  // namespace velko::test
