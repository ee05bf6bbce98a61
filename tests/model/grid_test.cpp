#include "model/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace velko {
namespace {

// Grid columns interpolated from the soil table, by SOIL column.
struct Column {
  const char* name;
  SegArr AnalysisModel::*grid;
  int soil;
};
const Column kColumns[] = {
    {"KLAT", &AnalysisModel::KLAT, kLKLAT},    {"GAMMA", &AnalysisModel::GAMMA, kLGAMMA},
    {"PHI", &AnalysisModel::PHI, kLPHI},       {"NQ", &AnalysisModel::NQ, kLNQ},
    {"FMAX", &AnalysisModel::FMAX, kLFMAX},    {"QMAX", &AnalysisModel::QMAX, kLQMAX},
    {"SU", &AnalysisModel::SU, kLSU},          {"SU2", &AnalysisModel::SU2, kLSUR},
    {"NYSR", &AnalysisModel::NYSR, kLNYSR},    {"PI", &AnalysisModel::PI, kLPI},
    {"QCL", &AnalysisModel::QCL, kLQC},        {"UFRIC", &AnalysisModel::UFRIC, kLUFRIC},
    {"UBEAR", &AnalysisModel::UBEAR, kLUBEAR}, {"LRFDF", &AnalysisModel::LRFDF, kLLRFDF},
    {"LRFDB", &AnalysisModel::LRFDB, kLLRFDB}, {"ZC", &AnalysisModel::ZC, kLZC},
    {"ZCCASE", &AnalysisModel::ZCCASE, kLZC},  {"ZPEAK", &AnalysisModel::ZPEAK, kLZPEAK},
    {"FPEAK", &AnalysisModel::FPEAK, kLFPEAK}, {"SENS", &AnalysisModel::SENS, kLSENS},
};

// SI model (no unit factors on the grid) with soil rows at the given depths;
// row j holds j x (column number) in every column and soil type j.
std::unique_ptr<AnalysisModel> Profile(const std::vector<double>& depths, double soilDepth, double dz) {
  auto m = std::make_unique<AnalysisModel>();
  m->UNITS = 2;
  m->TENSIONFACTOR = 1.0;
  m->NLAYER = static_cast<int>(depths.size());
  for (int j = 1; j <= m->NLAYER; ++j) {
    for (int c = 0; c < kSoilColumns; ++c) m->SOIL(j, c) = j * c;
    m->LDEPTH(j) = depths[static_cast<std::size_t>(j - 1)];
    m->LTYPE(j) = j;
  }
  m->SOILDEPTH = soilDepth;
  m->DZ = dz;
  m->DZV = dz;
  return m;
}

// Expects every interpolated column of segment i to equal row `upper`'s value
// plus the fraction f of the step to the next row's value.
void ExpectInterpolated(const AnalysisModel& m, int i, double upper, double f) {
  for (const Column& c : kColumns) {
    const double expected = (upper + f) * c.soil;
    EXPECT_NEAR((m.*c.grid)(i), expected, 1e-9) << c.name << " of segment " << i;
  }
}

TEST(BuildGrid, SegmentDepthsFollowTheVerticalStep) {
  auto m = Profile({0.0, 20.0}, 10.0, 2.0);
  m->DZV = 2.0 * std::cos(0.3);  // battered pile
  BuildGrid(*m);
  ASSERT_EQ(m->NSUB, 5);
  EXPECT_EQ(m->ZG(1), 0.0);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_NEAR(m->ZTOP(i), (i - 1) * m->DZV, 1e-12);
    EXPECT_NEAR(m->ZBOT(i), i * m->DZV, 1e-12);
    EXPECT_NEAR(m->SEGTHK(i), m->DZV, 1e-12);
    EXPECT_EQ(m->ZG(i + 1), m->ZBOT(i));
  }
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(m->GRIDZ(i), m->ZG(i));
}

