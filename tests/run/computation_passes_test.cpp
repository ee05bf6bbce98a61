// The capacity computation and its writing: a table whose values do not fit
// its columns stops the run before it, after the tables before it, and the
// methods after it are not computed.
#include "run/computation_passes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/free_format.h"
#include "model/input_deck.h"
#include "run/prepare.h"
#include "support/input_deck.h"
#include "support/run_dir.h"
#include "velko/run.h"

namespace velko::test {
namespace {

// A 1200 in pipe, 100 ft into clay of su 200 ksf with user unit values of
// 1 psf, offshore option on; API RP-2A, General, NGI and ICP/MTD selected.
// The General table (pass 1) fits; API RP-2A's end bearing (pass 2) reaches
// 2.26 million kip, beyond its F8.1 column.
InputDeck OverflowingDeck() {
  InputDeck deck;
  deck.units = "1 5 2 0";
  deck.pile = "0 0 1200 1100 29000000 100 0 0 0 0";
  deck.options = "0 1 1 0 4 1 0";
  deck.methods = "0 0 0 1 1 1 1 0 0 0 0";
  deck.soilDepth = "400 0";
  const std::string clay = "0 0 200000 100000 1 20 0 1 1 1 1 0 0 0 0 1 1 1 1 1 1";
  deck.soil = {{"0 2 0.8 120 0 0", clay}, {"400 2 0.8 120 0 0", clay}};
  return deck;
}

TEST(ComputationPasses, TableThatDoesNotFitStopsTheRunBeforeIt) {
  RunDir dir;
  dir.WriteInputs(OverflowingDeck().Text());
  EXPECT_EQ(dir.Run(), 1);
  const std::string report = dir.Read("pile.out");
  EXPECT_NE(report.find("* GENERAL METHOD *"), std::string::npos);  // the table before the stop
  EXPECT_EQ(report.find("API RP-2A (2010)  *"), std::string::npos);
  EXPECT_EQ(report.find("(NGI) METHOD"), std::string::npos);
  const std::string stop = "the API RP-2A method's end bearing reaches 2258017.9 kip at a pile length of 0.00 ft";
  EXPECT_NE(report.find(stop), std::string::npos);
  EXPECT_NE(dir.console().find(stop), std::string::npos);

  // The structured results hold the methods computed up to the stop: General,
  // the classic group and API RP-2A, not the offshore methods after it.
  RunRequest request;
  request.directory = dir.path().string();
  request.input = "pile.dat";
  request.profile = "pile.cpt";
  request.report = "api.out";
  request.graphic = "api.plt";
  const RunResult result = velko::Run(request);
  EXPECT_EQ(result.status, kRunStopped);
  std::vector<std::string> names;
  for (const MethodResult& method : result.methods) names.push_back(method.name);
  EXPECT_EQ(names, (std::vector<std::string>{"FHWA", "USACE", "REVISED LAMBDA", "API RP-2A", "GENERAL"}));
  // The stop names the pile-dimension line, as the report's line does.
  EXPECT_EQ(result.stop.cause, StopCause::InputFile);
  EXPECT_EQ(result.stop.file, "pile.dat");
  EXPECT_EQ(result.stop.line, 5);
  EXPECT_EQ(result.stop.item, "TL");
  EXPECT_EQ(result.stop.text, "INPUT ERROR: pile.dat, line 5: " + stop +
                                  ", more than its column can show (999999.9 kip); " +
                                  "no driven pile carries this: check the pile dimensions and the soil rows");
}

// A 24 in open pipe, 60 ft long, through sand over clay over sand whose
// effective stress first exceeds 3.5 ksf in the clay; CRITOPT 1 with a
// depth of 25 ft written in the file; every classic method and API RP-2A.
std::unique_ptr<AnalysisModel> PreparedCriticalDepthDeck() {
  InputDeck deck;
  deck.units = "1 5 4 0";
  deck.pile = "0 0 24 22.5 29000000 60 0 0 0 0";
  deck.options = "0 1 1 0 2 0 0";
  deck.methods = "1 1 1 1 0 0 0 0 0 0 0";
  deck.soilDepth = "70 0";
  const std::string sand = "0 0 0 25 0 0 0 0 0 0.8 0.7 0 0 0 0 1 1 1 1 1 1";
  const std::string clay = "0 0 1000 500 1.5 25 0 0 0 0.9 0.6 1 0 0 0 2.5 1 1 1 1 0";
  deck.soil = {
      {"0 1 0.8 115 32 0", sand}, {"20 2 0.8 70 0 0", clay}, {"40 1 0.8 120 36 0", sand}, {"70 1 0.8 120 36 0", sand}};
  deck.critical = "1 25";
  auto m = std::make_unique<AnalysisModel>();
  m->INPUTFILE.Set("pile.dat");
  FreeFormatReader in("pile.dat", deck.Text());
  const Preparation p = Prepare(ReadDeck(in), ConeProfile{}, *m);
  EXPECT_FALSE(p.stop.has_value()) << StopDetail(*p.stop);
  return m;
}

// The items of the input keep their prepared values through the computation
// (the critical depth found from the stresses is the computation's own).
TEST(ComputationPasses, InputItemsKeepTheirPreparedValues) {
  auto m = PreparedCriticalDepthDeck();
  const auto before = std::make_unique<AnalysisModel>(*m);
  const CapacityResults results = ComputeCapacities(*m);
  ASSERT_FALSE(results.stop.has_value());
  EXPECT_TRUE(m->TABLE(MethodId::Usace).computed);

  EXPECT_EQ(m->CRITDEPTH, 25.0);
  const struct {
    const char* name;
    double AnalysisModel::*field;
  } reals[] = {{"OD", &AnalysisModel::OD},
               {"ID", &AnalysisModel::ID},
               {"TL", &AnalysisModel::TL},
               {"PSL", &AnalysisModel::PSL},
               {"ZFL", &AnalysisModel::ZFL},
               {"BATTER", &AnalysisModel::BATTER},
               {"TAPER", &AnalysisModel::TAPER},
               {"ENDLEN", &AnalysisModel::ENDLEN},
               {"ENDID", &AnalysisModel::ENDID},
               {"XAREA", &AnalysisModel::XAREA},
               {"TENSIONFACTOR", &AnalysisModel::TENSIONFACTOR},
               {"DZ", &AnalysisModel::DZ},
               {"CRITDEPTH", &AnalysisModel::CRITDEPTH},
               {"SOILDEPTH", &AnalysisModel::SOILDEPTH},
               {"WATERDEPTH", &AnalysisModel::WATERDEPTH}};
  for (const auto& r : reals) EXPECT_EQ((*m).*r.field, (*before).*r.field) << r.name;
  const struct {
    const char* name;
    int AnalysisModel::*field;
  } ints[] = {{"PILETYPE", &AnalysisModel::PILETYPE}, {"CRITOPT", &AnalysisModel::CRITOPT},
              {"TENSION", &AnalysisModel::TENSION},   {"PLUG", &AnalysisModel::PLUG},
              {"NLAYER", &AnalysisModel::NLAYER},     {"LTMETHOD", &AnalysisModel::LTMETHOD}};
  for (const auto& i : ints) EXPECT_EQ((*m).*i.field, (*before).*i.field) << i.name;
  for (int j = 1; j <= m->NLAYER; ++j)
    for (int col = 0; col < kSoilColumns; ++col) EXPECT_EQ(m->SOIL(j, col), before->SOIL(j, col)) << j << " " << col;
  for (int code = 1; code <= kMethods; ++code) EXPECT_EQ(m->METHOD(code), before->METHOD(code)) << code;
}

}  // namespace
}  // namespace velko::test
