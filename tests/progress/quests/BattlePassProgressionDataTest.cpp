/*
 * Counts what a player can still claim from the quests of a season. Three started quests, built by
 * hand, differ in their points and in whether they were claimed; the static count then goes
 * through the season's quests for the given player.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "settings/Settings.h"

namespace grix {
namespace {

TEST(BattlePassProgressionData, CountsTheRewardsOfCompletedQuests) {
    engine::DeviceClock::Set(DateTime(2026, 9, 1));
    GameConfig content;
    Settings settings;
    UserProgressionData player;
    // Keeps the test from writing a save.
    player.neverSave = true;

    // For 0 points the reward object still exists but is empty, so a quest can be unclaimed
    // without adding points.
    const auto worth = [](int points) {
        auto reward = std::make_shared<Reward>();
        if (points > 0) {
            reward->points.insert_or_assign("battle_points", points);
        }
        return reward;
    };
    auto season = std::make_shared<LiveEventProgressionData>();
    season->scorePoolId = "pass_pool";
    // Links the points named in the rewards to the score pool of the pass.
    season->scorePools.insert_or_assign("battle_points", "pass_pool");
    season->quests.emplace();
    for (const auto& [id, points, claimed] :
         {std::tuple{"done", 50, false}, std::tuple{"plain", 0, false}, std::tuple{"taken", 70, true}}) {
        QuestConfig& config = content.Add(content.quests, id);
        // With a threshold of 0 and no objectives, a quest is complete as soon as it has started.
        config.rewardTiers = {RewardTier{.threshold = 0, .reward = worth(points)}};
        auto instance = std::make_shared<QuestInstanceConfig>();
        instance->questId = id;
        instance->questStateId = id;
        instance->config = content.quests.at(id);
        instance->progress = std::make_shared<QuestProgressionData>();
        instance->progress->Start(DateTime(2026, 8, 30));
        if (claimed) {
            instance->progress->Claim(DateTime(2026, 8, 31));
        }
        season->quests->quests.insert_or_assign(id, instance);
    }
    player.InitModel(nullptr, content, settings);

    const BattlePassProgressionData::UnclaimedQuestRewards unclaimed =
        BattlePassProgressionData::GetAllUnclaimedQuestRewards(*season, player);
    // The quests done and plain are open, which gives 2 quests and 50 + 0 points. The 70 points of
    // the claimed one are left out.
    EXPECT_EQ(unclaimed.unclaimedQuests, 2);
    EXPECT_EQ(unclaimed.unclaimedBattlePoints, 50);
    EXPECT_EQ(unclaimed.unclaimedRewards.size(), 2U);

    EXPECT_EQ(player.battlePass.GetHighestRewardLevelReached(), 0);
    // No event at all is a valid argument and means that nothing is shown.
    EXPECT_FALSE(BattlePassProgressionData::ShouldShowVipUnlockSequenceForQuests(nullptr));
}

}  // namespace
}  // namespace grix
