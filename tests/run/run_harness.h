// A run in a temporary directory: writes names.dat and the input files, runs
// the analysis and reads back what it wrote.
#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run/run_environment.h"

namespace velko::test {

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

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
  // profile pile.cpt.
  void WriteNames(const std::string& inputPath = "pile.dat") const {
    Write("names.dat", "TEST EDITION\nfront 1\nfront 2\nfront 3\nfront 4\nTester\n" + inputPath +
                           "\npile.dat\npile.out\npile.plt\npile.cpt\n");
  }

  // Runs the analysis with a fixed clock; the console output lands in console().
  int Run(const std::string& consoleInput = "") {
    std::istringstream in(consoleInput);
    console_.str("");
    RunEnvironment env;
    env.workdir = dir_;
    env.consoleIn = &in;
    env.consoleOut = &console_;
    env.clock = FixedClock;
    return RunAnalysis(env);
  }
  std::string console() const { return console_.str(); }

 private:
  std::filesystem::path dir_;
  std::ostringstream console_;
};

}  // namespace velko::test
