/*
 * Checks how live events feed the modes they open: treasure hunts, hero challenges and guild
 * challenges. The fixture stops the device clock, fills a small content, binds the player data to
 * it and then adds one hunt event, so each test starts from the same bound state. The hunt tests
 * change that event's encounter through a shared pointer and read the outcome back from the
 * progression data. The challenge tests put their events straight into the event list, without the
 * binding that Add does.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureHuntsProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

const DateTime kNow(2026, 7, 1, 12, 0, 0);

// Builds a hunt that stands at tier 1 of two tiers. Tier 1 asks for 1000 points at a factor of 3,
// which does not divide evenly, so rounding shows in the results. The progress id is the key under
// which the player's own record of the hunt is looked up.
TreasureHuntEncounterData Hunt() {
    TreasureHuntEncounterData hunt;
    hunt.treasureHuntProgressId = "hunt";
    hunt.treasureHuntConfigId = "hunt-rare";
    hunt.lootUnitId = "gnome";
    hunt.scoreItemIds = std::vector<std::string>{"coin"};
    hunt.lootToScoreFactor = 3;
    hunt.highScoreId = "hunt-score";
    hunt.tier = 1;
    hunt.highestTier = 1;
    hunt.numLossesForTierDown = 2;
    hunt.numTiersDecreasedWhenTierDown = 1;
    RewardConfigDto tierReward;
    hunt.tiers = std::vector<TreasureHuntTierDto>{
        {.tier = 0, .scoreTarget = 500}, {.tier = 1, .scoreTarget = 1000, .firstTimeTierUpReward = tierReward}};
    return hunt;
}

/// A treasure-hunt event and a hero-challenge event on a player bound to a small content.
class LiveEventModeEncounters : public testing::Test {
protected:
    // Content and level come before InitModel, and InitModel before Add: adding an event looks up
    // its location and levels and refuses the event when one is not found.
    LiveEventModeEncounters() {
        engine::DeviceClock::Set(kNow);
        content.Add(content.locations, "hunt-grounds").type = LocationType::TreasureHuntEvent;
        content.Add(content.items, "coin");
        content.Add(content.units, "gnome");
        level.data.id = "gnome-level";
        universe.levels.push_back(&level);
        data.InitModel(&universe, content, settings);

        hunt = std::make_shared<LiveEventProgressionData>();
        hunt->liveEventId = "hunt-event";
        hunt->liveEventConfigId = "hunt-event-config";
        hunt->type = LiveEventType::Encounter;
        hunt->locationId = "hunt-grounds";
        auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
        encounter->encounterId = "gnome";
        encounter->levelId = "gnome-level";
        encounter->encounterType = LiveEventEncounterType::TreasureHunt;
        encounter->rarity = Rarity::Rare;
        encounter->treasureHunt = Hunt();
        // The cap of 1 equals neither tier's score target, so the 500 expected once the server's
        // state is applied cannot be this starting value.
        encounter->maxLoot = MaxLootConfigDto{.groups = {{.items = {"coin"}, .max = 1}}};
        hunt->encounters = {encounter};
        // A fatal ASSERT cannot stand in a constructor because it returns from the function, so a
        // failed add is only recorded here and the test body still runs.
        EXPECT_TRUE(data.liveEvents.Add(hunt, &universe));
    }

    LiveEventEncounterProgressionData& HuntEncounter() { return *hunt->encounters[0]; }

    // Declaration order matters: members are destroyed from the bottom up, so the event and the
    // player data go before the universe, level and content they were bound to.
    GameConfig content;
    Level level;
    Universe universe;
    Settings settings;
    UserProgressionData data;
    std::shared_ptr<LiveEventProgressionData> hunt;
};

TEST_F(LiveEventModeEncounters, AHuntAimsAtItsTiersScoreInCollectedItems) {
    // The encounter carries the tier, but the count of losses in a row comes from this record,
    // found by the hunt's progress id.
    data.treasureHunt.treasureHunts["hunt"] = {.treasureHuntProgressId = "hunt", .tier = 1, .numConsecutiveLosses = 1};
    const std::shared_ptr<Encounter> encounter = data.liveEvents.CreateEncounter(hunt.get(), 0);
    ASSERT_NE(encounter, nullptr);
    ASSERT_NE(encounter->treasureHuntEncounter, nullptr);
    const TreasureHuntEncounter& gnome = *encounter->treasureHuntEncounter;
    // Tier 1 asks for 1000 points and the factor is 3, so 1000 / 3 = 333 coins with the remainder
    // dropped. Tier 0 would give 500 / 3 = 166.
    EXPECT_EQ(gnome.battleConfig->targetScore, 333);
    EXPECT_EQ(encounter->enemyMaxHp, 333);
    EXPECT_EQ(gnome.gnomeLevel, 1);
    EXPECT_EQ(gnome.numConsecutiveLosses, 1);
    EXPECT_EQ(gnome.battleConfig->scoreItemId, "coin");
    EXPECT_EQ(encounter->reward, nullptr) << "without a base reward there is no tier reward either";
    EXPECT_EQ(encounter->collectionLockId, FtueProgressionData::GetTreasureEventRarityLockStep(Rarity::Rare));
}

TEST_F(LiveEventModeEncounters, AHuntWithTwoScoreItemsIsBuiltAsAPlainEncounter) {
    // A hunt can count one score item only. With two, the caller still gets an encounter, but
    // treasureHuntEncounter is null and the rarity lock of a real hunt is not set, so code that
    // takes a hunt has to check that pointer.
    HuntEncounter().treasureHunt->scoreItemIds = std::vector<std::string>{"coin", "gem"};
    TestLog::ExpectError("More than one ScoreItemId in TreasureHuntEncounter.");
    const std::shared_ptr<Encounter> encounter = data.liveEvents.CreateEncounter(hunt.get(), 0);
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(encounter->treasureHuntEncounter, nullptr);
    EXPECT_EQ(encounter->collectionLockId, FtueStep::None);

    // Three errors are expected from a single call, so validation reports each of these faults
    // instead of stopping at the first.
    TreasureHuntEncounterData empty;
    TestLog::ExpectError("ScoreItemIds is null in TreasureHuntEncounter.");
    TestLog::ExpectError("lootToScoreFactor is 0 in TreasureHuntEncounter");
    TestLog::ExpectError("Tiers is empty for TreasureHuntEncounter");
    EXPECT_FALSE(LiveEventsProgressionData::Validate(empty));
}

TEST_F(LiveEventModeEncounters, TheTierOverviewListsTheHuntsOfTheGroupByRarity) {
    // The epic hunt is listed first here and expected last: the result is ordered by rarity, not
    // by place in the config.
    content.treasureHunts->treasureHuntConfigs = {
        {.treasureHuntConfigId = "hunt-epic",
         .treasureHuntGroupId = "g",
         .treasureHuntProgressId = "epic",
         .rarity = Rarity::Epic},
        {.treasureHuntConfigId = "hunt-rare",
         .treasureHuntGroupId = "g",
         .treasureHuntProgressId = "hunt",
         .rarity = Rarity::Rare},
    };
    // Only the epic hunt gets a player record. The tiers of a group come from those records, so
    // the rare hunt shows 0 although the encounter's own data says tier 1.
    data.treasureHunt.treasureHunts["epic"] = {.treasureHuntProgressId = "epic", .tier = 4};
    const auto entries = data.liveEvents.GetTreasureHuntConfigGroup(HuntEncounter());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].rarity, Rarity::Rare);
    EXPECT_EQ(entries[0].currentTier, 0);
    EXPECT_EQ(entries[1].currentTier, 4);

    // With no configs to form a group, the encounter's own hunt data is the fallback: one entry,
    // with its tier 1 and its two tiers.
    content.treasureHunts->treasureHuntConfigs.clear();
    const auto single = data.liveEvents.GetTreasureHuntConfigGroup(HuntEncounter());
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(single[0].currentTier, 1);
    EXPECT_EQ(single[0].tiers.size(), 2);

    LiveEventEncounterProgressionData plain;
    EXPECT_TRUE(data.liveEvents.GetTreasureHuntConfigGroup(plain).empty());
    EXPECT_TRUE(TestLog::Contains("Live event encounter treasure hunt data is NULL."));
}

TEST_F(LiveEventModeEncounters, TheServersHuntStateReplacesTheHuntEverywhere) {
    data.treasureHunt.treasureHunts["hunt"] = {.treasureHuntProgressId = "hunt", .tier = 1, .numConsecutiveLosses = 1};
    const TreasureHuntStateDto state{
        .treasureHuntProgressId = "hunt", .tier = 0, .highestTier = 1, .numConsecutiveLosses = 0};
    data.liveEvents.ApplyTreasureHuntState(&state);
    EXPECT_EQ(data.treasureHunt.GetTreasureHuntProgress("hunt")->tier, 0);
    EXPECT_EQ(data.treasureHunt.GetNumConsecutiveLosses("hunt"), 0);
    EXPECT_EQ(HuntEncounter().treasureHunt->tier, 0);
    EXPECT_EQ(HuntEncounter().treasureHunt->highestTier, 1);
    // The loot cap follows the new tier as well. It is tier 0's full target of 500, without the
    // division by lootToScoreFactor that targetScore goes through.
    EXPECT_EQ(HuntEncounter().maxLoot->groups[0].max, 500);

    const TreasureHuntStateDto other{.treasureHuntProgressId = "other", .tier = 1};
    data.liveEvents.ApplyTreasureHuntState(&other);
    EXPECT_EQ(HuntEncounter().treasureHunt->tier, 0);
    data.liveEvents.ApplyTreasureHuntState(nullptr);
}

TEST_F(LiveEventModeEncounters, AHeroChallengeMatchIsCompletedOnceAndForfeitedOnlyWhereItStarted) {
    auto challenge = std::make_shared<LiveEventProgressionData>();
    challenge->liveEventId = "challenge";
    challenge->liveEventConfigId = "challenge-config";
    challenge->type = LiveEventType::Season;
    challenge->heroChallenge = std::make_shared<HeroChallengeProgressionData>();
    HeroChallengeBoutData& bout = challenge->heroChallenge->bout.emplace();
    bout.encounterSetId = "bout-1";
    bout.encounters.resize(3);
    bout.encounters[0].status = EncounterStatus::Win;
    bout.encounters[1].status = EncounterStatus::InProgress;
    bout.encounters[1].clientInstallId = "another-device";
    bout.encounters[1].pointsReward = 30;
    data.liveEvents.liveEvents.push_back(challenge);

    // Three refusals, each with its own error and no change: a finished encounter keeps its Win
    // even when a loss is reported, a bout id other than the current one is turned down, and so is
    // an index beyond the three encounters.
    TestLog::ExpectError("Failed to complete encounter with status Win for challenge");
    data.liveEvents.CompleteHeroChallengeEncounter("challenge", "bout-1", 0, false);
    EXPECT_EQ(bout.encounters[0].status, EncounterStatus::Win);
    TestLog::ExpectError("Bout id mismatch: bout-1 expected bout-2 for challenge");
    data.liveEvents.CompleteHeroChallengeEncounter("challenge", "bout-2", 1, true);
    TestLog::ExpectError("Missing encounter: 5 for challenge");
    data.liveEvents.CompleteHeroChallengeEncounter("challenge", "bout-1", 5, true);

    EXPECT_TRUE(data.liveEvents.IsHeroChallengeEncounterInProgress(challenge.get()));
    // With true, an encounter started under another install id is left running, and null tells the
    // caller that nothing was forfeited.
    EXPECT_EQ(data.liveEvents.ForfeitCurrentHeroChallengeEncounter(challenge.get(), true), nullptr);
    EXPECT_EQ(bout.encounters[1].status, EncounterStatus::InProgress);

    // Completion does not look at the install id: this win counts although the encounter names
    // another device. The score is the encounter's pointsReward, 30.
    data.liveEvents.CompleteHeroChallengeEncounter("challenge", "bout-1", 1, true);
    EXPECT_EQ(bout.encounters[1].status, EncounterStatus::Win);
    EXPECT_EQ(bout.encounters[1].score, 30);
    EXPECT_FALSE(data.liveEvents.IsHeroChallengeEncounterInProgress(challenge.get()));
    TestLog::ExpectError("Can't forfeit encounter, no encounter in progress for challenge");
    EXPECT_EQ(data.liveEvents.ForfeitCurrentHeroChallengeEncounter(challenge.get(), false), nullptr);
}

TEST_F(LiveEventModeEncounters, TheCurrentGuildChallengeIsTheEarliestRunningOneUnlessADeveloperChoseAnother) {
    LiveEventsProgressionData& events = data.liveEvents;
    // A guild challenge has two ids: the event's own and that of its challenge, here the event id
    // with "-challenge" added. The developer override and HasGuildChallenge take the second one.
    const auto challenge = [&](const std::string& id, DateTime start, DateTime end) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = id;
        event->type = LiveEventType::GuildChallenge;
        event->activeTimeSlot = TimeSlot{start, end};
        event->guildChallenge = std::make_shared<GuildChallengeProgressionData>();
        event->guildChallenge->guildChallengeId = id + "-challenge";
        events.liveEvents.push_back(event);
        return event;
    };
    const auto later = challenge("later", kNow - TimeSpan::FromDays(1), kNow + TimeSpan::FromDays(2));
    const auto earlier = challenge("earlier", kNow - TimeSpan::FromDays(2), kNow + TimeSpan::FromDays(2));
    const auto ended = challenge("ended", kNow - TimeSpan::FromDays(5), kNow - TimeSpan::FromDays(3));
    const auto endedFirst = challenge("ended-first", kNow - TimeSpan::FromDays(6), kNow - TimeSpan::FromDays(4));

    // Both running challenges end at the same instant and the later one was added first, so the
    // expected order follows the start times.
    EXPECT_EQ(events.GetAllActiveGuildChallengeEvents(kNow), (LiveEventsProgressionData::LiveEvents{earlier, later}));
    EXPECT_EQ(events.GetCurrentGuildChallengeEvent(), earlier);
    events.DebugOverrideCurrentGuildChallengeEvent("later-challenge");
    EXPECT_EQ(events.GetCurrentGuildChallengeEvent(), later);
    // An override that names a challenge no longer running is dropped: the choice falls back to
    // the earliest running one and the stored id is cleared.
    events.DebugOverrideCurrentGuildChallengeEvent("ended-challenge");
    EXPECT_EQ(events.GetCurrentGuildChallengeEvent(), earlier);
    EXPECT_TRUE(TestLog::Contains("ended-challenge doesn't run anymore, removing it"));
    EXPECT_FALSE(events.debugOverrideCurrentGuildChallengeId.has_value());

    // What is shown puts unclaimed ended challenges before running ones, oldest first: ended once
    // ended-first is claimed, then the running earlier once both are.
    EXPECT_EQ(events.GetOldestUnclaimedGuildChallengeEvent(), endedFirst);
    endedFirst->claimed = true;
    EXPECT_EQ(events.GetVisibleGuildChallengeEvent(), ended);
    ended->claimed = true;
    EXPECT_EQ(events.GetVisibleGuildChallengeEvent(), earlier);
    EXPECT_TRUE(events.HasGuildChallenge("later-challenge"));
    EXPECT_FALSE(events.HasGuildChallenge(""));
    EXPECT_EQ(events.GetLiveEventByGuildChallengeId("ended-challenge"), ended);

    // A finished battle names its bout; an unknown one changes nothing.
    TestLog::ExpectError("Missing bout with encounterSetId: set-9");
    events.CompleteGuildChallengeEncounter("later", "set-9", 0, 10);
    TestLog::ExpectError("Missing live event: gone");
    events.CompleteGuildChallengeEncounter("gone", "set-9", 0, 10);
    events.CompleteGuildChallengeEncounter("hunt-event", "set-9", 0, 10);
}

TEST_F(LiveEventModeEncounters, AJoinedHeroChallengeIsCurrentBeforeAnEarlierOne) {
    LiveEventsProgressionData& events = data.liveEvents;
    const auto challenge = [&](const std::string& id, DateTime start) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = id;
        event->type = LiveEventType::Bout;
        event->activeTimeSlot = TimeSlot{start, kNow + TimeSpan::FromDays(3)};
        event->heroChallenge = std::make_shared<HeroChallengeProgressionData>();
        events.liveEvents.push_back(event);
        return event;
    };
    const auto late = challenge("late", kNow - TimeSpan::FromDays(1));
    const auto early = challenge("early", kNow - TimeSpan::FromDays(2));
    EXPECT_EQ(events.GetCurrentHeroChallengeEvent(), early);
    // An existing bout is what counts as having joined, and it outranks the earlier start.
    late->heroChallenge->bout.emplace();
    EXPECT_EQ(events.GetCurrentHeroChallengeEvent(), late);
}

}  // namespace
}  // namespace grix
