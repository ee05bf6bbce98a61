// Whole runs compared with reports and graphic data files that were checked
// line by line. Each golden run is NAME.dat with an optional cone profile
// NAME.cpt (a profile without rows when there is none). Set
// VELKO_UPDATE_GOLDEN=1 to rewrite the expected files after an intended
// change, then check the difference by hand.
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
//
// english_sand_over_clay_classic: closed-ended 16 in pipe (ID 15 in), 40 ft,
// DZ 1 ft, zero friction length 2 ft, no tip averaging; sand 0-20 ft
// (0.120 kcf, phi 32, K 1.0, user 0.6 ksf / 60 ksf) over clay 20-45 ft
// (0.060 kcf, su 1.2 ksf, chart case 3, user 0.9 ksf / 10.8 ksf); General,
// FHWA, USACE and Revised Lambda printed. Tip area 1.39626 ft2, perimeter
// step 4.18879 ft2. By hand at 10 ft (sand) and 35 ft (clay):
//   General: 10 x 0.6 x 4.18879 = 25.1, 60 x 1.39626 = 83.8, 108.9;
//     (20 x 0.6 + 15 x 0.9) x 4.18879 = 106.8, 10.8 x 1.39626 = 15.1, 121.9.
//   FHWA: V 1.39626 ft2, delta/phi 0.73233, C_F 0.88432, K_delta 1.40849,
//     f = 0.49536 sigma' = 0.594 ksf at 10 ft, skin 12.2, end bearing
//     23.755 (N'q 40.4 x alpha_t 0.588) x 1.2 ksf x A = 39.8, 52.0; clay
//     J 15, alpha 0.9045, f 1.085 ksf, skin 118.0, 9 su A = 15.1, 133.0.
//   USACE: delta 24, f = tan 24 x 1.2 = 0.534 ksf, skin 11.0, 30 x 1.2 x A =
//     50.3, 61.2; clay alpha 0.65, f 0.780, skin 88.4, 15.1, 103.5.
//   Revised Lambda: at 10 ft sigma_m 0.600, c_m 0.35992, Pi 0.02562,
//     lambda 0.34926, skin 19.3, unit friction 0.785, Nq 28 x 1.2 x A = 46.9,
//     66.2; at 35 ft sigma_m 1.90714, c_m 0.93848, Pi 0.81843, lambda
//     0.23841, skin 132.3, unit friction 1.083, 15.1, 147.3.
//
// si_open_pipe_six_cpt (+ .cpt): plugged open-ended 914 x 864 mm pipe, 20 m,
// DZ 0.5 m, no tip averaging; sand 0-10 m (9 kN/m3, phi 33) over clay
// 10-25 m (8 kN/m3, su 80 kPa, YSR 2, PI 30, St 2); cone profile 2000 +
// 1500 z kPa in the sand, 1500 + 100 (z - 10) kPa in the clay, taken at each
// segment top. Tip area 0.656118 m2. By hand at 8 m (sand, qc 13250 kPa)
// and 16 m (clay, qc 2050 kPa): unit friction kPa, skin / end bearing /
// ultimate kN:
//   NGI     49.435, 413.0 / 2140.1 / 2553.1;  55.949, 1665.1 / 472.4 / 2137.5
//   ICP/MTD 39.694, 443.3 / 1304.0 / 1747.4;  49.276, 1368.0 /  538.0 / 1906.0
//   Fugro   19.366, 199.0 / 3666.6 / 3865.5;  49.276,  976.0 /  538.0 / 1514.0
//   UWA     37.834, 440.4 / 2608.1 / 3048.5;  49.276, 1349.8 /  538.0 / 1887.8
//   UCPT    41.044, 480.8 / 4346.8 / 4827.6;  49.276, 1412.0 /  672.5 / 2084.5
//   A&H     49.616, 506.1 /  880.2 / 1386.3;  51.106, 1551.2 /  270.4 / 1821.5
// (sand tip: NGI 0.7 qc/(1 + 3 Dr2), ICP 0.15 qc, Fugro 8.5 pa (qc/pa)^0.5
// x 0.57116, UWA 0.3 qc, UCPT 0.5 qc, A&H 0.15 qc sigma'top/pa; clay tip:
// 9 su, 0.4 qc three times, 0.5 qc, 0.15 qc sigma'top/pa.)
//
// english_solid_pile_six_cpt (+ .cpt): solid 18 in concrete pile, 50 ft,
// DZ 1 ft, no tip averaging; sand 0-25 ft (0.120 kcf, phi 34) over clay
// 25-60 ft (0.055 kcf, su 2.0 ksf, YSR 2.5, PI 20, St 3, A&H peak 1.2 ksf,
// friction factor 0.9, bearing factor 0.8); cone profile 40 + 8 z ksf in
// the sand, 30 + (z - 25) ksf in the clay. Tip area 1.76714 ft2. By hand at
// 20 ft (sand, qc 192 ksf) and 40 ft (clay, qc 44 ksf): unit friction ksf,
// skin / end bearing / ultimate kip:
//   NGI     1.084, 36.7 / 209.9 / 246.6;  1.254, 146.7 / 25.4 / 172.2
//   ICP/MTD 0.921, 45.5 / 152.0 / 197.5;  2.038, 174.8 / 49.8 / 224.6
//   Fugro   0.543, 24.2 / 302.8 / 327.0;  2.038, 143.3 / 49.8 / 193.1
//   UWA     0.825, 42.3 / 203.6 / 245.9;  2.038, 168.7 / 49.8 / 218.5
//   UCPT    0.916, 46.6 / 169.6 / 216.3;  2.038, 175.6 / 31.1 / 206.7
//   A&H     1.234, 52.6 /  54.8 / 107.4;  1.064, 150.7 / 16.6 / 167.3
// The increment ending at 25 ft already takes the clay friction factor (the
// factor of the segment that starts at the row), and the top of the first
// sand segment carries 1e-8 ksf once the NGI routine has run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
  if (std::filesystem::exists(kGolden + name + ".cpt")) dir.Write("pile.cpt", ReadText(kGolden + name + ".cpt"));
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

class GoldenRun : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenRun, MatchesCheckedReportAndGraphicFile) { CheckAgainstGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Decks, GoldenRun,
                         ::testing::Values("english_closed_pipe", "si_square_concrete_clay",
                                           "english_sand_over_clay_classic", "si_open_pipe_six_cpt",
                                           "english_solid_pile_six_cpt"),
                         [](const ::testing::TestParamInfo<const char*>& deck) { return std::string(deck.param); });

}  // namespace
}  // namespace velko::test
