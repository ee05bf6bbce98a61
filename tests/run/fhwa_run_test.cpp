// Whole runs with the FHWA method: its capacity table and graphic records,
// FHWA as the method for unit load transfers, and the refusal of a taper that
// closes the pile shaft.
//
// The deck: closed-ended 12 in steel pipe (solid section, ID 0), 40 ft
// embedded, DZ 1 ft, printed every 5 ft; sand (gamma 120 lb/ft3, phi 32) to
// 20 ft over clay (su 2500 psf) to 60 ft; FHWA selected and chosen for load
// transfers. Worked out by hand:
//   sand: V = 0.7854 ft3/ft, delta/phi = 0.516 + 0.077 x 0.1854/0.2 = 0.587379;
//     C_F at phi 32 = (0.8117964 + 0.7611653)/2 = 0.7864808;
//     K_delta = K30 + 0.4 (K35 - K30) = 1.0784667 + 0.4 x 0.5284667 = 1.2898533;
//     delta = 18.79613 deg; f(z) = 1.2898533 x 0.7864808 x 0.12 z x sin(delta)
//     = 0.0392227 z ksf. Half perimeter P = 1.5707951 ft, so the skin friction
//     to x <= 20 ft is P x 0.0392227 x x^2: 6.16 kip at 10 ft.
//     End bearing at 10 ft: R = 40, alpha_t = 0.5696, N'q = 40.4, NQ 23.01184;
//     23.01184 x 1.2 ksf = 27.614 ksf (below 2 x 16.5 = 33) x 0.7853975 ft2
//     = 21.69 kip; ultimate 27.85 kip.
//   clay: the stretch 20 to 60 ft, J = (40 - 20)/1 = 20, case 1 (sand above):
//     alpha = 0.875, f = 2.1875 ksf. At 30 ft the skin friction is
//     24.644 (sand) + P (0.784454 + 2.1875) + 9 x P x 2 x 2.1875 = 91.16 kip;
//     end bearing 9 x 2.5 x 0.7853975 = 17.67 kip; ultimate 108.83 kip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/analysis_model.h"
#include "model/free_format.h"
#include "model/input_deck.h"
#include "model/input_file.h"
#include "run/deck_run.h"
#include "support/input_deck.h"
#include "support/run_dir.h"
#include "support/text.h"

namespace velko::test {
namespace {

InputDeck SandOverClayDeck() {
  InputDeck deck;
  deck.units = "1 5 4 1";
  deck.pile = "0 0 12 0 29000000 40 0 0 0 0";
  deck.options = "0 1 1 0 1 0 0";  // LTMETHOD 1: FHWA
  deck.methods = "1 0 0 0 0 0 0 0 0 0 0";
  deck.soilDepth = "60 0";
  const std::string& sand = kPlainRow;
  const std::string clay = "0 0 2500 1250 0 0 0 0 0 1 1 0 0 0 0 0 1 1 1 1 1";
  deck.soil = {
      {"0 1 0.8 120 32 0", sand}, {"20 1 0.8 120 32 0", sand}, {"20 2 0.8 120 0 0", clay}, {"60 2 0.8 120 0 0", clay}};
  return deck;
}

// The rows of the FHWA table (after its three head lines).
std::vector<std::string> FhwaRows(const std::string& report) {
  const auto lines = Lines(report);
  std::vector<std::string> rows;
  for (std::size_t t = 0; t < lines.size(); ++t) {
    if (lines[t] != std::string(28, ' ') + "*  FED. HWY. METHOD  *") continue;
    for (std::size_t k = t + 7; k < lines.size() && !lines[k].empty(); ++k) rows.push_back(lines[k]);
  }
  return rows;
}

TEST(FhwaRun, CapacityTableAndGraphicRecords) {
  const DeckOutput r = RunDeck(SandOverClayDeck());
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.report.find("NOT AVAILABLE"), std::string::npos);
  // Layout (15X,F7.2,9X,F8.1,8X,F8.1,7X,F9.1): depth, skin friction, end
  // bearing, ultimate capacity.
  const std::vector<std::string> expected = {
      "                  0.00              0.0             0.0             0.0",
      "                  5.00              1.5            10.8            12.4",
      "                 10.00              6.2            21.7            27.8",
      "                 15.00             13.9            25.9            39.8",
      "                 20.00             24.6            25.9            50.6",
      "                 25.00             56.8            17.7            74.5",
      "                 30.00             91.2            17.7           108.8",
      "                 35.00            125.5            17.7           143.2",
      "                 40.00            159.9            17.7           177.6",
  };

