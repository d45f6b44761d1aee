/*
 * Follows a treasure cave from scoring through claiming sets to simulating them. CompleteEncounter
 * turns score items into points and counts wins, a set with all its encounters won can be claimed,
 * and the highest claimed tier and set then decide which set may be simulated. The fixture keeps
 * the config as a member and binds a cave to it, so tests can alter the config and see the cave
 * answer differently. Several tests write the tier, set and encounter directly to reach a late
 * state without playing up to it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/loot/LootResult.h"
#include "content/modes/TreasureCavesConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kNow(2026, 8, 1, 12, 0, 0);

// The encounter power is fixed at 1000, which the simulation results below depend on.
TreasureCavesSetConfig MakeSet(int scoreTarget, int numEncounters) {
    TreasureCavesSetConfig set;
    set.scoreTarget = scoreTarget;
    set.encounterPower = 1000;
    set.encounters.resize(static_cast<size_t>(numEncounters));
    set.canSimulate = true;
    return set;
}

/// A cave of two tiers of three sets each, whose score item is worth two points, with one attempt a day.
class TreasureCaves : public testing::Test {
protected:
    // The config is complete before Bind, which creates the state of the cave from it: no test
    // adds one by hand.
    TreasureCaves() {
        engine::DeviceClock::Set(kNow);
        gem = &test.AddItem("sun_gem");
        config.treasureCaveProgressId = "cave";
        config.rarity = Rarity::Rare;
        config.scoreItemIds = {"sun_gem"};
        config.scoreItems = {gem};
        config.lootToScoreFactor = 2;
        config.tiers.resize(2);
        for (TreasureCavesTierConfig& tier : config.tiers) {
            tier.sets = {MakeSet(100, 3), MakeSet(200, 3), MakeSet(300, 3)};
        }
        // One activation uses up the cooldown, so a single ActivateCooldown call is enough to run
        // out of attempts.
        config.startEncounterCooldown.maxActivations = 1;
        test.content.treasureCaves->treasureCaves.emplace("cave", &config);
        test.Bind();
    }

    TreasureCaveProgressionData& Cave() { return *test.player.treasureCaves.GetTreasureCave("cave"); }

    // Every unit has the same power, so Lineup(4, 125) stands for 500 in all.
    static TreasureCavesSimulationData::Lineup Lineup(int numUnits, int power) {
        return TreasureCavesSimulationData::Lineup(static_cast<size_t>(numUnits), {.power = power});
    }

    TestPlayer test;
    const ItemConfig* gem = nullptr;
    TreasureCaveConfig config;
};

TEST_F(TreasureCaves, AScoreCountsTheScoreItemsAndOnlyAWinCountsAsAWin) {
    TreasureCavesProgressionData& caves = test.player.treasureCaves;
    ASSERT_EQ(caves.treasureCaves.size(), 1);
    LootResult loot;
    loot.Add({gem, 20});

    // Twenty gems at two points each make 40. The score is kept even for a loss, but the encounter
    // does not move on.
    caves.CompleteEncounter("cave", false, 40, &loot);
    EXPECT_EQ(Cave().highestScoreOnCurrentSet, 40);
    EXPECT_EQ(Cave().encounterIndex, 0);

    // The reported 99 does not match the 40 counted from the loot. The mismatch is logged and the
    // counted score stands, while the win still counts.
    TestLog::ExpectError("Failed to validate treasure caves score expected: 99 actual 40");
    caves.CompleteEncounter("cave", true, 99, &loot);
    EXPECT_EQ(Cave().highestScoreOnCurrentSet, 40);
    EXPECT_EQ(Cave().encounterIndex, 1);
    // An unknown cave id is passed over without an error.
    caves.CompleteEncounter("nowhere", true, 0, &loot);
}

TEST_F(TreasureCaves, ClaimingTheLastSetKeepsOfferingItAndCompletesTheCave) {
    TreasureCaveProgressionData& cave = Cave();
    TestLog::ExpectError("Trying to claim set that is not completed");
    cave.ClaimSet();
    EXPECT_EQ(cave.setIndex, 0);

    // All three encounters of set 0 are won. Until the claim, setIndex stays 0 while
    // GetActualSetIndex already points to the next set.
    cave.encounterIndex = 3;
    EXPECT_EQ(cave.GetActualSetIndex(), 1);
    cave.ClaimSet();
    EXPECT_EQ(cave.setIndex, 1);
    EXPECT_EQ(*cave.highestSetClaimed, 0);

    // The last set of the last tier, with all its encounters won.
    cave.tierIndex = 1;
    cave.setIndex = 2;
    cave.encounterIndex = 3;
    cave.highestScoreOnCurrentSet = 250;
    // Winning everything is not enough; the last set must also be claimed.
    EXPECT_FALSE(cave.HasCompletedAll());
    cave.ClaimSet();
    // There is no set to move on to, so the tier and set stay and the encounter and score start
    // over, which lets the set be played again.
    EXPECT_EQ(cave.tierIndex, 1);
    EXPECT_EQ(cave.setIndex, 2);
    EXPECT_EQ(cave.encounterIndex, 0);
    EXPECT_EQ(cave.highestScoreOnCurrentSet, 0);
    EXPECT_EQ(*cave.highestTierClaimed, 1);
    EXPECT_EQ(*cave.highestSetClaimed, 2);
    EXPECT_TRUE(cave.HasCompletedAll());
    // Tier times ten plus set: 1 * 10 + 2 = 12.
    EXPECT_EQ(cave.GetGameModeProgress(), 12);
}

TEST_F(TreasureCaves, TheClaimedPairOnlyMovesForward) {
    TreasureCaveProgressionData& cave = Cave();
    cave.UpdateHighestTierAndSet(3, 0);
    // Tier and set are compared as a pair: (1, 2) lies below (3, 0) although its set is higher, so
    // it is ignored. (3, 1) lies above and is taken.
    cave.UpdateHighestTierAndSet(1, 2);
    EXPECT_EQ(*cave.highestTierClaimed, 3);
    EXPECT_EQ(*cave.highestSetClaimed, 0);
    cave.UpdateHighestTierAndSet(3, 1);
    EXPECT_EQ(*cave.highestSetClaimed, 1);

    // A debug jump to a tier claims everything before it.
    cave.Cheat_SetTier(1);
    // The set before tier 1 is the last of tier 0, so the pair becomes (0, 2). Unlike an ordinary
    // update, the jump can move it back, here from (3, 1).
    EXPECT_EQ(*cave.highestTierClaimed, 0);
    EXPECT_EQ(*cave.highestSetClaimed, 2);
    TestLog::ExpectError("Tried to get previous set config on first tier and set");
    cave.Cheat_SetTier(0);
    EXPECT_EQ(cave.GetPreviousSetConfig(), nullptr);
    // Nothing comes before the first tier, so both claims end up unset instead of at zero.
    EXPECT_FALSE(cave.highestTierClaimed.has_value());
    // The set has three encounters, so 2 is the last valid index and 3 is refused.
    EXPECT_FALSE(cave.Cheat_SetEncounter(3));
    EXPECT_TRUE(cave.Cheat_SetEncounter(2));
}

TEST_F(TreasureCaves, TheMaximumLootIsTheScoreTargetInItems) {
    TreasureCavesSetConfig set = MakeSet(100, 1);
    config.lootToScoreFactor = 3;
    const std::shared_ptr<MaxLootConfigDto> maxLoot = TreasureCavesProgressionData::GetMaxLoot(config, set);
    ASSERT_EQ(maxLoot->groups.size(), 1);
    // 100 points at three points an item is 33.3, rounded down to 33.
    EXPECT_EQ(maxLoot->groups[0].max, 33);
    EXPECT_EQ(maxLoot->groups[0].items, std::vector<std::string>{"sun_gem"});
    // A factor of zero gives a maximum of zero instead of a division by zero.
    config.lootToScoreFactor = 0;
    EXPECT_EQ(TreasureCavesProgressionData::GetMaxLoot(config, set)->groups[0].max, 0);
}

TEST_F(TreasureCaves, OnlyFullLineupsCountTowardTheSimulatedScore) {
    const TreasureCavesSetConfig set = MakeSet(90, 1);
    // Three lineups of four units bring 4 * 125 = 500 each, 1500 together. The fourth has three
    // units and adds nothing, however strong they are.
    const TreasureCavesSimulationData full({Lineup(4, 125), Lineup(4, 125), Lineup(4, 125), Lineup(3, 9000)}, set,
                                           {gem, gem});
    EXPECT_EQ(full.sumLineupsPower, 1500);
    // 1500 is half of 3000, three times the encounter power, so the score is half the target of
    // 90.
    EXPECT_EQ(full.GetSimulationScore(), 45);
    ASSERT_EQ(full.GetLoot().size(), 2);
    // The 45 points are split over the two items, 22 each with the remainder dropped.
    EXPECT_EQ(full.GetLoot()[0].amount, 22);
    EXPECT_TRUE(full.NeedMorePower());
    EXPECT_EQ(full.GetLineupsUnits().size(), 3);
    // Index 3 is the short lineup and index 7 does not exist; both answer zero.
    EXPECT_EQ(full.GetLineupPower(3), 0);
    EXPECT_EQ(full.GetLineupPower(7), 0);

    const TreasureCavesSimulationData strong({Lineup(4, 2000), Lineup(4, 2000)}, set, {gem});
    // 16000 is far more than needed, and the score stops at the target.
    EXPECT_EQ(strong.GetSimulationScore(), 90);
    EXPECT_FALSE(strong.NeedMorePower());

    const TreasureCavesSimulationData threeColours({Lineup(3, 5000)}, set, {gem});
    EXPECT_EQ(threeColours.sumLineupsPower, 0);
    EXPECT_EQ(threeColours.GetSimulationScore(), 0);
}

TEST_F(TreasureCaves, ASimulationNeedsAClaimedSetAndAnAttemptOrAPass) {
    TreasureCaveProgressionData& cave = Cave();
    std::vector<std::string> refusals;
    // Collects each refusal as code and message, so the tests can check both the reason and that a
    // permitted attempt reports nothing.
    const auto refuse = [&](const MaybeError& error, const std::shared_ptr<RewardResult>&) {
        refusals.push_back(error->ErrorCode() + " " + error->Message());
    };
    // Nothing has been claimed yet, so there is no set to simulate.
    EXPECT_FALSE(cave.CanDoSimulationAttempt(nullptr, refuse, false));
    EXPECT_EQ(refusals.back(), "NOT_ALLOWED Failed to get simulation data");

    cave.UpdateHighestTierAndSet(0, 1);
    ASSERT_NE(cave.GetSimulationSet(), nullptr);
    // The simulated set is the highest claimed one, set 1, not the set 0 where the player stands.
    EXPECT_EQ(cave.GetSimulationSet()->scoreTarget, 200);
    EXPECT_TRUE(cave.CanDoSimulationAttempt(nullptr, refuse, false));
    // Still the one refusal from before: a permitted attempt does not call back.
    EXPECT_EQ(refusals.size(), 1);

    // Spends the only attempt of the day, so from here a simulation needs a play pass.
    cave.ActivateCooldown(kNow);
    EXPECT_TRUE(cave.CanSimulateWithPlayPasses(kNow));
    EXPECT_FALSE(cave.CanSimulateWithoutPlayPasses(kNow));
    EXPECT_FALSE(cave.CanDoSimulationAttempt(nullptr, refuse, false));
    EXPECT_EQ(refusals.back(), "NOT_ALLOWED Can't simulate without attempts");

    // The flag is taken from the current set 0, although the set to simulate is set 1. With it
    // off, even a pass is refused.
    config.tiers[0].sets[0].canSimulate = false;
    const Product pass;
    EXPECT_FALSE(cave.CanDoSimulationAttempt(&pass, refuse, false));
    EXPECT_EQ(refusals.back(), "NOT_ALLOWED Can't simulatecave");
    // The last argument set to true lets the attempt through in spite of the flag.
    EXPECT_TRUE(cave.CanDoSimulationAttempt(&pass, refuse, true));
}

TEST_F(TreasureCaves, ACaveWhoseContentIsGoneStaysAndIsPassedOver) {
    auto gone = std::make_shared<TreasureCaveProgressionData>();
    gone->treasureCaveProgressId = "gone";
    // Put first in the list, so the lookup by rarity has to get past an entry without a config to
    // find the cave behind it.
    test.player.treasureCaves.treasureCaves.insert(test.player.treasureCaves.treasureCaves.begin(), gone);
    test.Bind();
    EXPECT_EQ(test.player.treasureCaves.GetTreasureCave("gone"), gone);
    EXPECT_EQ(test.player.treasureCaves.GetTreasureCave(Rarity::Rare)->treasureCaveProgressId, "cave");
    // Without a config each of these questions is answered with no.
    EXPECT_FALSE(gone->IsSetCompleted());
    EXPECT_FALSE(gone->HasCompletedAll());
    EXPECT_FALSE(gone->IsCaveUnlocked());
    test.player.treasureCaves.CompleteEncounter("gone", true, 0, nullptr);
    EXPECT_EQ(gone->encounterIndex, 0);
}

}  // namespace
}  // namespace grix
