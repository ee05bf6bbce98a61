// The FHWA design charts, each at points inside, on and outside its
// breakpoints. Expected values are read off the charts by hand; the charts
// hold single-precision values, hence the tolerance.
#include "capacity/classic/fhwa_charts.h"

#include <gtest/gtest.h>

namespace velko {
namespace {

constexpr double kTol = 1e-6;

struct Case2 {
  double a, b;
  double expected;
};

struct TypedCase {
  double v;
  int pileType;
  double expected;
};

TEST(FhwaChartsTest, DeltaRatioByVolumeAndPileType) {
  const TypedCase cases[] = {
      {0.05, 1, 0.342},      // below the first column
      {0.08, 1, 0.342},      // on it
      {0.46, 1, 0.443},      // halfway-ish: 0.41 + 0.066 x 0.06 / 0.12
      {0.7854, 1, 0.58738},  // closed 12 in pipe: 0.516 + 0.077 x 0.1854 / 0.2
      {1.0, 5, 1.053},       // on a column
      {1.9, 3, 0.914},       // last column
      {2.5, 3, 0.914},       // beyond it
      {0.15, 6, 0.787},      // H-pile row: 0.747 + 0.5 x 0.08
      {1.1, 7, 0.937},       // 0.916 + 0.5 x 0.042
      {0.5, 0, 0.465},       // types outside 2..7 read type 1
      {0.5, 8, 0.465},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "V " << c.v << " type " << c.pileType);
    EXPECT_NEAR(FhwaDeltaRatio(c.v, c.pileType), c.expected, 2e-5);
  }
}

TEST(FhwaChartsTest, CorrectionFactorByDeltaRatioAndFrictionAngle) {
  const Case2 cases[] = {
      // {delta/phi, phi, C_F}
      {0.1, 30.0, 0.58},     // below the 0.2 column
      {0.3, 30.0, 0.635},    // between 0.2 and 0.4
      {1.1, 30.0, 1.015},    // halfway between the 1.0 and 1.2 columns
      {1.19, 30.0, 1.0285},  // still between them
      {1.21, 30.0, 1.06},    // from 1.2 on: the 1.4 column
      {1.3, 30.0, 1.06},     // (no interpolation towards 1.4)
      {2.0, 30.0, 1.06},     // beyond the last column
      {0.6, 32.0, 0.795},    // halfway between the 30 and 34 rows
      {0.5, 28.0, 0.775},    // between rows and columns
      {0.6, 10.0, 0.95},     // below the first row
      {0.6, 50.0, 0.62},     // beyond the last row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.a << " phi " << c.b);
    EXPECT_NEAR(FhwaCorrectionCF(c.a, c.b), c.expected, kTol);
  }
}

struct KdeltaCase {
  double (*chart)(double, double);
  double omega, v, expected;
};

TEST(FhwaChartsTest, KdeltaByTaperAngleAndVolume) {
  const KdeltaCase cases[] = {
      {FhwaKdelta25, 0.0, 0.05, 0.7},      // below the 0.1 column
      {FhwaKdelta25, 0.0, 1.0, 0.85},      // on a column
      {FhwaKdelta25, 0.0, 5.5, 0.925},     // halfway between 1 and 10
      {FhwaKdelta25, 0.0, 20.0, 1.0},      // beyond the 10 column
      {FhwaKdelta25, 0.05, 0.1, 0.7195},   // halfway between two rows
      {FhwaKdelta25, -1.0, 1.0, 0.85},     // below the first row
      {FhwaKdelta25, 1.5, 1.0, 2.917},     // beyond the last row
      {FhwaKdelta30, 0.0, 0.55, 1.0},      // halfway between 0.85 and 1.15
      {FhwaKdelta30, 0.7, 1.0, 3.9325},    // halfway between 3.444 and 4.421
      {FhwaKdelta30, 2.5, 3.0, 6.494},     // beyond the last row
      {FhwaKdelta35, 0.25, 1.0, 2.98},     // on a row and a column
      {FhwaKdelta35, 0.225, 10.0, 3.545},  // halfway between 3.37 and 3.72
      {FhwaKdelta35, 3.0, 0.1, 10.34},     // beyond the last row
      {FhwaKdelta40, 0.0, 10.0, 4.3},      // first row, last column
      {FhwaKdelta40, 0.125, 1.0, 7.176},   // halfway between 6.352 and 8
      {FhwaKdelta40, 0.05, 0.55, 4.043},   // (2.35 + 5.736) / 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "omega " << c.omega << " V " << c.v << " expected " << c.expected);
    EXPECT_NEAR(c.chart(c.omega, c.v), c.expected, kTol);
  }
}

struct AdhesionCase {
  double (*chart)(double, double, int);
  double su, j;
  int units;
  double expected;
};

TEST(FhwaChartsTest, AdhesionFactorCasesOneToThree) {
  const AdhesionCase cases[] = {
      {FhwaAdhesionCase1, 1.0, 5.0, 1, 1.0},        // below the J = 10 row
      {FhwaAdhesionCase1, 3.0, 20.0, 1, 0.75},      // on the J = 20 row
      {FhwaAdhesionCase1, 2.25, 15.0, 1, 0.95625},  // between rows 10 and 20 and columns 2 and 2.5
      {FhwaAdhesionCase1, 1.0, 30.0, 1, 0.95},      // between rows 20 and 40
      {FhwaAdhesionCase1, 5.0, 50.0, 1, 0.4},       // beyond both ends
      {FhwaAdhesionCase1, -1.0, 50.0, 1, 1.0},      // below the first column
      {FhwaAdhesionCase2, 0.25, 10.0, 1, 0.6095},   // halfway between 0.7 and 0.519
      {FhwaAdhesionCase2, 1.0, 15.0, 1, 0.572},     // halfway between 0.398 and 0.746
      {FhwaAdhesionCase2, 4.5, 25.0, 1, 0.54},      // beyond the J = 20 row
      {FhwaAdhesionCase2, 47.88, 20.0, 2, 0.746},   // 47.88 kPa = 1 ksf
      {FhwaAdhesionCase3, 1.25, 25.0, 1, 0.938},    // 0.876 + 0.5 x (1.0 - 0.876)
      {FhwaAdhesionCase3, 3.0, 5.0, 1, 0.303},      // below the J = 10 row
      {FhwaAdhesionCase3, 10.0, 100.0, 1, 0.299},   // beyond both ends
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "su " << c.su << " J " << c.j << " expected " << c.expected);
    EXPECT_NEAR(c.chart(c.su, c.j, c.units), c.expected, kTol);
  }
}