  EXPECT_EQ(FhwaRows(r.report), expected);

  // Header: one table, 9 printed rows, English, LTMETHOD 1; then one record
  // per printed row with the unit friction at the tip (f(10) = 0.392 ksf).
  const auto graphic = Lines(r.graphic);
  ASSERT_GE(graphic.size(), 10u);
  EXPECT_EQ(graphic[0], "           1           9           1           1");
  EXPECT_EQ(graphic[3], "    10.00       6.2      21.7       27.8      0.392");
  EXPECT_EQ(graphic[7], "    30.00      91.2      17.7      108.8      2.188");
}

// FHWA chosen for unit load transfers: the settlement stage runs on its
// columns; the tip curve ends at the FHWA end bearing of the full length.
TEST(FhwaRun, LoadTransferMethodGivesTheLoadSettlementSection) {
  const DeckOutput r = RunDeck(SandOverClayDeck());
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.report.find("THE METHOD FOR UNIT LOAD TRANSFERS"), std::string::npos);
  EXPECT_NE(r.report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
  EXPECT_NE(r.report.find("        0.1767E+02         0.2400E+01"), std::string::npos);
}

TEST(FhwaRun, TaperClosingTheShaftIsRefused) {
  InputDeck deck = SandOverClayDeck();
  deck.endSection = "0 0 10 0";    // ST 10 ft
  deck.options = "0 1 1 1 1 0 0";  // TAPER 1 degree
  DeckOutput r = RunDeck(deck);    // 1 ft closes 28.65 ft below ST
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.report.find("INPUT ERROR: pile.dat, line 7: the taper angle TAPER of 1.00 degrees below the straight length ST "
                    "of 10.00 ft narrows the pile shaft to zero diameter 38.65 ft below the pile head"),
      std::string::npos)
      << r.report;
  EXPECT_EQ(r.report.find("FED. HWY. METHOD"), std::string::npos);

  deck.endSection = "0 0 25 0";  // now the shaft reaches the tip at 40 ft with 0.48 ft
  r = RunDeck(deck);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.report.find("*  FED. HWY. METHOD  *"), std::string::npos);
}

// The tapered timber example reads to its end and runs: FHWA prints its
// table (the timber pile has no plug column) and hands its columns over to the
// settlement stage.
TEST(FhwaRun, TaperedTimberExampleRuns) {
  const std::string base = std::string(VELKO_SOURCE_DIR) + "/examples/english_tapered_timber_fhwa_usace";
  const std::string data = ReadText(base + ".dat");
  const std::string profile = ReadText(base + ".cpt");
  ASSERT_FALSE(data.empty());
  {
    auto m = std::make_unique<AnalysisModel>();
    FreeFormatReader in("example.dat", data);
    FreeFormatReader pin("example.cpt", profile);
    FillModel(ReadDeck(in), *m);
    FillProfile(ReadProfileDeck(pin), *m);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(pin.AtEnd());
    EXPECT_EQ(m->PILETYPE, 2);
    EXPECT_GT(m->TAPER, 0.0);
    EXPECT_EQ(m->METHOD(1), 1);
    EXPECT_EQ(m->METHOD(2), 1);
    EXPECT_EQ(m->LTMETHOD, 1);
    EXPECT_GE(m->LDEPTH(m->NLAYER), m->TL - m->PSL + m->OD / 6.0);
  }

  RunDir dir;
  dir.WriteNames();
  dir.Write("pile.dat", data);
  dir.Write("pile.cpt", profile);
  ASSERT_EQ(dir.Run(), 0) << dir.console();
  const std::string report = dir.Read("pile.out");
  EXPECT_EQ(FhwaRows(report).size(), 9u);
  EXPECT_EQ(report.find("FHWA METHOD IS NOT AVAILABLE"), std::string::npos);
  EXPECT_NE(report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
}

}  // namespace
}  // namespace velko::test
