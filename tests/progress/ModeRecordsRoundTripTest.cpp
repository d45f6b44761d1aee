/*
 * Saves a player in the middle of a crusade, a bounty and a cave as JSON, reads it back and
 * compares both the text and the answers computed from it. The configs are built first, because
 * progress is worked out from the records together with the sizes of tiers and sets. The copy goes
 * through ReadJson, OnLoad and InitModel before it is asked anything.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kNow(2026, 10, 1, 9, 0, 0);

TEST(ModeRecords, ACrusadeBountyAndCaveInMidRunReadBackToTheSameTextAndAnswers) {
    engine::DeviceClock::Set(kNow);
    TestPlayer test;
    test.AddUnit("unit_fox", UnitElement::RED);
    test.AddUnit("unit_owl", UnitElement::YELLOW);
    CrusadeConfig crusade;
    crusade.crusadeProgressId = "crusade";
    crusade.tiers.resize(1);
    crusade.tiers[0].sets.resize(2);
    // Sets of different sizes, 3 and 2, make a count that uses the wrong set's size show up below.
    crusade.tiers[0].sets[0].encounters.resize(3);
    crusade.tiers[0].sets[1].encounters.resize(2);
    crusade.startEncounterCooldown.maxActivations = 3;
    test.content.crusades->crusades.emplace("crusade", &crusade);
    BountyConfig bounty;
    bounty.bountyProgressId = "bounty";
    bounty.tiers.resize(2);
    test.content.bounties->bounties.emplace("bounty", &bounty);
    TreasureCaveConfig cave;
    cave.treasureCaveProgressId = "cave";
    cave.tiers.resize(2);
    cave.tiers[1].sets.resize(3);
    cave.tiers[1].sets[2].encounters.resize(2);
    test.content.treasureCaves->treasureCaves.emplace("cave", &cave);

    UserProgressionData& player = test.player;
    auto bountyRecord = std::make_shared<BountyProgressionData>();
    bountyRecord->bountyProgressId = "bounty";
    bountyRecord->tierIndex = 1;
    bountyRecord->setIndex = 2;
    bountyRecord->createdOn = kNow;
    bountyRecord->tierSets.resize(1);
    bountyRecord->tierEncounters = {{.villainId = "villain", .completed = true}, {.villainId = "villain"}};
    // This record is placed in the list directly, so OnLoad is run by hand afterwards, as for the
    // copy that is read below.
    player.bounties.bounties.push_back(bountyRecord);
    player.bounties.OnLoad();
    test.Bind();

    CrusadeProgressionData& run = *player.crusades.GetCrusade("crusade", true);
    run.StartNewCrusade(42);
    // Places the run on the second encounter of the second set, both indices counting from 0.
    run.set = 1;
    run.encounter = 1;
    run.SacrificeUnit("unit_fox");
    // Fills the second slot alone, so the line-up has a gap that must survive the round trip while
    // its count stays 1.
    run.GetLineup()[1] = "unit_owl";
    run.enemies.push_back({.unitId = "rat", .posX = 1, .posY = 2, .hp = 9});
    run.sacrificer.hp = 40;
    // Uses up one of the three activations, so the remaining attempts compared below depend on the
    // saved cooldown.
    run.startEncounterCooldown->ActivateCooldown(kNow);
    TreasureCaveProgressionData& caveRecord = *player.treasureCaves.GetTreasureCave("cave");
    caveRecord.tierIndex = 1;
    caveRecord.setIndex = 2;
    caveRecord.encounterIndex = 1;
    caveRecord.highestScoreOnCurrentSet = 70;
    caveRecord.UpdateHighestTierAndSet(1, 1);

    // Fields at their defaults are left out, so the copy has to arrive at the same defaults by
    // itself for its text to match.
    const std::string text = ToJson(player, {.omitDefaults = true});
    UserProgressionData read;
    read.neverSave = true;
    ReadJson(text, read);
    read.OnLoad();
    read.InitModel(nullptr, test.content, test.settings);
    EXPECT_EQ(ToJson(read, {.omitDefaults = true}), text);

    // Equal text cannot show that the copy works with its content, so the answers are asked for as
    // well.
    const CrusadeProgressionData& readRun = *read.crusades.GetCrusade("crusade", true);
    EXPECT_FALSE(readRun.HasNeverStarted());
    EXPECT_EQ(readRun.rewardSeed, 42);
    EXPECT_TRUE(readRun.IsUnitSacrificed("unit_fox"));
    EXPECT_EQ(readRun.GetNumUnitsInLineup(), 1);
    EXPECT_EQ(readRun.GetNumRemainingAttempts(kNow), run.GetNumRemainingAttempts(kNow));
    int total = 0;
    int nextSet = 0;
    // The first set's 3 encounters and the 1 before the current one in the second set make 4.
    EXPECT_EQ(readRun.GetNumCompletedEncounters(total, nextSet), 4);
    // The bounty and the cave both stand at tier index 1 and set index 2, and both report 12.
    EXPECT_EQ(read.bounties.GetGameModeProgress("bounty"), 12);
    EXPECT_FALSE(read.bounties.GetBounty("bounty", true)->IsLocked(1));
    EXPECT_EQ(read.treasureCaves.GetGameModeProgress("cave"), 12);
    EXPECT_EQ(*read.treasureCaves.GetTreasureCave("cave")->highestSetClaimed, 1);
}

}  // namespace
}  // namespace grix
