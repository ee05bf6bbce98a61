// The printing rule of the capacity tables and the ultimate capacity kept
// with each method's table.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "capacity/capacity_table.h"

namespace velko {
namespace {

std::vector<int> PrintedRows(int nrows, int nprint) {
  std::vector<int> rows;
  for (int j = 1; j <= nrows; ++j)
    if (IsPrintedRow(j, nrows, nprint)) rows.push_back(j);
  return rows;
}

TEST(CapacityTable, PrintingRule) {
  struct Case {
    int nrows, nprint;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {11, 5, {1, 6, 11}}, {11, 4, {1, 5, 9, 11}}, {4, 1, {1, 2, 3, 4}}, {1, 5, {1}}, {3, 10, {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nrows << " rows, NPRINT " << c.nprint);
    EXPECT_EQ(PrintedRows(c.nrows, c.nprint), c.rows);
    EXPECT_EQ(CountPrintedRows(c.nrows, c.nprint), static_cast<int>(c.rows.size()));
  }
}

// The end bearing is multiplied by the LRFDB of the segment that starts at the
// row's tip (the last segment for the row at the grid bottom), the factored
// value replaces the unfactored one, and the unfactored one is kept for the
// load-transfer stage.
TEST(CapacityTable, FinishMethodFactorsTheEndBearing) {
  auto m = std::make_unique<AnalysisModel>();
  m->NSUB = 2;
  m->NROWS = 3;
  m->LRFDB(1) = 0.5;
  m->LRFDB(2) = 0.8;
  for (int j = 1; j <= 3; ++j) {
    m->TIPSEL(j) = 10.0 * j;
    m->SKIN(j) = 1.0 * j;
    m->FROWCAP(j) = 0.1 * j;
    m->CUMFRIC(MethodId::Api)(j) = 2.0 * j;
    m->PLUGLEN(j) = 0.5 * j;
  }
  FinishMethod(*m, MethodId::Api);
  const CapacityTable& t = m->TABLE(MethodId::Api);
  EXPECT_DOUBLE_EQ(t.ENDB(1), 5.0);
  EXPECT_DOUBLE_EQ(t.ENDB(2), 16.0);
  EXPECT_DOUBLE_EQ(t.ENDB(3), 24.0);  // row 3 lies at the grid bottom: last segment
  EXPECT_DOUBLE_EQ(t.ENDBRAW(3), 30.0);
  EXPECT_DOUBLE_EQ(m->TIPSEL(3), 24.0);
  EXPECT_DOUBLE_EQ(t.ULT(2), 18.0);
  EXPECT_DOUBLE_EQ(t.CUMFRIC(3), 6.0);
  EXPECT_DOUBLE_EQ(t.FRICTIP(2), 0.2);
  EXPECT_DOUBLE_EQ(t.PLUGLEN(3), 1.5);
  EXPECT_TRUE(t.computed);
}

}  // namespace
}  // namespace velko
