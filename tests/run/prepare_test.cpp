// Prepare: the copy of the deck and every model change before the computation
// happen in one step, the values as written stay in the deck, and a failed
// check comes back as a typed stop instead of being written.
#include "run/prepare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/free_format.h"
#include "model/input_deck.h"
#include "support/input_deck.h"

namespace velko {
namespace {

struct Prepared {
  InputDeck deck;
  std::unique_ptr<AnalysisModel> m = std::make_unique<AnalysisModel>();
  Preparation p;
};

std::unique_ptr<Prepared> PrepareText(const test::InputDeck& text) {
  auto r = std::make_unique<Prepared>();
  r->m->INPUTFILE.Set("pile.dat");
  FreeFormatReader in("pile.dat", text.Text());
  r->deck = ReadDeck(in);
  r->p = Prepare(r->deck, ConeProfile{}, *r->m);
  return r;
}

// English open pipe, 30 ft long with 4 ft above ground, battered 10 degrees,
// in tension with a taper given; soil rows at 0, 10.2, 10.3 (merged onto
// 10.2) and 30 ft with user unit values in psf.
TEST(Prepare, CopiesAndConvertsOnce) {
  test::InputDeck deck;
  deck.units = "1 5 4 0";
  deck.pile = "0 0 12 11 29000000 30 4 0 0 0";
  deck.endSection = "0 0 0 10";
  deck.options = "0 0.5 1 0.5 4 0 0";
  deck.soilDepth = "30 0";
  deck.tension = "1 0.8";
  const std::string props = "0 0 0 0 0 0 0 600 60000 1 1 0 0 0 0 0 1 1 1 1 1";
  deck.soil = {{"0 1 0.8 120 30 0", props},
               {"10.2 1 0.8 120 30 0", props},
               {"10.3 1 0.8 120 30 0", props},
               {"30 1 0.8 120 30 0", props}};
  const auto r = PrepareText(deck);
  const Preparation& p = r->p;
  const AnalysisModel* m = r->m.get();
  ASSERT_FALSE(p.stop.has_value()) << StopDetail(*p.stop);

  EXPECT_EQ(m->TAPER, 0.0);  // no taper in tension
  EXPECT_DOUBLE_EQ(m->TL, 26.0);
  EXPECT_DOUBLE_EQ(m->BATTER, 10.0 * kBatterRadiansPerDegree);
  EXPECT_EQ(m->MODUNIT.View(), "PSI");
  EXPECT_DOUBLE_EQ(m->XAREA, 0.7854 * (12.0 * 12.0 - 11.0 * 11.0));
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLUFRIC), 600.0);  // the grid takes the values as written
  EXPECT_DOUBLE_EQ(m->SOIL(2, kLUBEAR), 60000.0);
  EXPECT_DOUBLE_EQ(m->LDEPTH(3), 10.2);
  EXPECT_EQ(m->NSUB, 60);
  EXPECT_DOUBLE_EQ(m->DZV, 0.5 * std::cos(m->BATTER));
  EXPECT_FALSE(p.StopsBeforeEcho());
}

// Each check stops with its kind, the file, the line and the item; the
// soil-extent stop is the only one that comes before the echo.
TEST(Prepare, StopsNameTheFileTheLineAndTheItem) {
  const struct {
    const char* what;
    void (*edit)(test::InputDeck&);
    StopKind kind;
    int line;
    const char* item;
    bool beforeEcho;
  } cases[] = {
      {"soil too shallow", [](test::InputDeck& d) { d.soilDepth = "10 0"; }, StopKind::SoilDepthTooShallow, 9,
       "SOILDEPTH", true},
      {"first rows at one depth",
       [](test::InputDeck& d) {
         d.soil[0].layer = "5 1 0.8 120 30 0";
         d.soil[1].layer = "5 1 0.8 120 30 0";
         d.soil.push_back({"20 1 0.8 120 30 0", d.soil[1].properties});
         d.units = "1 5 3 1";
       },
       StopKind::FirstRowsAtOneDepth, -1, "LDEPTH", false},
      {"too many segments", [](test::InputDeck& d) { d.options = "0 0.02 1 0 4 0 0"; }, StopKind::TooManySegments, 9,
       "SOILDEPTH", false},
      {"lambda without modulus",
       [](test::InputDeck& d) {
         d.pile = "0 0 12 11 0 10 0 0 0 0";
         d.methods = "0 0 1 0 0 0 0 0 0 0 0";
       },
       StopKind::InputValue, 5, "EMOD", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::InputDeck deck;
    c.edit(deck);
    const auto r = PrepareText(deck);
    const Preparation& p = r->p;
    const AnalysisModel* m = r->m.get();
    ASSERT_TRUE(p.stop.has_value());
    EXPECT_EQ(p.stop->kind, c.kind);
    EXPECT_EQ(p.stop->file, "pile.dat");
    // -1: the line the reader recorded for soil row 1.
    EXPECT_EQ(p.stop->line, c.line == -1 ? m->LINES.soilRow(1) : c.line);
    EXPECT_EQ(p.stop->item, c.item);
    EXPECT_EQ(p.StopsBeforeEcho(), c.beforeEcho);
    EXPECT_TRUE(StopDetail(*p.stop).starts_with("pile.dat")) << StopDetail(*p.stop);
  }
}

}  // namespace
}  // namespace velko
