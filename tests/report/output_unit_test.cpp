#include "report/output_unit.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "core/internal_error.h"

#include "core/internal_error.h"

namespace velko {
namespace {

TEST(OutputUnit, OpenUnitWritesEachRecordOnce) {
  std::ostringstream os;
  OutputUnit unit(&os);
  ASSERT_TRUE(unit.IsOpen());
  unit.Write("(2X,I3,F6.2)", {7, 1.5});
  unit.Write("(/)");
  unit.WriteList({4, 2});
  unit.WriteRaw("raw");
  EXPECT_EQ(os.str(), "    7  1.50\n\n\n           4           2\nraw");
}

TEST(OutputUnit, UnitThatIsNotOpenWritesNothing) {
  OutputUnit never;
  EXPECT_FALSE(never.IsOpen());
  never.Write("('A')");
  never.WriteList({1});
  never.WriteRaw("x");

  std::ostringstream os;
  OutputUnit unit(&os);
  unit.Write("('A')");
  unit.Detach();
  EXPECT_FALSE(unit.IsOpen());
  unit.Write("('B')");
  unit.WriteList({1});
  unit.WriteRaw("x");
  unit.Attach(&os);
  unit.Write("('C')");
  EXPECT_EQ(os.str(), "A\nC\n");
}

// Parsed layouts are kept per unit by their text: a layout built at run time
// in the same buffer with a different text must not reuse the earlier parse.
TEST(OutputUnit, LayoutsBuiltAtRunTimeAreParsedByTheirText) {
  std::ostringstream os;
  OutputUnit unit(&os);
  char layout[] = "(F9.2)";
  unit.Write(layout, {1.5});
  layout[1] = 'E';  // same pointer and length, other text: "(E9.2)"
  unit.Write(layout, {1.5});
  const std::string again = std::string("(F9") + ".2)";
  unit.Write(again, {2.25});
  OutputUnit copy = unit;  // a copied unit parses afresh
  copy.Write(layout, {-1.5});
  EXPECT_EQ(os.str(), "     1.50\n 0.15E+01\n     2.25\n-0.15E+01\n");
  // A malformed layout is refused every time, not stored as parsed.
  EXPECT_THROW(unit.Write("(F6.2"), InternalError);
  EXPECT_THROW(unit.Write("(F6.2", {1.0}), InternalError);
}

TEST(OutputUnit, NaNAndInfinitiesAreRefusedBeforeAnythingIsWritten) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::ostringstream os;
  OutputUnit unit(&os);
  for (double bad : {kNaN, kInf, -kInf}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(unit.Write("(F8.2,E12.4)", {1.0, bad}), InternalError);
    EXPECT_THROW(unit.WriteList({2, bad}), InternalError);
  }
  EXPECT_EQ(os.str(), "");
  try {
    unit.Write("(3X,F8.2)", {kNaN});
    ADD_FAILURE() << "a NaN was written";
  } catch (const InternalError& e) {
    EXPECT_STREQ(e.what(), "a result that is not a finite number (nan) was to be written with the layout (3X,F8.2)");
  }
  // The largest finite values still go through, as asterisks when too wide.
  unit.Write("(F8.2)", {std::numeric_limits<double>::max()});
  EXPECT_EQ(os.str(), "********\n");
}

}  // namespace
}  // namespace velko
