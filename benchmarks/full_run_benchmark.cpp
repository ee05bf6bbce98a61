// Time of whole analyses: the English example (80 ft pipe, 90 segments) and
// a fine grid of 500 segments, from names.dat to the closed report.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run/run_environment.h"

namespace {

const std::string kExamples = std::string(VELKO_SOURCE_DIR) + "/examples/";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A run directory holding names.dat and the input files of an example, with
// the increment of pile length replaced when `dz` is given.
std::filesystem::path PrepareRun(const std::string& name, const char* dz) {
  char tmpl[] = "/tmp/velko-bench-XXXXXX";
  const std::filesystem::path dir = mkdtemp(tmpl);
  std::string input = ReadText(kExamples + name + ".dat");
  if (dz != nullptr) {
    // Record 7 is the seventh line: ZFL DZ PILETYPE TAPER LTMETHOD OFFSHORE REDUCED.
    std::istringstream in(input);
    std::string line, out;
    for (int n = 1; std::getline(in, line); ++n) {
      if (n == 7) {
        std::istringstream f(line);
        std::string zfl, oldDz, rest;
        f >> zfl >> oldDz;
        std::getline(f, rest);
        line = zfl + " " + dz + rest;
      }
      out += line + "\n";
    }
    input = out;
  }
  std::ofstream(dir / "pile.dat") << input;
  std::ofstream(dir / "pile.cpt") << ReadText(kExamples + name + ".cpt");
  std::ofstream(dir / "names.dat") << "BENCH\n\n\n\n\nbenchmark\npile.dat\npile.dat\npile.out\npile.plt\npile.cpt\n";
  return dir;
}

void RunExample(benchmark::State& state, const std::string& name, const char* dz) {
  const std::filesystem::path dir = PrepareRun(name, dz);
  std::ostringstream console;
  velko::RunEnvironment env;
  env.workdir = dir;
  env.consoleOut = &console;
  for (auto _ : state) {
    console.str("");
    const int status = velko::RunAnalysis(env);
    if (status != 0) state.SkipWithError("the run stopped");
    benchmark::DoNotOptimize(status);
  }
  std::filesystem::remove_all(dir);
}

void BM_EnglishExample(benchmark::State& state) { RunExample(state, "english_pipe_sand_over_clay", nullptr); }
void BM_EnglishExampleFineGrid(benchmark::State& state) { RunExample(state, "english_pipe_sand_over_clay", "0.18"); }

BENCHMARK(BM_EnglishExample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnglishExampleFineGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