// Rows at 0 and 10 m, segments of 2 m: segment 3 (4 to 6 m) has its mid-depth
// halfway between the rows; segment 1 a tenth of the way.
TEST(BuildGrid, InterpolatesAtTheMidDepthAndTakesTheUpperRowsType) {
  auto m = Profile({0.0, 10.0}, 10.0, 2.0);
  BuildGrid(*m);
  ASSERT_EQ(m->NSUB, 5);
  ExpectInterpolated(*m, 3, 1.0, 0.5);
  ExpectInterpolated(*m, 1, 1.0, 0.1);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(m->STYPE(i), 1.0);
}

// Rows 2 and 3 at one depth mark a change of layer: segments above it use
// rows 1-2, segments below it rows 3-4, with the type of row 3.
TEST(BuildGrid, RowsAtOneDepthChangeTheLayer) {
  auto m = Profile({0.0, 10.0, 10.0, 20.0}, 20.0, 1.0);
  BuildGrid(*m);
  ExpectInterpolated(*m, 10, 1.0, 0.95);
  ExpectInterpolated(*m, 11, 3.0, 0.05);
  EXPECT_EQ(m->STYPE(10), 1.0);
  EXPECT_EQ(m->STYPE(11), 3.0);
  EXPECT_EQ(m->STYPE(20), 3.0);
}

TEST(BuildGrid, ZeroLateralCoefficientBecomesDefault) {
  auto m = Profile({0.0, 10.0}, 10.0, 1.0);
  m->SOIL(1, kLKLAT) = 0.0;
  m->SOIL(2, kLKLAT) = 0.0;
  BuildGrid(*m);
  for (int i = 1; i <= m->NSUB; ++i) EXPECT_EQ(m->KLAT(i), 0.8);
}

// The soil table holds English user values in psf; the grid holds ksf times
// the tension factor. SI values are taken as they are.
TEST(BuildGrid, EnglishUserUnitValuesAreScaled) {
  struct Case {
    int units;
    double ufric, ubear;
  };
  const Case cases[] = {{1, 0.7, 1.4}, {2, 1000.0, 2000.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    auto m = Profile({0.0, 10.0}, 10.0, 1.0);
    m->UNITS = c.units;
    m->TENSIONFACTOR = 0.7;
    for (int j = 1; j <= 2; ++j) {
      m->SOIL(j, kLUFRIC) = 1000.0;
      m->SOIL(j, kLUBEAR) = 2000.0;
    }
    BuildGrid(*m);
    EXPECT_NEAR(m->UFRIC(4), c.ufric, 1e-12);
    EXPECT_NEAR(m->UBEAR(4), c.ubear, 1e-12);
  }
}

// Segments below the deepest row, or whose mid-depth lies below it, hold the
// deepest row's values instead of searching past the table.
TEST(BuildGrid, HoldsTheDeepestRowBelowIt) {
  {
    auto m = Profile({0.0, 10.0}, 14.0, 1.0);
    BuildGrid(*m);
    ASSERT_EQ(m->NSUB, 14);
    ExpectInterpolated(*m, 10, 1.0, 0.95);
    for (int i = 11; i <= 14; ++i) {
      ExpectInterpolated(*m, i, 2.0, 0.0);
      EXPECT_EQ(m->STYPE(i), 2.0);
    }
  }
  {
    // Segment 11 (10 to 11 m) starts above the row at 10.4 m.
    auto m = Profile({0.0, 10.4}, 12.0, 1.0);
    BuildGrid(*m);
    ExpectInterpolated(*m, 11, 2.0, 0.0);
    EXPECT_EQ(m->STYPE(11), 1.0);
  }
  {
    auto m = Profile({0.0}, 3.0, 1.0);
    BuildGrid(*m);
    for (int i = 1; i <= 3; ++i) ExpectInterpolated(*m, i, 1.0, 0.0);
  }
}

// First two rows at one depth below the surface: the first segment takes the
// lower row instead of dividing by a zero depth interval.
TEST(BuildGrid, FirstRowsAtOneDepthGiveNoDivisionByZero) {
  auto m = Profile({5.0, 5.0, 15.0}, 10.0, 1.0);
  BuildGrid(*m);
  for (const Column& c : kColumns) EXPECT_EQ(((*m).*c.grid)(1), 2.0 * c.soil) << c.name;
  ExpectInterpolated(*m, 6, 2.0, 0.05);
}

}  // namespace
}  // namespace velko
