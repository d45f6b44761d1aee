/*
 * Follows the claim of a guild boss reward from the call to the back end's answer. The fixture
 * stores an unclaimed reward and prepares the answer; a test starts the claim, runs the services
 * until the callback fires, then compares what the callback got with what the player's data still
 * holds. Checks made before that run see the claim while it is still in flight.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "engine/device/DeviceClock.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "messages/responses/GuildResponses.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "support/logic/OneMemberGuild.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

/// A member of a guild with a guild boss, holding the reward of the set "s1", over loopback.
class GuildBossReward : public testing::Test {
protected:
    GuildBossReward() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        testProgression.Make();
        JoinOneMemberGuild(testProgression, "g1");

        RewardConfigDto twentyGold;
        twentyGold.items["gold"] = LootItemDto{.min = 20};
        Guild().guildBoss.unclaimedBossReward = GuildRewardDto{.setId = "s1", .reward = twentyGold};
        testProgression.services.backEnd.SetResponseData(
            "CLAIM_GUILD_BOSS_REWARD_3", R"({"rewardResult":{"otherItems":[{"itemId":"gold","amount":20}]}})");
    }

    GuildProgressionData& Guild() { return testProgression.Player().guild; }
    GuildBossProgression& Boss() { return *testProgression.progression->guildBossProgression; }

    // A refused claim and one not yet answered both have ok false; called tells them apart.
    struct Answer {
        bool called = false;
        bool ok = false;
        std::shared_ptr<RewardResult> result;
    };

    // The callback keeps a reference, so the Answer must outlive the claim.
    GuildBossProgression::OnClaimGuildBossReward Into(Answer& answer) {
        return [&answer](bool ok, const std::shared_ptr<RewardResult>& result) {
            answer = {.called = true, .ok = ok, .result = result};
        };
    }

    TestProgression testProgression;
};

TEST_F(GuildBossReward, AClaimGoesOutOnceAndItsRewardReplacesTheUnclaimedOne) {
    Answer answer;
    ASSERT_TRUE(Boss().ClaimBossReward(Into(answer)));
    Answer second;
    EXPECT_FALSE(Boss().ClaimBossReward(Into(second))) << "one claim at a time";
    ASSERT_EQ(testProgression.SentTypes(), std::vector<std::string>{"CLAIM_GUILD_BOSS_REWARD_3"});
    // Both sides are parsed, so the spacing of the sent text does not matter.
    EXPECT_EQ(JsonValue::Parse(testProgression.Sent().at(0)->eventData.text), JsonValue::Parse(R"({"setId":"s1"})"));

    ASSERT_TRUE(testProgression.services.Run([&] { return answer.called; }));
    EXPECT_TRUE(answer.ok);
    ASSERT_NE(answer.result, nullptr);
    EXPECT_EQ(answer.result->everything.CountItem("gold"), 20);
    EXPECT_FALSE(Guild().guildBoss.unclaimedBossReward.has_value());
    // A claim turned down at the call never reaches its callback, even after the first one is
    // answered.
    EXPECT_FALSE(second.called);
    EXPECT_FALSE(Boss().IsClaimingBossReward());

    // Nothing is left to claim: refused at once, and the guild is asked for again.
    EXPECT_FALSE(Boss().ClaimBossReward(Into(second)));
    // The answered claim has left the list, so an empty list shows that no second claim went out.
    EXPECT_TRUE(testProgression.SentTypes().empty());
}

TEST_F(GuildBossReward, AClaimThatTheServerRefusesKeepsTheRewardToClaimAgain) {
    // This overrides the successful answer that the constructor prepared.
    testProgression.services.backEnd.SetFailure("CLAIM_GUILD_BOSS_REWARD_3", "NOT_ALLOWED");
    Answer answer;
    ASSERT_TRUE(Boss().ClaimBossReward(Into(answer)));

    ASSERT_TRUE(testProgression.services.Run([&] { return answer.called; }));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.result, nullptr);
    ASSERT_TRUE(Guild().guildBoss.unclaimedBossReward.has_value());
    EXPECT_EQ(Guild().guildBoss.unclaimedBossReward->setId, "s1");
    // The claim in progress must end on a refusal too, or the kept reward could not be claimed
    // again.
    EXPECT_FALSE(Boss().IsClaimingBossReward());
}

}  // namespace
}  // namespace grix
