#include <gtest/gtest.h>

#include "progress/scores/HpScoreFractionCalculator.h"

namespace grix {
namespace {

TEST(HpScoreFractionCalculator, TruncatesTowardZeroAndDoesNotOverflow) {
    EXPECT_EQ(HpScoreFractionCalculator::GetScore(100, 0, 50), 0);
    EXPECT_EQ(HpScoreFractionCalculator::GetScore(100, 1000, 333), 33);
    EXPECT_EQ(HpScoreFractionCalculator::GetScore(-100, 1000, 333), -33);
    // 5000 × 3,000,000 is beyond 32 bits; the share is still half the score.
    EXPECT_EQ(HpScoreFractionCalculator::GetScore(5000, 6000000, 3000000), 2500);
}

}  // namespace
}  // namespace grix
