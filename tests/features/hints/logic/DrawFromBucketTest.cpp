#include <algorithm>

#include <gtest/gtest.h>

#include "features/hints/logic/EgpProgression.h"

namespace grix {
namespace {

TEST(DrawFromBucket, EachNumberComesOnceInEveryRoundOfDraws) {
    DrawFromBucket bucket(7);
    for (int round = 0; round < 3; ++round) {
        std::vector<int> drawn;
        for (int i = 0; i < 7; ++i) {
            drawn.push_back(bucket.Draw());
        }
        std::ranges::sort(drawn);
        EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << round;
        EXPECT_EQ(bucket.Remaining(), 0);
    }
    bucket.Draw();
    EXPECT_EQ(bucket.Remaining(), 6) << "an empty bucket refills before it draws";
}

}  // namespace
}  // namespace grix
