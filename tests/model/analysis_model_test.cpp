#include "model/analysis_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace velko {
namespace {

// A new model must hold the very bytes of a value-initialised one: every
// member a run reads before writing starts from its initial value, and a
// member given a non-zero initial value later cannot be missed.
TEST(AnalysisModelTest, NewModelEqualsValueInitialisedModel) {
  const auto reference = std::make_unique<AnalysisModel>();
  const AnalysisModelPtr made = NewAnalysisModel();
  EXPECT_EQ(std::memcmp(static_cast<const void*>(made.get()), static_cast<const void*>(reference.get()),
                        sizeof(AnalysisModel)),
            0);
  EXPECT_EQ(made->TITLE.View(), std::string(255, ' '));
  EXPECT_TRUE(made->SETTLEMENT.stiffnessPositive);
  EXPECT_TRUE(made->SETTLEMENT.distribution(kMaxTipMoves).converged);
  EXPECT_EQ(made->SOIL(kMaxLayers, kLSENS), 0.0);
}

}  // namespace
}  // namespace velko
