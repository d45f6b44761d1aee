/*
 * Runs a bounty of five encounters in two sets through play, lock checks, a refresh and a content
 * change. The fixture builds the config and the matching saved state by hand, then binds them
 * through the test player, as a loaded save would be. Completing encounters moves the bounty
 * forward until a set is full, which stops play until the slot moves on. The other tests set the
 * tier and set directly and check the answers derived from them.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/modes/BountiesConfig.h"
#include "core/files/Json.h"
#include "engine/device/DeviceClock.h"
#include "messages/config/LockConfigDto.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kNow(2026, 8, 1, 12, 0, 0);

/// A bounty of two sets, three villains in the first and two in the second.
class Bounties : public testing::Test {
protected:
    Bounties() {
        engine::DeviceClock::Set(kNow);
        config.bountyProgressId = "rare";
        config.rarity = Rarity::Rare;
        config.tiers.resize(1);
        config.tiers[0].sets.resize(2);
        test.content.bounties->bounties.emplace("rare", &config);

        auto bounty = std::make_shared<BountyProgressionData>();
        bounty->bountyProgressId = "rare";
        bounty->rarity = Rarity::Rare;
        bounty->createdOn = kNow;
        bounty->tierSets.resize(2);
        // One set number per encounter: indexes 0 to 2 belong to set 0, and 3 and 4 to set 1.
        for (int set : {0, 0, 0, 1, 1}) {
            bounty->tierEncounters.push_back({.villainId = "villain", .setIndex = set});
        }
        test.player.bounties.bounties.push_back(bounty);
        test.player.bounties.OnLoad();
        test.Bind();
    }

    // Dereferences the lookup, so it may only be used while the rare bounty is in the list.
    BountyProgressionData& Rare() { return *test.player.bounties.GetBounty("rare", true); }

    TestPlayer test;
    BountyConfig config;
};

TEST_F(Bounties, TheLastVillainOfASetCompletesItAndEndsPlayForTheSlot) {
    BountyProgressionData& bounty = Rare();
    for (int index = 0; index < 5; ++index) {
        // The last encounters are found by where the set number changes or the list ends, at 2 and
        // 4.
        EXPECT_EQ(bounty.IsLastEncounterInSet(index), index == 2 || index == 4) << index;
    }
    EXPECT_FALSE(bounty.IsLocked(0));
    EXPECT_TRUE(bounty.IsLocked(1));
    bounty.CompleteEncounter(0);
    // Winning one encounter opens the next, so a set is played in order.
    EXPECT_FALSE(bounty.IsLocked(1));
    bounty.CompleteEncounter(1);

    int current = 0;
    int total = 0;
    bounty.GetProgressInSet(current, total);
    EXPECT_EQ(current, 2);
    EXPECT_EQ(total, 3);

    bounty.CompleteEncounter(2);
    EXPECT_TRUE(bounty.tierSets[0].completed);
    EXPECT_TRUE(bounty.IsCurrentSetCompleted());
    EXPECT_TRUE(bounty.CanClaimSetReward());
    // With the set full, every encounter is locked, including 3, the first of the next set.
    for (int index = 0; index < 5; ++index) {
        EXPECT_TRUE(bounty.IsLocked(index)) << index;
    }
    // Locked and not reached are separate answers: encounter 3 is closed for now but already
    // counts as reached.
    EXPECT_FALSE(bounty.HasNotReached(3));
    EXPECT_TRUE(bounty.GetTodaysRemainingReward().empty());

    // A state that names no such set or encounter is answered, not trusted.
    bounty.setIndex = 7;
    EXPECT_FALSE(bounty.CanClaimSetReward());
    EXPECT_FALSE(bounty.IsLastEncounterInSet(9));
}

// The bounty stands at tier 2, set 1. The tier is compared first and the set matters only within
// the same tier, so {1, 5} is open although 5 is above 1, while {2, 2} is not.
TEST_F(Bounties, LocksAskForATierAndASetWithinIt) {
    BountyProgressionData& bounty = Rare();
    bounty.tierIndex = 2;
    bounty.setIndex = 1;
    const struct {
        int tier;
        int set;
        bool unlocked;
    } cases[] = {{2, 1, true}, {2, 2, false}, {1, 5, true}, {3, 0, false}};
    for (const auto& lock : cases) {
        const BountyProgressLockDto dto{.progressId = "rare", .tier = lock.tier, .set = lock.set};
        EXPECT_EQ(test.player.bounties.IsBountyLockUnlocked(&dto), lock.unlocked) << lock.tier << " " << lock.set;
    }
    const BountyProgressLockDto other{.progressId = "epic"};
    EXPECT_FALSE(test.player.bounties.IsBountyLockUnlocked(&other));
    // Having no lock at all counts as unlocked.
    EXPECT_TRUE(test.player.bounties.IsBountyLockUnlocked(nullptr));

    bounty.tierIndex = 3;
    bounty.setIndex = 4;
    // The progress is tier times ten plus set: 3 * 10 + 4 = 34.
    EXPECT_EQ(test.player.bounties.GetGameModeProgress("rare"), 34);
    EXPECT_EQ(test.player.bounties.GetGameModeProgress("epic"), 0);
}

TEST_F(Bounties, ARefreshForgetsWhenEveryStateWasMadeAndTheFileKeepsThat) {
    BountiesProgressionData& bounties = test.player.bounties;
    bounties.SetNeedsToRefreshBounties();
    EXPECT_FALSE(Rare().createdOn.has_value());
    BountiesProgressionData loaded;
    // Default values are left out of the text, so the cleared createdOn must come back empty and
    // slotAllowsMorePlay must come back true.
    ReadJson(Json::SerializeIgnoreDefaults(bounties), loaded);
    ASSERT_EQ(loaded.bounties.size(), 1);
    EXPECT_FALSE(loaded.bounties[0]->createdOn.has_value());
    EXPECT_EQ(loaded.bounties[0]->tierEncounters.size(), 5);
    EXPECT_TRUE(loaded.bounties[0]->slotAllowsMorePlay);
}

TEST_F(Bounties, ABountyThatTheContentLacksIsDropped) {
    auto gone = std::make_shared<BountyProgressionData>();
    gone->bountyProgressId = "gone";
    // Placed in front of the valid bounty, so dropping it must not make the pass over the list
    // lose the entry behind it.
    test.player.bounties.bounties.insert(test.player.bounties.bounties.begin(), gone);
    TestLog::ExpectError("Failed to get bounty config: gone");
    test.Bind();
    ASSERT_EQ(test.player.bounties.bounties.size(), 1);
    EXPECT_EQ(test.player.bounties.GetAnyBounty()->bountyProgressId, "rare");
    EXPECT_EQ(test.player.bounties.GetBounty(Rarity::Rare)->bountyProgressId, "rare");
    // The lookup by id reports a miss when its second argument is true, so the error is announced
    // first.
    TestLog::ExpectError("No bounty found with bountyProgressId: gone");
    EXPECT_EQ(test.player.bounties.GetBounty("gone", true), nullptr);
}

}  // namespace
}  // namespace grix
