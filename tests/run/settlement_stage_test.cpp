// The hand-over of the load-transfer method's columns to the settlement stage.
#include <gtest/gtest.h>

#include <memory>

#include "capacity/capacity_table.h"
#include "run/deck_run.h"
#include "run/settlement_stage.h"
#include "settlement/settlement_fixture.h"
#include "support/input_deck.h"
#include "support/text.h"

namespace velko {
namespace {

// Two methods finished one after the other: the hand-over takes the columns of
// the method named by LTMETHOD, never those of the method that ran last, and
// gives back the unfactored end bearing although the table printed it times
// LRFDB.
TEST(SettlementStage, HandOverTakesTheChosenMethodsColumns) {
  auto m = std::make_unique<AnalysisModel>();
  m->NSUB = 4;
  m->NROWS = 3;
  for (int i = 1; i <= 4; ++i) m->LRFDB(i) = 0.5;
  for (int j = 1; j <= 3; ++j) {
    m->TIPSEL(j) = 100.0 * j;
    m->SKIN(j) = 10.0 * j;
    m->FROWCAP(j) = 1.0 * j;
    m->CUMFRIC(MethodId::Api)(j) = 20.0 * j;
  }
  FinishMethod(*m, MethodId::Api);
  for (int j = 1; j <= 3; ++j) {  // a later method leaves other values behind
    m->TIPSEL(j) = -1.0;
    m->SKIN(j) = -1.0;
    m->FROWCAP(j) = -1.0;
    m->CUMFRIC(MethodId::Ngi)(j) = -1.0;
  }
  FinishMethod(*m, MethodId::Ngi);

  HandOverLoadTransferMethod(*m, 4);  // input code 4: API RP-2A
  for (int j = 1; j <= 3; ++j) {
    EXPECT_DOUBLE_EQ(m->TABLE(MethodId::Api).ENDB(j), 50.0 * j);  // printed, times LRFDB
    EXPECT_DOUBLE_EQ(m->TIPSEL(j), 100.0 * j);                    // unfactored
    EXPECT_DOUBLE_EQ(m->SKIN(j), 20.0 * j);
    EXPECT_DOUBLE_EQ(m->FROWCAP(j), 1.0 * j);
  }

  // Codes outside 1..11 copy nothing.
  for (int code : {0, 12, -3}) {
    m->TIPSEL(2) = 7.0;
    HandOverLoadTransferMethod(*m, code);
    EXPECT_DOUBLE_EQ(m->TIPSEL(2), 7.0);
  }
}

// The stage converts the SI diameters from mm to m for its own use only: the
// model keeps them in mm, and running the stage again gives the same report,
// graphic records and results.
TEST(SettlementStage, RepeatedStageKeepsDiametersAndRepeatsItsResults) {
  settlement_test::SettlementRun r;
  AnalysisModel& m = r.m;
  m.UNITS = 2;
  m.LTMETHOD = 4;
  m.OD = 610.0;
  m.ID = 570.0;  // no area given: AE from the diameters
  m.TL = 10.0;
  m.EMOD = 2e8;
  m.NPRINT = 3;
  settlement_test::SetSoil(m, {{0, 1, 32, 0.006, 0.9}, {20, 1, 32, 0.006, 0.9}});
  settlement_test::SetUniformRows(m, 11, 1.0, 0.0, 0.0);
  CapacityTable& api = m.TABLE(MethodId::Api);
  for (int j = 1; j <= 11; ++j) {
    api.FRICTIP(j) = 4.0 * j;  // kPa
    api.ENDBRAW(j) = 300.0;    // kN
  }
  api.computed = true;
  m.NTZCURVE = 1;
  m.TZCURVEDEPTH(1) = 5.0;

  RunSettlementStage(r.ctx);
  const std::string report = r.reportText.str();
  const std::string graphic = r.graphicText.str();
  const double headLoad = m.SETTLEMENT.point(13).headLoad;
  EXPECT_EQ(m.OD, 610.0);
  EXPECT_EQ(m.ID, 570.0);
  EXPECT_NEAR(m.SETTLEMENT.tipCurve.w[9], 0.2 * 0.61, 1e-7);  // 0.2 D in metres

  r.reportText.str("");
  r.graphicText.str("");
  RunSettlementStage(r.ctx);
  EXPECT_EQ(r.reportText.str(), report);
  EXPECT_EQ(r.graphicText.str(), graphic);
  EXPECT_EQ(m.SETTLEMENT.point(13).headLoad, headLoad);
  EXPECT_EQ(m.OD, 610.0);
  EXPECT_EQ(m.ID, 570.0);
}

TEST(SettlementStage, CptMethodNotComputedSkipsTheSettlementAnalysis) {
  test::InputDeck deck;
  // LTMETHOD 11: Alm and Hamre, which the run computes only with the offshore
  // option on.
  deck.options = "0 1 1 0 11 0 0";
  const test::DeckOutput out = test::RunDeck(deck);
  ASSERT_EQ(out.status, 0);
  const std::string& report = out.report;
  EXPECT_NE(report.find("          THE METHOD FOR UNIT LOAD TRANSFERS (ALM AND HAMRE) WAS NOT COMPUTED: THE CPT-BASED\n"
                        "          METHODS RUN ONLY WITH THE OFFSHORE OPTION ON AND ONE OF THEM SELECTED;\n"
                        "          NO LOAD-SETTLEMENT ANALYSIS IS MADE.\n"),
            std::string::npos);
  EXPECT_EQ(report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
  EXPECT_NE(report.find("*  API RP-2A (2010)  *"), std::string::npos);
}

TEST(SettlementStage, CodeZeroRunsTheSettlementStageWithTheLastColumns) {
  test::InputDeck deck;
  deck.options = "0 1 1 0 0 0 0";  // LTMETHOD 0
  const test::DeckOutput out = test::RunDeck(deck);
  ASSERT_EQ(out.status, 0);
  const std::string& report = out.report;
  EXPECT_NE(report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
  // The API RP-2A columns were the last ones: the tip curve ends at its
  // 18.85 kip end bearing.
  EXPECT_NE(report.find("        0.1885E+02         0.2400E+01"), std::string::npos);
}

// A modulus of elasticity far below any pile material (here a subnormal
// number) makes an axial stiffness whose divisions overflow: the run stops on
// EMOD after the capacity tables, with no load-settlement table and no value
// that is not a number.
TEST(SettlementStage, MovementsThatOverflowStopTheRunOnEmod) {
  test::InputDeck deck;
  deck.pile = "0 0 12 11 1e-320 10 0 0 0 0";
  const test::DeckOutput out = test::RunDeck(deck);
  EXPECT_EQ(out.status, 1);
  const std::string stop =
      " INPUT ERROR: pile.dat, line 5: the pile movements of the load-settlement analysis have no finite value: the "
      "axial stiffness AE of the pile, the modulus of elasticity EMOD of 1E-320 psi times the cross-section "
      "area, is too small for any pile material; check EMOD (pile-dimension line, position 5) and the cross-section "
      "areas";
  EXPECT_NE(out.report.find(stop), std::string::npos) << out.report;
  EXPECT_NE(out.report.find("*  API RP-2A (2010)  *"), std::string::npos);
  EXPECT_EQ(out.report.find("LOAD VERSUS SETTLEMENT CURVE"), std::string::npos);
  for (const std::string* text : {&out.report, &out.graphic, &out.console}) {
    EXPECT_EQ(text->find("NaN"), std::string::npos);
    EXPECT_EQ(text->find("Infinity"), std::string::npos);
    EXPECT_EQ(text->find("INTERNAL ERROR"), std::string::npos);
  }
}

}  // namespace
}  // namespace velko
