// The grid's effective stresses change during a pass only in the named steps
// of the compute sequence. Each method takes the floors of its own rules
// (a clay or silt bottom stress of 1e-10 at least) on local values, so a
// method computed later reads the stresses as the steps left them, whatever
// methods ran before it.
#include <gtest/gtest.h>

#include "capacity/accumulate_capacity.h"
#include "capacity/capacity_fixture.h"
#include "capacity/method_description.h"
#include "core/pile_codes.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// An open-ended pipe through sand, clay and silt whose bottom stresses lie
// at, below and above the floor: zero in clay, negative in silt (a negative
// unit weight), positive elsewhere.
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
  }
  return m;
}

TEST(SharedStresses, NoMethodWritesTheGridStresses) {
  for (int units : {1, 2}) {
    for (const MethodDescription* method : MethodTable()) {
      SCOPED_TRACE(::testing::Message() << method->name << ", UNITS " << units);
      auto m = PipeInLowStresses(units);
      const Pair before = m->SEGSIGV;
      method->sideFriction(*m);
      m->MODE = method->id;
      AccumulateCapacity(*m);
      for (int i = 1; i <= m->NSUB; ++i) {
        EXPECT_EQ(m->SEGSIGV(1, i), before(1, i)) << "top of segment " << i;
        EXPECT_EQ(m->SEGSIGV(2, i), before(2, i)) << "bottom of segment " << i;
      }
    }
  }
}

}  // namespace
}  // namespace velko