TEST(FhwaChartsTest, AdhesionCaseFourReturnsAdhesionOverStrength) {
  const AdhesionCase cases[] = {
      {FhwaAdhesionCase4Light, 0.2, 5.0, 1, 1.15},  // c_a 0.23 below the chart, at any J
      {FhwaAdhesionCase4Light, 0.2, 25.0, 1, 1.15},
      {FhwaAdhesionCase4Light, 0.2, 40.0, 1, 1.15},
      {FhwaAdhesionCase4Light, 1.0, 10.0, 1, 0.8},
      {FhwaAdhesionCase4Light, 1.0, 40.0, 1, 0.95},
      {FhwaAdhesionCase4Light, 1.0, 25.0, 1, 0.875},   // J/30 - 1/3 = 0.5
      {FhwaAdhesionCase4Light, 1.25, 10.0, 1, 0.744},  // c_a 0.93
      {FhwaAdhesionCase4Light, 4.0, 50.0, 1, 0.315},   // c_a 1.26 beyond the chart
      {FhwaAdhesionCase4Light, 47.88, 10.0, 2, 0.8},   // 1 ksf in kPa
      {FhwaAdhesionCase4Light, 0.0, 10.0, 1, 1.0},     // no strength: alpha 1
      {FhwaAdhesionCase4Light, -1.0, 10.0, 1, 1.0},
      {FhwaAdhesionCase4Heavy, 0.2, 5.0, 1, 1.3},
      {FhwaAdhesionCase4Heavy, 0.2, 40.0, 1, 1.15},
      {FhwaAdhesionCase4Heavy, 1.0, 25.0, 1, 1.025},
      {FhwaAdhesionCase4Heavy, 3.465, 40.0, 1, 1.36 / 3.465},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "su " << c.su << " J " << c.j << " expected " << c.expected);
    EXPECT_NEAR(c.chart(c.su, c.j, c.units), c.expected, kTol);
  }
}

TEST(FhwaChartsTest, BearingFactorTipCoefficientAndTipLimit) {
  // {phi, unused, N'q}
  const Case2 nq[] = {
      {10.0, 0, 4.8},    // below the first point
      {15.0, 0, 4.8},    // on it
      {26.25, 0, 18.0},  // halfway between 15 and 21
      {35.0, 0, 64.0},   // on a point
      {45.0, 0, 475.0},  // the last point
      {50.0, 0, 475.0},  // beyond it
  };
  for (const auto& c : nq) EXPECT_NEAR(FhwaBearingNq(c.a), c.expected, kTol) << "phi " << c.a;

  const Case2 tip[] = {
      {35.0, 30.0, 0.67},    // on a row and a column
      {35.0, 10.0, 0.68},    // R below 20
      {35.0, 60.0, 0.66},    // R beyond 45
      {26.25, 25.0, 0.446},  // between rows and columns
      {18.0, 37.5, 0.2165},  // below the first row
      {50.0, 20.0, 0.8},     // beyond the last row
      {32.0, 40.0, 0.5696},  // (0.5 and 0.587 at R 40) read at phi 32
  };
  for (const auto& c : tip) EXPECT_NEAR(FhwaTipCoefficient(c.a, c.b), c.expected, kTol) << c.a << " " << c.b;

  const Case2 limit[] = {{25.0, 0, 6.66},   {30.0, 0, 6.66},   {35.0, 0, 53.8},
                         {36.875, 0, 99.4}, {43.75, 0, 368.8}, {50.0, 0, 368.8}};
  for (const auto& c : limit) EXPECT_NEAR(FhwaTipLimit(c.a), c.expected, 1e-4) << "phi " << c.a;
}

}  // namespace
}  // namespace velko
