// Whole runs compared with reports and graphic data files that were checked
// line by line. Set VELKO_UPDATE_GOLDEN=1 to rewrite the expected files after
// an intended change, then check the difference by hand.
//
// english_closed_pipe: the default test deck (closed 12 in pipe, 10 ft in
// uniform sand). By hand: skin 7.03 kip and end bearing 18.85 kip at 10 ft;
// t-z curve 1 at 0.5 in depth: tmax = 0.0447655 ksf/ft x 0.5/12 ft x 6.944 =
// 0.01295 psi, z peak 0.01 x 12 in = 0.12 in; tip curve Q/Qmax 0.0625 ->
// 1.178 kip at w = 0.0005 x 12 in; first load-settlement point: tip load
// 18.85 x 0.0001/0.006 = 0.0196 kip, side 1.875 tmax/zpeak x 0.0001 in over
// the shaft = 0.011 kip, top load 0.031 kip; last point (2 in): 7.03 + 18.85
// = 25.88 kip.
//
// si_square_concrete_clay: 400 mm square precast pile (perimeter 1600 mm,
// tip area 0.16 m2), 8 m long with 1 m stick-up, clay su 40 -> 64 kPa over
// 12 m, gamma' 8 kN/m3. By hand: segment alpha from psi = su / sigma'v at the
// segment bottom, skin to 7 m = 222.7 kN; end bearing 9 x 53.5 kPa x 0.16 m2
// = 77.0 kN; t-z node at 6 m: tmax 25.30 kPa, residual 0.9 x tmax after
// z peak 0.01 x 509.3 mm; verification depth 3 m: tmax 19.39 kPa; 20 m lies
// below the soil and is not printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/run_dir.h"
#include "support/text.h"

namespace velko::test {
namespace {

const std::string kGolden = std::string(VELKO_SOURCE_DIR) + "/tests/run/golden/";

void CheckAgainstGolden(const std::string& name) {
  RunDir dir;
  dir.WriteInputs(ReadText(kGolden + name + ".dat"), "/data/pile.dat");
  ASSERT_EQ(dir.Run(), 0) << dir.console();
  const std::string report = dir.Read("pile.out");
  const std::string graphic = dir.Read("pile.plt");
  if (std::getenv("VELKO_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(kGolden + name + ".out", std::ios::binary) << report;
    std::ofstream(kGolden + name + ".plt", std::ios::binary) << graphic;
  }
  const auto expectedReport = Lines(ReadText(kGolden + name + ".out"));
  const auto expectedGraphic = Lines(ReadText(kGolden + name + ".plt"));
  const auto gotReport = Lines(report);
  const auto gotGraphic = Lines(graphic);
  ASSERT_FALSE(expectedReport.empty());
  EXPECT_EQ(gotReport.size(), expectedReport.size());
  for (std::size_t k = 0; k < gotReport.size() && k < expectedReport.size(); ++k)
    EXPECT_EQ(gotReport[k], expectedReport[k]) << "report line " << k + 1;
  EXPECT_EQ(gotGraphic.size(), expectedGraphic.size());
  for (std::size_t k = 0; k < gotGraphic.size() && k < expectedGraphic.size(); ++k)
    EXPECT_EQ(gotGraphic[k], expectedGraphic[k]) << "graphic line " << k + 1;
}

TEST(GoldenRun, EnglishClosedPipeInSand) { CheckAgainstGolden("english_closed_pipe"); }
TEST(GoldenRun, SiSquareConcretePileInClay) { CheckAgainstGolden("si_square_concrete_clay"); }

}  // namespace
}  // namespace velko::test
