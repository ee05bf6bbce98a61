#include "report/output_unit.h"

#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
}  // namespace velko
