/*
 * Plays treasure hunt battles against a running back end and checks the answers together with the
 * player state it keeps. A battle is a start request followed by a completion or failure that
 * reports kills, tied together by one round id. The main fixture opens a run of the event before
 * each test, and its helper plays whole battles that are expected to be accepted. Tests that
 * expect a refusal build their own requests, because that helper treats anything but success as a
 * failure.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/modes/UnitLootDecider.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/loot/LootResult.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "server/HandlerTest.h"
#include "server/LiveEventCatalogue.h"
#include "server/ServerLiveEvents.h"

namespace grix {
namespace {

using namespace servertest;

// The id under which the player's progress in the hunt is kept. It differs from the event's config
// id and from the location id that the requests carry.
constexpr const char* kHunt = "treasure_hunt_rare";
// The unit named in every kill report here. Twelve kills of it are expected to score 12.
constexpr const char* kLootUnit = "unit_on_hit_imaginary_unit_guaranteed_gold_1";

class TreasureHuntHandlers : public HandlerTest {
protected:
    // A fatal assertion here keeps the test body from running, so no test goes on with an empty
    // run id.
    void SetUp() override {
        liveEventId = StartForADay("eventconfig_treasurehunt_rare_w1_0120");
        ASSERT_FALSE(liveEventId.empty());
    }

    /// A battle of the hunt with that many kills of its loot unit; the answer of its end.
    CompleteEncounterResponseDto Fight(const std::string& round, bool victory, int kills) {
        // The round id links the start with the end, and both message ids are built from it, so
        // each battle within a test needs a round name of its own.
        StartEncounterRequestDto start{.gameRoundId = round, .liveEventId = liveEventId};
        start.locationId = "location_treasure_hunt";
        const EventResultDto started = Send(Plain(round + "-start", "START_LOCATION_3", ToJson(start)));
        // These checks are EXPECT because GoogleTest's ASSERT macros work only in functions that
        // return void. After a failed check the helper still goes on to parse the answer.
        EXPECT_EQ(Outcome(started), "SUCCESS");
        // Overwritten by each battle, so a test that needs the seed has to read it before fighting
        // again.
        lastStart = FromJson<StartEncounterResponseDto>(started.eventResponseData.text);
        CompleteEncounterRequestDto end{.locationId = "location_treasure_hunt", .gameRoundId = round};
        // All kills go into one loot event with an amount, at level 10. A test that repeats the
        // roll has to use the same unit, level and count.
        end.lootData.lootEvents.push_back(
            UnitKilledLootEvent{.params = {.unitId = kLootUnit, .unitLevel = 10}, .amount = kills});
        // Victory changes only the message type. A lost battle reports its kills just the same, as
        // the losses with 5 kills do.
        const EventResultDto ended =
            Send(Plain(round + "-end", victory ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(end)));
        EXPECT_EQ(Outcome(ended), "SUCCESS");
        return FromJson<CompleteEncounterResponseDto>(ended.eventResponseData.text);
    }

    std::string liveEventId;
    StartEncounterResponseDto lastStart;
};

/// A player who meets a first-world hunt that asks for a rare creature.
class TreasureHuntLock : public HandlerTest {};

TEST_F(TreasureHuntLock, AHuntThatAsksForARareCreatureIsStartedOnlyOnceOneIsCollected) {
    // Both attempts share this request and its run; only the round id changes between them.
    StartEncounterRequestDto start{.liveEventId = StartForADay("eventconfig_treasurehunt_rare_w1_0160")};
    ASSERT_FALSE(start.liveEventId.empty());
    start.locationId = "location_treasure_hunt";
    const auto startNamed = [&](const std::string& round) {
        // The round doubles as the message id, so the second attempt is a new message and not a
        // repeat of the refused one.
        start.gameRoundId = round;
        return OutcomeOf(Plain(round, "START_LOCATION_3", ToJson(start)));
    };
    ASSERT_EQ(OutcomeOf(Cheat("common", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_nisse"]})")), "SUCCESS");
    // The player already has a unit by now, so the refusal is not about an empty collection. The
    // later success in the same run shows that a refused start does not block the next one.
    EXPECT_EQ(startNamed("without"), "locked");
    ASSERT_EQ(OutcomeOf(Cheat("rare", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_valkyrie"]})")), "SUCCESS");
    EXPECT_EQ(startNamed("with"), "SUCCESS");
}

// Two players on one back end, each in a run of a hunt whose encounter asks for a rare creature by its own lock
// (the event's lock asks for nothing): the one without a rare creature, whose client skips the lock, is refused with
// what the lock asks, and the one with it plays.
TEST(TreasureHuntEncounterLock, AnEncounterThatAsksForARareCreatureByItsOwnLockIsStartedOnlyByTheOneOfTwoWhoHasOne) {
    // Declared before the server, so it is destroyed after it.
    TempFolder folder;
    LiveEventConfigEntryDto hunt =
        *LiveEventCatalogue::Load(ProjectFolders::Build() / "package" / LiveEventCatalogue::kFolder)
             .Find("eventconfig_treasurehunt_rare_w1_0120");
    // With no encounters the loop below would change nothing, and the encounter's lock would go
    // untested.
    ASSERT_TRUE(hunt.event.config && !hunt.event.config->encounters.empty());
    hunt.event.config->availabilityLock.reset();
    for (LiveEventEncounterPlayerStateDto& encounter : hunt.event.config->encounters) {
        // Replaces whatever lock the encounter had with a new one that asks for at least one unit
        // tagged Rare.
        encounter.availabilityLock.emplace().collectionRequirements =
            FromJson<std::vector<LineupFilterConfigDto>>(R"([{"min":1,"filters":[{"tags":["Rare"]}]}])");
    }
    LocalServer::Options options = TestOptions(folder);
    // Has to be set before the server is built from these options.
    options.packageFolder = PackageWithLiveEvents(folder, {hunt});
    LocalServer server(options);
    RawClient raw(server.Start());
    const auto send = [&raw](const Login& player, const GameEvent& event) {
        // One event goes in per batch, so its result is the first; at() throws if there is none.
        return Results(raw.Batch(player, {event})).at(0);
    };
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    // Unlocks the unit, opens a run and starts a battle in it. The first two steps must succeed;
    // the result of the last is returned unchecked, since one caller expects a refusal.
    const auto startHunt = [&](const Login& player, const std::string& unitId) {
        EXPECT_EQ(
            Outcome(send(player, Cheat("unit", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":["{}"]}})", unitId)))),
            "SUCCESS");
        // The doubled braces are fmt's escapes for literal ones, and the two adjacent literals
        // join into one JSON text. The end lies 24 * 3600000 = 86400000 milliseconds after the
        // start, which is one day.
        const EventResultDto started =
            send(player, Cheat("start", "CHEAT__START_LIVE_EVENT_2",
                               fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}",)"
                                           R"("endDate":"{}"}})",
                                           hunt.liveEventConfigId, now, now + 24 * 3600000)));
        EXPECT_EQ(Outcome(started), "SUCCESS");
        // Both players use the same round and message ids, so the back end has to keep them apart
        // by player.
        StartEncounterRequestDto start{
            .gameRoundId = "round",
            .liveEventId = FromJson<CheatStartLiveEventResponseDto>(started.eventResponseData.text).liveEventId};
        start.locationId = "location_treasure_hunt";
        return send(player, Plain("battle", "START_LOCATION_3", ToJson(start)));
    };
    const Login rare = raw.Register("rare");
    const Login common = raw.Register("common");
    const EventResultDto refused = startHunt(common, "unit_nisse");
    EXPECT_EQ(Outcome(refused), "locked");
    ASSERT_TRUE(refused.failure && refused.failure->failureData);
    // Matches only a part of the message, and prints the whole of it on failure.
    EXPECT_NE(refused.failure->failureData->message.find("collection"), std::string::npos)
        << refused.failure->failureData->message;
    EXPECT_EQ(Outcome(startHunt(rare, "unit_valkyrie")), "SUCCESS");
}

TEST_F(TreasureHuntHandlers, WhatTheKillsDroppedIsRolledAgainFromTheBattlesSeedAndKept) {
    // Taken before the battle, since the last check measures what the battle added.
    const HeroPlayerStateDto before = Hero();

    const CompleteEncounterResponseDto won = Fight("win", true, 12);

    // The device's own roll, from the seed and the droppable units that the start handed it.
    const std::unique_ptr<GameConfig> content = PackagedContent();
    LootCalculatorContext droppable;
    // Gives the optional set a value even if the loop below inserts nothing.
    OrderedSet<std::string>& units = droppable.availableUnitItemIds.emplace();
    for (const std::string& unitId : lastStart.droppableUnitIds) {
        units.insert(unitId);
    }
    UnitLootDecider decider(lastStart.unitLootSeed, droppable, std::nullopt, nullptr);
    // Killed one by one, where the report gave a single amount of 12. Equal results show that the
    // server rolls for each kill in the same sequence.
    for (int kill = 0; kill < 12; ++kill) {
        decider.UnitKilled(content->GetUnit(kLootUnit), 10);
    }
    std::vector<ItemAmountDto> expected;
    for (const ItemAmountConfig& item : decider.GetEnemiesKilledLoot().items) {
        expected.push_back(ItemAmountDto{.itemId = item.item->id, .amount = item.amount});
    }
    // If both sides were empty, the comparison and the loop below would pass without checking
    // anything.
    ASSERT_FALSE(expected.empty()) << "the loot unit's gold";
    // Compared as JSON text, so the order of the items counts as well as their amounts.
    EXPECT_EQ(ToJson(won.inGameLootItems), ToJson(expected));

    const HeroPlayerStateDto after = Hero();
    for (const ItemAmountDto& item : expected) {
        SCOPED_TRACE(item.itemId);
        // The win can also pay a reward in the item that dropped. With 12 gold dropped and 100
        // rewarded, the hero must hold 112 more than before.
        int rewarded = 0;
        if (won.rewardResult) {
            for (const ItemAmountDto& given : won.rewardResult->otherItems) {
                rewarded += given.itemId == item.itemId ? given.amount : 0;
            }
        }
        EXPECT_EQ(Held(after, item.itemId), Held(before, item.itemId) + item.amount + rewarded);
    }
}

// A hunt is won by the gold that reaches its tier's target. Two players on one back end: the one whose report claims
// a win short of it is refused, its hunt and inbox as they were, and the other's win with the whole target climbs a
// tier as before.
TEST_F(TreasureHuntHandlers, AWinShortOfItsTiersTargetIsRefusedAndLeavesBothHuntsAsTheyWere) {
    const std::unique_ptr<GameConfig> content = PackagedContent();
    PlayerStateDto state = raw.State(login);
    const TreasureHuntEncounterDto fought =
        *ServerLiveEvents::Find(state, liveEventId)->config->encounters.at(0).gameMode->treasureHunt;
    const TreasureHuntConfig* config = content->treasureHunts->GetTreasureHuntConfig(fought.treasureHuntConfigId);
    ASSERT_NE(config, nullptr);
    // The pieces of gold that reach the first tier's target.
    const int target = config->tiers.at(0).scoreTarget / std::max(1, fought.lootToScoreFactor);
    // Keeps the short report at one kill or more, so it is refused for falling short and not for
    // being empty.
    ASSERT_GT(target, 1);
    // The fixture's helpers act for whichever player login holds, so swapping it switches players.
    // The member liveEventId still names the honest player's run, which is why the other run gets
    // its own variable.
    const Login honest = login;
    login = raw.Register("forger");
    const std::string forgersRun = StartForADay("eventconfig_treasurehunt_rare_w1_0120");
    ASSERT_FALSE(forgersRun.empty());
    const auto hunt = [this](const Login& player) {
        const PlayerStateDto state = raw.State(player);
        const auto& modes = state.hero->progress->gameModes;
        // A player without hunt progress yields a fixed text, so before and after can be compared
        // even if no hunt was ever recorded.
        return modes && modes->treasureHunts ? ToJson(*modes->treasureHunts) : std::string("none");
    };
    const std::string before = hunt(login);
    const auto held = [this] {
        const HeroPlayerStateDto hero = Hero();
        return ToJson(*hero.inventory) + ToJson(*hero.inbox);
    };
    // Taken once the run is open but before the battle, so neither the start nor the refused end
    // may change what is held.
    const std::string heldBefore = held();
    StartEncounterRequestDto start{.gameRoundId = "short", .liveEventId = forgersRun};
    start.locationId = "location_treasure_hunt";
    ASSERT_EQ(OutcomeOf(Plain("short-start", "START_LOCATION_3", ToJson(start))), "SUCCESS");
    CompleteEncounterRequestDto end{.locationId = "location_treasure_hunt", .gameRoundId = "short"};
    // One kill short of the target, the closest report that must still be refused.
    end.lootData.lootEvents.push_back(
        UnitKilledLootEvent{.params = {.unitId = kLootUnit, .unitLevel = 10}, .amount = target - 1});
    EXPECT_EQ(OutcomeOf(Plain("short-end", "COMPLETE_LOCATION_3", ToJson(end))), "not_allowed");
    EXPECT_EQ(hunt(login), before);
    EXPECT_EQ(held(), heldBefore) << "nothing paid";

    // Has to come before the next battle, which uses the honest player's run.
    login = honest;
    const CompleteEncounterResponseDto won = Fight("win", true, target);
    ASSERT_TRUE(won.gameMode && won.gameMode->treasureHunt);
    // Tiers count from 0, so a win at the first tier leads to tier 1.
    EXPECT_EQ(won.gameMode->treasureHunt->tier, 1);
}

TEST_F(TreasureHuntHandlers, AWinClimbsATierThreeLossesInARowDropOneAndTheBestScoreStays) {
    const CompleteEncounterResponseDto won = Fight("win", true, 12);
    ASSERT_TRUE(won.gameMode && won.gameMode->treasureHunt && won.gameMode->highScores);
    EXPECT_EQ(won.gameMode->treasureHunt->treasureHuntProgressId, kHunt);
    EXPECT_EQ(won.gameMode->treasureHunt->tier, 1);
    EXPECT_EQ(won.gameMode->treasureHunt->highestTier, 1);
    EXPECT_EQ(won.gameMode->highScores->highScores.Find("score_pool_treasure_hunt")->score, 12);

    for (int loss = 1; loss <= 3; ++loss) {
        SCOPED_TRACE(loss);
        const CompleteEncounterResponseDto lost = Fight(fmt::format("loss{}", loss), false, 5);
        ASSERT_TRUE(lost.gameMode && lost.gameMode->treasureHunt);
        // Losses one and two leave the tier at 1 with the count at 1 and 2. The third drops the
        // tier to 0 and sets the count back to 0, so the next drop takes three more.
        EXPECT_EQ(lost.gameMode->treasureHunt->tier, loss < 3 ? 1 : 0);
        EXPECT_EQ(lost.gameMode->treasureHunt->numConsecutiveLosses, loss < 3 ? loss : 0);
        EXPECT_EQ(lost.gameMode->treasureHunt->highestTier, 1);
        // A loss with 5 kills stays below the best score of 12.
        EXPECT_EQ(lost.gameMode->highScores->highScores.Find("score_pool_treasure_hunt")->score, 12);
    }
    // The hunt is the player's, beside the events: the next event of the hunt starts where this one left it.
    const HeroPlayerStateDto hero = Hero();
    ASSERT_TRUE(hero.progress->gameModes && hero.progress->gameModes->treasureHunts);
    // Read from the stored hero and not from an answer. Four battles leave a single entry, updated
    // in place.
    ASSERT_EQ(hero.progress->gameModes->treasureHunts->treasureHunts.size(), 1U);
    EXPECT_EQ(hero.progress->gameModes->treasureHunts->treasureHunts[0].tier, 0);
}

TEST_F(TreasureHuntHandlers, AWinPaysTheFirstTimeRewardOfItsTierOnceAndNothingElse) {
    // Adds up all entries of the item and gives 0 when the answer has no reward at all.
    const auto paid = [](const CompleteEncounterResponseDto& answer, const std::string& itemId) {
        int amount = 0;
        if (answer.rewardResult) {
            for (const ItemAmountDto& given : answer.rewardResult->otherItems) {
                amount += given.itemId == itemId ? given.amount : 0;
            }
        }
        return amount;
    };
    // The rare hunt's first tier pays 100 gold and 10 diamonds the first time; the encounter's own 150 gold never.
    const CompleteEncounterResponseDto first = Fight("first", true, 12);
    EXPECT_EQ(paid(first, "currency_gold"), 100);
    EXPECT_EQ(paid(first, "currency_diamonds"), 10);
    ASSERT_TRUE(first.gameMode && first.gameMode->treasureHunt);
    // The claimed tier is the one the win was fought at, 0, while the current tier has already
    // moved on to 1.
    EXPECT_EQ(first.gameMode->treasureHunt->highestClaimedTier, 0);

    // Three losses drop the gnome back to the first tier, whose reward has paid: a win there pays nothing.
    for (int loss = 1; loss <= 3; ++loss) {
        // The answer is dropped, but the helper still checks that both messages succeed.
        Fight(fmt::format("loss{}", loss), false, 5);
    }
    // The hunt's four attempts are spent.
    ASSERT_EQ(
        OutcomeOf(Plain("cooldown", "CHEAT__RESET_COOLDOWNS", fmt::format(R"({{"liveEventId":"{}"}})", liveEventId))),
        "SUCCESS");
    // One win and three losses made up the four attempts, so this battle can start only after the
    // reset above.
    const CompleteEncounterResponseDto again = Fight("again", true, 12);
    // The reward is missing altogether, not present with an empty list.
    EXPECT_FALSE(again.rewardResult.has_value());
    ASSERT_TRUE(again.gameMode && again.gameMode->treasureHunt);
    EXPECT_EQ(again.gameMode->treasureHunt->tier, 1);
    EXPECT_EQ(again.gameMode->treasureHunt->highestClaimedTier, 0);

    // The second tier, reached before but never won at, pays its own the first time.
    const CompleteEncounterResponseDto second = Fight("second", true, 16);
    // The win before this one led back to tier 1, so this battle is fought there and claims that
    // tier.
    EXPECT_EQ(paid(second, "currency_diamonds"), 20);
    EXPECT_EQ(second.gameMode->treasureHunt->highestClaimedTier, 1);
}

}  // namespace
}  // namespace grix
