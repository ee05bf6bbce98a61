// A capacity table stops the run before it is written when a printed value
// would not fit its column: the verdict is the printed width of the value
// after rounding, also for values settled without formatting them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "capacity/capacity_table.h"
#include "model/analysis_model.h"
#include "run/run_checks.h"

namespace velko {
namespace {

struct Case {
  RowArr CapacityTable::*column;
  double value;
  bool fits;
};

TEST(CheckTableFits, StopsExactlyWhenTheRoundedValueIsWiderThanItsColumn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Skin friction and end bearing F8.1, ultimate capacity F9.1, unit skin
  // friction at the tip F9.3.
  const Case cases[] = {
      {&CapacityTable::SKINF, 9999.99, true},     {&CapacityTable::SKINF, 10000.0, true},
      {&CapacityTable::SKINF, 999999.9, true},    {&CapacityTable::SKINF, 999999.96, false},
      {&CapacityTable::SKINF, 1e6, false},        {&CapacityTable::SKINF, -99999.9, true},
      {&CapacityTable::SKINF, -99999.96, false},  {&CapacityTable::SKINF, -0.04, true},
      {&CapacityTable::ENDB, -100000.0, false},   {&CapacityTable::ENDB, 1e300, false},
      {&CapacityTable::ULT, 9999999.9, true},     {&CapacityTable::ULT, -999999.96, false},
      {&CapacityTable::FRICTIP, 99999.999, true}, {&CapacityTable::FRICTIP, 99999.9996, false},
      {&CapacityTable::FRICTIP, -9999.999, true}, {&CapacityTable::FRICTIP, -9999.9996, false},
      {&CapacityTable::FRICTIP, 999.9999, true},  {&CapacityTable::SKINF, nan, false},
      {&CapacityTable::ULT, -inf, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto m = std::make_unique<AnalysisModel>();
    m->UNITS = 1;
    m->NROWS = 3;
    m->NPRINT = 2;
    m->DZ = 1.0;
    // Row 2 is not printed with NPRINT 2: what it holds never stops the run.
    (m->TABLE(MethodId::Api).*c.column)(2) = 1e300;
    (m->TABLE(MethodId::Api).*c.column)(3) = c.value;
    EXPECT_EQ(CheckTableFits(*m, MethodId::Api).has_value(), !c.fits);
  }
}

}  // namespace
}  // namespace velko
