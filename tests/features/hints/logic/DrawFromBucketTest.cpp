/*
 * Tests two pieces of the hint logic: a bucket that deals every number once before it repeats any,
 * and the choice of a hint for a player with nothing better to do. Draws are compared after
 * sorting, so their order inside a round is left free.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "battle/modes/GameEndData.h"
#include "engine/device/DeviceClock.h"
#include "features/hints/logic/EgpProgression.h"
#include "support/logic/TestProgression.h"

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
    // The bucket is empty after three full rounds. This draw first refills it to 7 and then takes
    // one, which leaves 6.
    bucket.Draw();
    EXPECT_EQ(bucket.Remaining(), 6) << "an empty bucket refills before it draws";
}

TEST(EgpProgression, WithNothingElseToDoEveryHintIsToChangeTheLineup) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression testProgression;
    EgpProgression& hints = *testProgression.Make().egpProgression;
    const GameEndData gameEndData;
    EXPECT_FALSE(hints.ShowEgp(gameEndData));
    for (int i = 0; i < 10; ++i) {
        // Starts from a different hint, so that the comparison below can only hold if GetHint has
        // written its answer.
        EgpProgression::Hint hint = EgpProgression::Hint::Pvp;
        EXPECT_TRUE(hints.GetHint(gameEndData, hint));
        EXPECT_EQ(hint, EgpProgression::Hint::ChangeLineup) << i;
    }
}

}  // namespace
}  // namespace grix
