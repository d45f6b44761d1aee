#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/battlepass/logic/BattlePassProgression.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

TEST(BattlePassProgressionTest, AnUnknownSeasonIsNeitherSweptNorClaimed) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression testProgression;
    BattlePassProgression& battlePass = *testProgression.Make().battlePassProgression;

    bool called = false;
    battlePass.ClaimAllQuestsAndRewards("pass_gone",
                                        [&](const std::optional<BattlePassProgression::RewardResults>& results) {
                                            called = true;
                                            EXPECT_FALSE(results.has_value());
                                        });
    EXPECT_TRUE(called);

    battlePass.ClaimEvent("pass_gone");
    EXPECT_TRUE(testProgression.SentTypes().empty());
}

}  // namespace
}  // namespace grix
