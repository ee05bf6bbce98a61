#include "capacity/cpt/icp_method.h"

#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

// SI open pipe 914 x 864 mm (R* 149.08 mm), 10 m long, on twelve 1 m sand
// segments: qc 10000 kPa, phi 35 (delta 30), stresses 50 / 60 kPa.
std::unique_ptr<AnalysisModel> SandModel() {
  auto m = MakeGridModel(12, 1.0, 11, 2);
  m->TL = 10.0;
  m->OD = 914.0;
  m->ENDID = 864.0;
  for (int i = 1; i <= 12; ++i) {
    m->STYPE(i) = 1.0;
    m->PHI(i) = 35.0;
    m->QCL(i) = 10000.0;
    SetPair(m->SEGSIGV, i, 50.0, 60.0);
  }
  return m;
}

// Segment 6: h = 5000 mm, h/R* = 33.54; dilation term 5.4226 kPa (3.1308
// kPa of friction).
TEST(IcpSandFrictionTest, CompressionAndTension) {
  const struct {
    const char* name;
    int tension;
    double top, bottom;
  } cases[] = {
      {"compression", 0, 43.4020, 44.3680},
      {"tension, open: 0.9 (0.8 radial + dilation)", 1, 31.8130, 32.5085},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = SandModel();
    m->TENSION = c.tension;
    IcpSideFriction(*m);
    EXPECT_NEAR(m->SEGFRIC(1, 6), c.top, 1e-3);
    EXPECT_NEAR(m->SEGFRIC(2, 6), c.bottom, 1e-3);
    EXPECT_EQ(m->PLUGFRIC(MethodId::Icp)(1, 6), m->SEGFRIC(1, 6));
    EXPECT_EQ(m->PLUGFRIC(MethodId::Icp)(2, 6), m->SEGFRIC(2, 6));
  }
}

// At the ground surface the radial term is 0 and only the dilation term
// remains; in tension an open pile keeps 0.9 of it, a closed pile all of it.
TEST(IcpSandFrictionTest, GroundSurfaceKeepsOnlyTheDilationTerm) {
  const struct {
    int tension;
    double endid, top;
  } cases[] = {{0, 864.0, 3.13083}, {1, 864.0, 0.9 * 3.13083}, {1, 0.0, 3.13083}, {0, 0.0, 3.13083}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "TENSION " << c.tension << " ENDID " << c.endid);
    auto m = SandModel();
    m->TENSION = c.tension;
    m->ENDID = c.endid;
    SetPair(m->SEGSIGV, 6, 0.0, 60.0);
    IcpSideFriction(*m);
    EXPECT_NEAR(m->SEGFRIC(1, 6), c.top, 1e-4);
  }
}

// Within 8 R* of the tip (1.19 m) the distance term is 8^-0.38: segments 10
// (h 1000 mm), 11 (h 0) and 12 (below the tip) carry the same friction.
TEST(IcpSandFrictionTest, DistanceRatioHeldAtEight) {
  auto m = SandModel();
  IcpSideFriction(*m);
  EXPECT_EQ(m->SEGFRIC(1, 11), m->SEGFRIC(1, 10));
  EXPECT_EQ(m->SEGFRIC(1, 12), m->SEGFRIC(1, 10));
  EXPECT_GT(m->SEGFRIC(1, 10), m->SEGFRIC(1, 9));
}

// Zero cone resistance, zero stresses: finite, no friction.
TEST(IcpSandFrictionTest, ZeroConeResistanceAndStress) {
  auto m = SandModel();
  m->QCL(6) = 0.0;
  SetPair(m->SEGSIGV, 6, 0.0, 0.0);
  IcpSideFriction(*m);
  EXPECT_EQ(m->SEGFRIC(1, 6), 0.0);
  EXPECT_EQ(m->SEGFRIC(2, 6), 0.0);
}

// Sand and silt end bearing by diameter, qc 10000 kPa; English diameters in
// inches give the same fractions.
TEST(IcpSandBearingTest, DiameterReduction) {
  const struct {
    const char* name;
    double odMm;
    bool open;
    int plug;
    double fraction;
  } cases[] = {
      {"closed 36 mm", 36.0, false, 0, 1.0},
      {"open 36 mm", 36.0, true, 0, 0.5},
      {"open 2000 mm: 0.064 raised to 0.15", 2000.0, true, 0, 0.15},
      {"closed 2000 mm: 0.128 raised to 0.3", 2000.0, false, 0, 0.3},
      {"open 800 mm: no floor below 900 mm", 800.0, true, 0, 0.5 - 0.25 * std::log10(800.0 / 36.0)},
      {"open, unplugged", 2000.0, true, 2, 1.0},
  };
  for (int units : {1, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (units == 1 ? " english" : " SI"));
      auto m = MakeGridModel(1, 1.0, 2, units);
      m->STYPE(1) = 3.0;
      m->OD = units == 1 ? c.odMm / 25.4 : c.odMm;
      m->ENDID = c.open ? m->OD * 0.9 : 0.0;
      m->PLUG = c.plug;
      m->QCL(1) = units == 1 ? 10000000.0 : 10000.0;  // psf in English
      IcpSandBearing(*m, 1);
      EXPECT_NEAR(m->SEGQB(1, 1) / 10000.0, c.fraction, 1e-5);
      EXPECT_EQ(m->SEGQB(2, 1), m->SEGQB(1, 1));
    }
  }
}

}  // namespace
}  // namespace velko
