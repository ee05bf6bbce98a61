// The grid's effective stresses change during a pass only in the named steps
// of the compute sequence, and its soil columns not at all. Each method takes
// the floors and defaults of its own rules (a clay or silt bottom stress of
// 1e-10 at least, its own N'q, API RP-2A's default sand limit) on local
// values, so a method computed later reads the grid as the steps left it,
// whatever methods ran before it.
#include <gtest/gtest.h>

#include <memory>

#include "capacity/accumulate_capacity.h"
#include "capacity/capacity_fixture.h"
#include "capacity/method_description.h"
#include "capacity/side_resistance.h"
#include "core/pile_codes.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// An open-ended pipe through sand, clay and silt whose bottom stresses lie
// at, below and above the floor: zero in clay, negative in silt (a negative
// unit weight), positive elsewhere. Sand segment 1 asks for API RP-2A's
// default limit; sand segment 5 has an N'q of its own.
std::unique_ptr<AnalysisModel> PipeInLowStresses(int units) {
  const bool english = units == 1;
  auto m = MakeGridModel(6, 1.0, 6, units);
  m->PILETYPE = PileType::SteelPipe;
  m->OD = english ? 36.0 : 914.0;
  m->ID = english ? 34.0 : 864.0;
  m->ENDID = m->ID;
  m->ENDLEN = 100.0;
  m->TL = 5.0;
  m->XAREA = english ? 110.0 : 70000.0;
  const double types[] = {kSand, kClay, kSilt, kClay, kSand, kClay};
  const double tops[] = {0.0, 1.0, 0.0, -0.5, 2.0, 3.0};
  const double bottoms[] = {1.0, 0.0, -0.5, 0.0, 3.0, 4.0};
  for (int i = 1; i <= 6; ++i) {
    m->STYPE(i) = types[i - 1];
    m->GAMMA(i) = english ? 120.0 : 19.0;
    m->PHI(i) = 30.0;
    m->SU(i) = english ? 0.5 : 25.0;
    m->SU2(i) = m->SU(i) / 2.0;
    m->NYSR(i) = 10.0;
    m->PI(i) = 20.0;
    m->SENS(i) = 2.0;
    SetPair(m->SEGSIGV, i, tops[i - 1], bottoms[i - 1]);
    SetPair(m->SIGVCRIT, i, tops[i - 1], bottoms[i - 1]);
    m->NQ(i) = IsGranular(types[i - 1]) ? 20.0 : 0.0;
  }
  m->FMAX(1) = kApiDefaultLimit;
  m->NQ(5) = 12.0;
  return m;
}

TEST(SharedGrid, NoMethodWritesTheGrid) {
  for (int units : {1, 2}) {
    for (const MethodDescription* method : MethodTable()) {
      SCOPED_TRACE(::testing::Message() << method->name << ", UNITS " << units);
      auto m = PipeInLowStresses(units);
      const auto before = std::make_unique<AnalysisModel>(*m);
      method->sideFriction(*m);
      if (method->sideForm != SideForm::Own) IntegrateSideResistance(*m, method->sideForm, method->id);
      m->MODE = method->id;
      AccumulateCapacity(*m);
      for (int i = 1; i <= m->NSUB; ++i) {
        SCOPED_TRACE(::testing::Message() << "segment " << i);
        EXPECT_EQ(m->SEGSIGV(1, i), before->SEGSIGV(1, i));
        EXPECT_EQ(m->SEGSIGV(2, i), before->SEGSIGV(2, i));
        EXPECT_EQ(m->NQ(i), before->NQ(i));
        EXPECT_EQ(m->FMAX(i), before->FMAX(i));
        EXPECT_EQ(m->SEGTHK(i), before->SEGTHK(i));
      }
    }
  }
}

}  // namespace
}  // namespace velko
