// The method table: every method once, in the run's order, each with the
// parts the run calls and the numbers that the input and the tables use.
#include <gtest/gtest.h>

#include <set>

#include "capacity/method_description.h"
#include "model/analysis_model.h"

namespace velko {
namespace {

TEST(MethodTable, HoldsEveryMethodOnceInRunOrderWithItsRoutineAndColumns) {
  const auto table = MethodTable();
  ASSERT_EQ(table.size(), static_cast<std::size_t>(kMethods));
  const MethodId order[] = {MethodId::General, MethodId::Fhwa, MethodId::Usace,   MethodId::Lambda,
                            MethodId::Api,     MethodId::Ngi,  MethodId::Icp,     MethodId::Fugro,
                            MethodId::Uwa,     MethodId::Ucpt, MethodId::AlmHamre};
  std::set<int> codes;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const MethodDescription& d = *table[k];
    SCOPED_TRACE(d.name);
    EXPECT_EQ(d.id, order[k]);
    EXPECT_EQ(&Describe(d.id), &d);
    // The input code is the one the input file and LTMETHOD use for the method.
    EXPECT_EQ(d.code, InputCodeOf(d.id));
    EXPECT_EQ(MethodIdOfInputCode(Index(d.code)), d.id);
    codes.insert(Index(d.code));
    EXPECT_NE(d.sideFriction, nullptr);
    EXPECT_NE(d.endBearing, nullptr);
    EXPECT_NE(d.skinFriction, nullptr);
    EXPECT_NE(d.unitFrictionAtTip, nullptr);
    EXPECT_FALSE(d.title.empty());
    // The echo names every method by its own line.
    EXPECT_TRUE(d.echoLine.starts_with("(10X,'- ")) << d.echoLine;
  }
  EXPECT_EQ(codes.size(), static_cast<std::size_t>(kMethods));
  // The General method is the one whose id and input code differ.
  EXPECT_EQ(Index(Describe(MethodId::General).code), 5);
  EXPECT_EQ(MethodIdOfInputCode(9), MethodId::Uwa);
  EXPECT_FALSE(MethodIdOfInputCode(0).has_value());
  EXPECT_FALSE(MethodIdOfInputCode(12).has_value());
}

// The states of the methods that keep one lie one after the other, each at its
// alignment, and together fit the model's block.
TEST(MethodTable, MethodStatesLieApartInTheBlock) {
  std::size_t end = 0;
  for (const MethodDescription* d : MethodTable()) {
    SCOPED_TRACE(d->name);
    const std::size_t at = MethodStateOffset(d->id);
    EXPECT_EQ(at % d->state.align, 0u);
    EXPECT_GE(at, end);
    end = at + d->state.bytes;
  }
  EXPECT_EQ(end, MethodStateBytesUsed());
  EXPECT_LE(end, kMethodStateBytes);
}

}  // namespace
}  // namespace velko
