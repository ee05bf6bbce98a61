#include "capacity/classic/lambda_method.h"

#include <gtest/gtest.h>

#include <cmath>

#include "capacity/capacity_fixture.h"

namespace velko {
namespace {

using test::MakeGridModel;
using test::SetPair;

constexpr double kPiHand = 3.14159;

// English clay grid of 1-ft segments, OD 12 in (one pile step has a shaft
// area pDZ = pi ft2) and a section area of 1 in2 (tip area 1/144 ft2), so
// that kc = 3141.59 / (0.1 EMOD) and Pi = x^2 x 12 x cm x kc.
std::unique_ptr<AnalysisModel> LambdaModel(int nsub, int nrows) {
  auto m = MakeGridModel(nsub, 1.0, nrows);
  m->OD = 12.0;
  m->TIPAREA = 1.0 / 144.0;
  m->EMOD = 1000.0;  // kc = 31.4: Pi far above 17.7, lambda on its 0.14 floor
  return m;
}

// EMOD that gives the compressibility number pi at x = 1 ft for cm.
double EmodFor(double pi, double cm) { return 12.0 * cm * 3141.59 / (0.1 * pi); }

struct LambdaCase {
  const char* what;
  double sig, su, pi, lambda;
};

// Row 2 (x = 1 ft) of a single clay segment with constant stress: sigma_m =
// sig, cm = su, Q = lambda (sig + 2 su) x 1 ft x pi ft and the unit friction of
// the increment is lambda (sig + 2 su).
TEST(LambdaMethodTest, LambdaFromTheCompressibilityNumber) {
  const LambdaCase cases[] = {
      {"ratio 0.25, Pi 1: first pair", 4.0, 1.0, 1.0, 0.178},
      {"ratio 0.5, Pi 1: second pair", 2.0, 1.0, 1.0, 0.232},
      {"ratio exactly 0.4: second pair", 2.5, 1.0, 1.0, 0.232},
      {"first pair, Pi e^2", 4.0, 1.0, std::exp(2.0), 0.178 - 0.032},
      {"first pair reaches the floor at e^2.375", 4.0, 1.0, std::exp(2.375), 0.14},
      {"first pair below the floor", 4.0, 1.0, 100.0, 0.14},
      {"second pair, Pi e^2", 2.0, 1.0, std::exp(2.0), 0.232 - 0.064},
      {"second pair reaches the floor at e^2.875", 2.0, 1.0, std::exp(2.875), 0.14},
      {"Pi below 1e-10 carries nothing", 2.0, 1.0, 1e-11, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = LambdaModel(1, 2);
    m->SU(1) = c.su;
    SetPair(m->SEGSIGV, 1, c.sig, c.sig);
    m->EMOD = EmodFor(c.pi, c.su);
    LambdaMethod(*m);
    EXPECT_EQ(LambdaStateOf(*m).QLAMBDA(1), 0.0);
    EXPECT_EQ(LambdaStateOf(*m).FLAMBDA(1), 0.0);
    const double unit = c.lambda * (c.sig + 2.0 * c.su);
    EXPECT_NEAR(LambdaStateOf(*m).FLAMBDA(2), unit, 1e-6 * (c.sig + 2.0 * c.su));
    EXPECT_NEAR(LambdaStateOf(*m).QLAMBDA(2), unit * kPiHand, 1e-5);
  }
}

// Without a positive modulus or section the number is undefined: the method
// carries nothing and keeps every value finite.
TEST(LambdaMethodTest, UndefinedCompressibilityCarriesNothing) {
  for (double emod : {0.0, -5.0}) {
    auto m = LambdaModel(2, 3);
    m->EMOD = emod;
    m->SU(1) = m->SU(2) = 1.0;
    SetPair(m->SEGSIGV, 1, 1.0, 1.0);
    SetPair(m->SEGSIGV, 2, 1.0, 1.0);
    LambdaMethod(*m);
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(LambdaStateOf(*m).QLAMBDA(j), 0.0);
      EXPECT_EQ(LambdaStateOf(*m).FLAMBDA(j), 0.0);
      EXPECT_EQ(m->CUMFRIC(MethodId::Lambda)(j), 0.0);
    }
  }
}

struct ZflCase {
  double zfl, cohMean;
};

// Uniform clay, su 1 ksf, sigma' = 0.12 z: at x = 40 ft sigma_m = 2.4 ksf and
// cm / sigma_m = 0.417, so a = 0.232, b = 0.032. EMOD 603185280 psi with A =
// 1 in2 gives kc = 1/19200 and Pi = 1600 x 12 x 1 x kc = 1, so lambda = 0.232
// and Q = 0.232 x (2.4 + 2) x 40 x pi = 128.27 kip (the first pair would
// give 98.41). The formula friction grows with x, so QLAMBDA is Q itself.
// The zero friction length removes the cohesion term of every segment whose
// bottom lies at or above it: cm = 31/40 with ZFL 9.5, 30/40 with ZFL 10.
TEST(LambdaMethodTest, MeansOverTheEmbeddedLength) {
  const ZflCase cases[] = {{0.0, 1.0}, {9.5, 0.775}, {10.0, 0.75}, {10.0 + 5e-7, 0.75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zfl);
    auto m = LambdaModel(45, 41);
    for (int i = 1; i <= 45; ++i) {
      m->SU(i) = 1.0;
      SetPair(m->SEGSIGV, i, 0.12 * (i - 1), 0.12 * i);
    }
    m->EMOD = 603185280.0;
    m->ZFL = c.zfl;
    LambdaMethod(*m);
    EXPECT_NEAR(LambdaStateOf(*m).LAMSIGAVG(41), 2.4, 1e-12);
    EXPECT_NEAR(LambdaStateOf(*m).LAMCOHAVG(41), c.cohMean, 1e-12);
    EXPECT_NEAR(LambdaStateOf(*m).LAMSIGAVG(11), 0.6, 1e-12);  // at 10 ft
    if (c.zfl == 0.0) {
      EXPECT_NEAR(LambdaStateOf(*m).QLAMBDA(41), 0.232 * 4.4 * 40.0 * kPiHand, 1e-4);
    }
  }
}

// Sand takes K tan(phi) times the mean stress of the segment, with the
// friction angle itself: 0.8 x tan(30) x 2 = 0.923760.
TEST(LambdaMethodTest, SandCohesionTermUsesTheFrictionAngle) {
  auto m = LambdaModel(1, 2);
  m->STYPE(1) = 1.0;
  m->KLAT(1) = 0.8;
  m->PHI(1) = 30.0;
  SetPair(m->SEGSIGV, 1, 1.0, 3.0);
  LambdaMethod(*m);
  EXPECT_NEAR(LambdaStateOf(*m).LAMCOH(1), 0.923760, 1e-6);
  EXPECT_NEAR(LambdaStateOf(*m).SIGVAREA(1), 2.0, 1e-12);
  EXPECT_NEAR(LambdaStateOf(*m).COHAREA(1), 0.923760, 1e-6);
}

// Clay su 1, sigma' 1 in segments 1 and 2, nothing in 3 and 4; lambda on its
// floor. Q = 0.14 (sigma_m + 2 cm) x pi: 0.42 pi at 1 ft, 0.84 pi at 2, 3 and
// 4 ft (the means fall as the pile enters the empty layer). Rows 4 and 5 would
// add nothing or take friction away; they repeat the unit friction 0.42 of
// row 3 instead, so the cumulative friction keeps growing.
TEST(LambdaMethodTest, CumulativeFrictionNeverDecreases) {
  auto m = LambdaModel(5, 5);
  for (int i = 1; i <= 2; ++i) {
    m->SU(i) = 1.0;
    SetPair(m->SEGSIGV, i, 1.0, 1.0);
  }
  LambdaMethod(*m);
  const double unit[] = {0.0, 0.42, 0.42, 0.42, 0.42};
  const double cumulative[] = {0.0, 0.42, 0.84, 1.26, 1.68};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_NEAR(LambdaStateOf(*m).FLAMBDA(j), unit[j - 1], 1e-6) << "row " << j;
    EXPECT_NEAR(LambdaStateOf(*m).QLAMBDA(j), cumulative[j - 1] * kPiHand, 1e-5) << "row " << j;
  }
}

struct LimitCase {
  const char* what;
  int tension;
  double factor;
  double unit[5], cumulative[5];  // cumulative in units of pi
};

// Clay su 5, sigma' 1, lambda on its floor: Q = 0.14 x 11 x x pi = 1.54 pi x,
// unit friction 1.54 per step. FMAX 1.0 ksf from segment 3 down: the
// increments ending at rows 3, 4 and 5 carry at most 1.0 x pDZ.
// Under tension (factor 0.5) the compression columns are halved once; reducing
// the running total again at every row would give 0.77, 0.885, 0.9425 and
// 0.971 pi, a friction that stops growing with the pile length.
TEST(LambdaMethodTest, LimitAndTension) {
  const LimitCase cases[] = {
      {"compression", 0, 0.5, {0.0, 1.54, 1.0, 1.0, 1.0}, {0.0, 1.54, 2.54, 3.54, 4.54}},
      {"tension 0.5", 1, 0.5, {0.0, 0.77, 0.5, 0.5, 0.5}, {0.0, 0.77, 1.27, 1.77, 2.27}},
      {"tension 1.0", 1, 1.0, {0.0, 1.54, 1.0, 1.0, 1.0}, {0.0, 1.54, 2.54, 3.54, 4.54}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = LambdaModel(5, 5);
    for (int i = 1; i <= 5; ++i) {
      m->SU(i) = 5.0;
      SetPair(m->SEGSIGV, i, 1.0, 1.0);
      if (i >= 3) m->FMAX(i) = 1.0;
    }
    m->TENSION = c.tension;
    m->TENSIONFACTOR = c.factor;
    LambdaMethod(*m);
    for (int j = 1; j <= 5; ++j) {
      EXPECT_NEAR(LambdaStateOf(*m).FLAMBDA(j), c.unit[j - 1], 1e-6) << "row " << j;
      EXPECT_NEAR(LambdaStateOf(*m).QLAMBDA(j), c.cumulative[j - 1] * kPiHand, 1e-5) << "row " << j;
      EXPECT_NEAR(m->CUMFRIC(MethodId::Lambda)(j), c.cumulative[j - 1] * kPiHand, 1e-5) << "row " << j;
    }
  }
}

struct ReducedCase {
  int reduced;
  bool factoredCopy;
};

// Clay su 2, sigma' 1, floor: Q = 0.7 pi x. LRFDF 0.5 from segment 3 down
// factors the increments ending at rows 3, 4 and 5 (row 5 takes the last
// segment, 4): printed 0, 0.7, 1.05, 1.4, 1.75 pi. The load-transfer copy is
// factored only with REDUCED = 1.
TEST(LambdaMethodTest, LrfdFactoringAndLoadTransferCopy) {
  const ReducedCase cases[] = {{0, false}, {1, true}, {2, false}};
  const double unfactored[] = {0.0, 0.7, 1.4, 2.1, 2.8};
  const double factored[] = {0.0, 0.7, 1.05, 1.4, 1.75};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reduced);
    auto m = LambdaModel(4, 5);
    for (int i = 1; i <= 4; ++i) {
      m->SU(i) = 2.0;
      SetPair(m->SEGSIGV, i, 1.0, 1.0);
    }
    m->LRFDF(3) = m->LRFDF(4) = 0.5;
    m->REDUCED = c.reduced;
    LambdaMethod(*m);
    for (int j = 1; j <= 5; ++j) {
      EXPECT_NEAR(LambdaStateOf(*m).QLAMBDA(j), factored[j - 1] * kPiHand, 1e-5) << "row " << j;
      const double copy = c.factoredCopy ? factored[j - 1] : unfactored[j - 1];
      EXPECT_NEAR(m->CUMFRIC(MethodId::Lambda)(j), copy * kPiHand, 1e-5) << "row " << j;
    }
  }
}

struct AreaCase {
  int units;
  double od, endid, tiparea, area;
};

TEST(LambdaMethodTest, SectionArea) {
  const AreaCase cases[] = {
      {1, 24.0, 22.5, 0.0, 54.78},       // (576 - 506.25) x 0.7853975 in2
      {1, 24.0, 22.5, 0.38, 54.72},      // a tip area of 0.38 ft2
      {2, 610.0, 585.0, 0.0, 23463.75},  // (372100 - 342225) x 0.7853975 mm2
      {2, 610.0, 585.0, 0.035, 35000},   // 0.035 m2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    auto m = MakeGridModel(1, 1.0, 2, c.units);
    m->OD = c.od;
    m->ENDID = c.endid;
    m->TIPAREA = c.tiparea;
    EXPECT_NEAR(LambdaSectionArea(*m), c.area, 0.01);
  }
}

}  // namespace
}  // namespace velko
