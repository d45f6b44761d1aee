/*
 * Applies server states, given as JSON, to a player record through GameStateSynchronizer and
 * checks what the record, the events and the log hold afterwards. A fixture builds content,
 * player, synchroniser and batch processor anew for each test and wraps short hero fragments into
 * full states. The usual course is to seed the local record, apply a state with SetProgression or
 * through the batch processor, then compare. Where the seed and the state differ, a test either
 * expects the warning or arms the skip flag, which a successful sync uses up. Errors that a test
 * provokes are announced to TestLog before the call that logs them.
 */
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "content/heroes/LevelXpTable.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "core/engine/IRoutineStarter.h"
#include "core/events/GlobalEvents.h"
#include "core/files/Json.h"
#include "core/time/TimeManager.h"
#include "engine/scene/FrameLoop.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/caves/TreasureHuntsProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/small/GameConfigProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "services/sync/BatchResponseProcessor.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/IAmInterestedInServerActivity.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestGameConfigUpdates.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

// Ignores the time it is handed and counts calls alone, so a test can tell one report of server
// activity from none or from a repeated one.
class ActivityCounter : public IAmInterestedInServerActivity {
public:
    void OnServerActivity(DateTime) override { ++count; }

    int count = 0;
};

/// A small content, the player record bound to it, and the synchroniser and batch processor over them. Saves,
/// synced events and sync warnings are counted.
class StateSync : public testing::Test, public Tracked {
protected:
    // Members are constructed before this body runs, so sync and activity can be used here
    // although they are declared further down. Several tests expect one save for an applied state,
    // so neverSave is cleared before any of them runs.
    StateSync() {
        test.AddUnit("unit_fox", UnitElement::RED);
        test.Bind();
        test.player.neverSave = false;
        test.player.onSave.Subscribe(this, [this] { ++saves; });
        // This event and onSyncWarning have static storage and outlive the fixture, while the
        // lambdas capture it. The subscriptions are therefore made in the name of this object.
        GlobalEvents::onGameStateSynced.Subscribe(this, [this] { ++synced; });
        GameStateSynchronizer::onSyncWarning.Subscribe(this,
                                                       [this](std::string_view text) { warnings.emplace_back(text); });
        sync.RegisterServerActivityInterestee(&activity);
    }

    /// A full state with the given hero record, as JSON. The hero gets a game-config state unless it has one.
    static std::string State(std::string hero) {
        // The search is plain text, so the key keeps the default from being added wherever it
        // stands in the fragment, even nested.
        if (hero.find("gameConfigState") == std::string::npos) {
            // The fragment must start with its opening brace, as both the search and the insertion
            // work from position 1. For {} the first non-blank and the first closing brace are
            // both at 1, so no comma is added. For {"name": "x"} they are at 1 and 12, so the
            // inserted member needs a comma after it.
            const bool empty = hero.find_first_not_of(" \n", 1) == hero.find('}');
            hero.insert(1, std::string(R"("gameConfigState": {"gameConfigVersion": "v1"})") + (empty ? "" : ", "));
        }
        return R"({"timestamp": "1700000000000", "hero": )" + hero + "}";
    }

    /// A batch answer that carries a full state.
    static std::string Batch(const std::string& hero) { return R"({"player": )" + State(hero) + "}"; }

    static PlayerStateDto Parse(const std::string& json) { return Json::DeserializeObject<PlayerStateDto>(json, ""); }

    TestPlayer test;
    BuildSettings buildSettings;
    TestGameConfigUpdates gameConfigs;
    // Members are initialised in the order of declaration, so test, buildSettings and gameConfigs
    // must stay above this one, and batches below it. The synchroniser also sees later changes to
    // buildSettings: one test switches the build type after construction and relies on it.
    GameStateSynchronizer sync{
        buildSettings,        nullptr, test.content, test.player, gameConfigs.upgrades, gameConfigs.builtIn,
        gameConfigs.downloads};
    BatchResponseProcessor batches{sync};
    ActivityCounter activity;
    int saves = 0;
    int synced = 0;
    std::vector<std::string> warnings;
};

TEST_F(StateSync, BatchAnswerWithoutPlayerStateOnlyTakesItsGameConfigStateAndReportsActivity) {
    // Starts as true so that the false expected below proves the call wrote it.
    bool willUpdate = true;
    batches.ReceiveBatchResponse(R"({"state": {"gameConfig": {"gameConfigVersion": "v1", "variations": ["b"]}}})",
                                 willUpdate);
    EXPECT_FALSE(willUpdate);

    // Receiving has merely stored the answer; it takes effect here. The answer has no player
    // section, so activity is reported but nothing is saved and no synced event is raised.
    batches.ProcessBatchResponse();

    EXPECT_EQ(test.player.gameConfigData.variations, std::vector<std::string>{"b"});
    EXPECT_EQ(activity.count, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(synced, 0);
    EXPECT_FALSE(batches.HasBatchResponse());

    // Nothing is kept any more, so a second pass does nothing at all.
    batches.ProcessBatchResponse();
    EXPECT_EQ(activity.count, 1);
}

TEST_F(StateSync, OnlyTheLastOfTwoBatchAnswersIsApplied) {
    bool willUpdate = false;
    // Receiving a player state sets willUpdate at once, before anything is applied to the record.
    batches.ReceiveBatchResponse(Batch(R"({"name": "first"})"), willUpdate);
    EXPECT_TRUE(willUpdate);
    batches.ReceiveBatchResponse(Batch(R"({"name": "second"})"), willUpdate);

    // Collecting names shows both how often the event fired and for which state. Subscribing after
    // both answers have arrived is early enough, because the event is raised while the batch is
    // processed.
    std::vector<std::string> fullSyncs;
    sync.onFullSync.Subscribe(this,
                              [&fullSyncs](const PlayerStateDto& state) { fullSyncs.push_back(state.hero->name); });
    batches.ProcessBatchResponse();

    EXPECT_EQ(fullSyncs, std::vector<std::string>{"second"});
    EXPECT_EQ(test.player.hero.name, "second");
    // One save and one synced event, not two: the first answer is dropped rather than applied and
    // then overwritten.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(synced, 1);
}

TEST_F(StateSync, UnreadableBatchAnswerKeepsTheAnswerBefore) {
    bool willUpdate = false;
    batches.ReceiveBatchResponse(Batch(R"({"name": "kept"})"), willUpdate);

    TestLog::ExpectError("DeserializeBatchResponse");
    // A flag of its own, since the first one is already true and could not show that the failed
    // call left it alone.
    bool secondWillUpdate = false;
    // The parse error reaches the caller as an exception, unlike a bad state given to
    // SetProgression, which is answered with false.
    EXPECT_ANY_THROW(batches.ReceiveBatchResponse("{not json", secondWillUpdate));
    EXPECT_FALSE(secondWillUpdate);

    batches.ProcessBatchResponse();
    EXPECT_EQ(test.player.hero.name, "kept");
}

TEST_F(StateSync, StateWithoutHeroOrGuildMovesTheServerClockAndSaves) {
    // Neither section is required: with a timestamp alone the sync succeeds and counts as a full
    // one, with its save and its event.
    ASSERT_TRUE(sync.SetProgression(R"({"timestamp": "1700000000000"})"));

    const DateTime serverTime = DateTime::FromUnixMilliseconds(1700000000000);
    // The server clock runs on between the sync and this reading, so the two times are compared
    // within a second instead of for equality.
    EXPECT_LT((TimeManager::ServerTimeUtc() - serverTime).Abs(), TimeSpan::FromSeconds(1));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(synced, 1);
}

TEST_F(StateSync, StateWithoutTimestampIsRefusedBeforeAnySection) {
    // One state lacks the timestamp and the other has one that is no number. For the second, the
    // logged error must contain the offending text itself.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {{R"({"hero": {"name": "x"}})", "timestamp"},
                 {R"({"timestamp": "soon", "hero": {"name": "x"}})", "soon"}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        TestLog::ExpectError(c.error);
        EXPECT_FALSE(sync.SetProgression(c.json));
        // The name in the JSON is x, so an empty name here shows that the timestamp is checked
        // before the hero section touches the record.
        EXPECT_EQ(test.player.hero.name, "");
    }
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(synced, 0);
}

TEST_F(StateSync, BrokenSectionEndsTheSyncUnsavedAndKeepsTheSkipFlag) {
    // The flag is used up by a sync that succeeds. This one fails, so the flag has to remain for
    // the next attempt.
    sync.Debug_SetSkipNextDiscrepancyCheck();
    TestLog::ExpectError("treasure hunt h1");

    // Two hunts share the id h1, which the treasure hunt section refuses. The hero's name is valid
    // and is applied before that section is reached.
    EXPECT_FALSE(sync.SetProgression(State(R"({"name": "half", "progress": {"gameModes": {"treasureHunts":
        {"treasureHunts": [{"treasureHuntProgressId": "h1"}, {"treasureHuntProgressId": "h1"}]}}}})")));

    // There is no rollback: what was applied before the failure stays in memory. The missing save
    // keeps that half-applied record from being written.
    EXPECT_EQ(test.player.hero.name, "half");
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(synced, 0);
    EXPECT_TRUE(sync.IsSkippingNextDiscrepancyCheck());
}

TEST_F(StateSync, DeveloperBuildsWarnOfDifferencesUnlessTheNextCheckIsSkipped) {
    // Local rank 2 against rank 3 in the state is the one difference that the three syncs below
    // share.
    test.player.units.AddUnit(test.content.GetUnit("unit_fox"), false, false)->rank = 2;
    const std::string state = State(R"({"units": {"units": [{"unitId": "unit_fox", "rank": 3}]}})");

    sync.Debug_SetSkipNextDiscrepancyCheck();
    ASSERT_TRUE(sync.SetProgression(state));
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(sync.IsSkippingNextDiscrepancyCheck());

    // The sync before took over rank 3, so the difference must be made again. The flag is spent by
    // now, and this time the check runs.
    test.player.units.units.at("unit_fox").rank = 2;
    ASSERT_TRUE(sync.SetProgression(state));
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(GameStateSynchronizer::unitDiscrepancyWarning)});
    // The warning does not block the state: the server's rank replaces the local one.
    EXPECT_EQ(test.player.units.units.at("unit_fox").rank, 3);

    warnings.clear();
    test.player.units.units.at("unit_fox").rank = 2;
    // The difference is the same as before and no flag is set, so the silence that follows comes
    // from the build type alone.
    buildSettings.buildType = BuildType::Live;
    ASSERT_TRUE(sync.SetProgression(state));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(StateSync, DirectApplicationDoesNotRaiseTheFullSyncEvent) {
    int fullSyncs = 0;
    sync.onFullSync.Subscribe(this, [&fullSyncs] { ++fullSyncs; });
    const PlayerStateDto state = Parse(State(R"({"name": "direct"})"));

    // The pointer overload applies the state without raising onFullSync. The overload that takes
    // the state by reference, used next, raises it once.
    sync.SetProgression(&state, true);
    EXPECT_EQ(fullSyncs, 0);
    EXPECT_TRUE(sync.SetProgression(state));
    EXPECT_EQ(fullSyncs, 1);
}

TEST_F(StateSync, AFullSyncListenerThatThrowsFailsTheApplicationWithoutEscaping) {
    // Listeners run inside the application of the state, so their exceptions count as its failure.
    // The exception's own text ends up in the log line after the colon.
    sync.onFullSync.Subscribe(this, [] { throw std::runtime_error("listener broke"); });

    TestLog::ExpectError("Failed to apply the player state: listener broke");
    EXPECT_FALSE(sync.SetProgression(Parse(State(R"({"name": "refused"})"))));
}

TEST_F(StateSync, PendingInboxXpKeepsTheLocalLevelWhenTheServerHasCountedIt) {
    // A hundred experience for each level.
    test.content.playerLevelXpTable->levelXp.clear();
    // The index is the level and the value is the total needed to reach it: 0 for levels 0 and 1,
    // 100 for level 2, 400 for level 5, 500 for level 6.
    for (int level = 0; level <= 20; ++level) {
        test.content.playerLevelXpTable->levelXp.push_back(std::max(0, 100 * (level - 1)));
    }
    // The local side is always level 5 with 80 and 30 pending. Since 80 + 30 = 110 makes level 6
    // with 10, the first server state already includes the pending part, so the local level and
    // the 30 are kept. The second equals the local side without the pending part, and the third
    // fits neither sum, so both take the server's values and drop the 30.
    const struct {
        int serverLevel;
        int serverXp;
        int level;
        int xp;
        int pendingXp;
    } cases[] = {{6, 10, 5, 80, 30}, {5, 80, 5, 80, 0}, {7, 0, 7, 0, 0}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.serverLevel);
        // Each sync overwrites these values, so they are seeded again for every case.
        test.player.hero.level = 5;
        test.player.hero.xpOnLevel = 80;
        test.player.inbox.xpReward = 30;
        // Has to be set in each pass, because a successful sync clears it. Otherwise the differing
        // levels would be reported as a discrepancy.
        sync.Debug_SetSkipNextDiscrepancyCheck();

        // Doubled braces are literal ones to fmt, so the first case gives {"level": 6,
        // "experienceOnLevel": 10}.
        ASSERT_TRUE(sync.SetProgression(
            State(fmt::format(R"({{"level": {}, "experienceOnLevel": {}}})", c.serverLevel, c.serverXp))));

        EXPECT_EQ(test.player.hero.level, c.level);
        EXPECT_EQ(test.player.hero.xpOnLevel, c.xp);
        EXPECT_EQ(test.player.inbox.xpReward, c.pendingXp);
    }
}

TEST_F(StateSync, TheEnergyOfLevelsThatThePendingXpReachesIsCountedOnceWhenTheyAreReached) {
    test.content.playerLevelXpTable->levelXp.clear();
    for (int level = 0; level <= 20; ++level) {
        test.content.playerLevelXpTable->levelXp.push_back(std::max(0, 100 * (level - 1)));
    }
    test.content.energy->bonusEnergyPerLevel = {10};
    test.player.hero.level = 5;
    test.player.hero.xpOnLevel = 80;
    // Enough for two levels, which the server has counted with their energy: 2 x 11 on top of the 30 before.
    test.player.inbox.xpReward = 130;
    sync.Debug_SetSkipNextDiscrepancyCheck();

    // The server's level follows from the local side: 80 + 130 = 210, which is two levels of 100
    // and 10 left over. That makes the pending experience already counted, and its energy with it.
    ASSERT_TRUE(sync.SetProgression(State(R"({"level": 7, "experienceOnLevel": 10,
        "energy": {"currentAmount": 52, "lastUpdatedThreshold": "1700000000000"}})")));
    ASSERT_EQ(test.player.hero.level, 5) << "the pending experience is kept";
    // Reaching levels 6 and 7 adds their 22 energy again. The sync must therefore have left that
    // share out and set 30, or the sum would be 52 + 22 = 74.
    test.player.inbox.PopAndApplyDelayedXp();

    EXPECT_EQ(test.player.hero.level, 7);
    EXPECT_EQ(test.player.energy.energyWhenUpdated, 52) << "as the server holds it, not 74";

    // Without pending experience the server's energy is taken as it stands.
    test.player.hero.level = 7;
    test.player.hero.xpOnLevel = 10;
    // The skip flag went with the first sync, so this one does compare. Both sides stand at level
    // 7 with 10, and there is no XP difference to log.
    ASSERT_TRUE(sync.SetProgression(State(R"({"level": 7, "experienceOnLevel": 10,
        "energy": {"currentAmount": 52, "lastUpdatedThreshold": "1700000000000"}})")));
    EXPECT_EQ(test.player.energy.energyWhenUpdated, 52);
}

TEST_F(StateSync, XpDifferenceIsReportedInDeveloperBuilds) {
    // No experience is pending here, so nothing explains the server's extra level. It is logged
    // and warned about, and then taken over.
    test.player.hero.level = 5;
    TestLog::ExpectError("XP discrepancy - Server had level: 6 client had: 5");

    ASSERT_TRUE(sync.SetProgression(State(R"({"level": 6})")));

    EXPECT_EQ(warnings, std::vector<std::string>{std::string(GameStateSynchronizer::xpDiscrepancyWarning)});
    EXPECT_EQ(test.player.hero.level, 6);
}

// A collection lock that the units before reached is not reached by a state that takes every unit away, as a player
// put back to before its first creature is.
TEST_F(StateSync, AStateWithoutUnitsReachesNoCollectionLockThatTheUnitsBeforeReached) {
    LineupFiltersConfig anyUnit;
    // One filter that wants at least one unit and has no conditions, so a single unit_fox of any
    // kind meets it.
    LineupFilterConfig& one = anyUnit.lineupFilters.emplace_back();
    one.min = 1;
    one.unitFilters.emplace();
    UnitProgressionData& units = test.player.units;
    units.AddUnit(test.content.GetUnit("unit_fox", false), false, false);
    // Asking before the sync matters: an answer remembered from here would still be true in the
    // last check, after the units are gone.
    ASSERT_TRUE(units.HasReachedCollectionRequirement(&anyUnit));

    ASSERT_TRUE(sync.SetProgression(State(R"({"units": {"units": []}})")));

    EXPECT_TRUE(units.units.empty());
    EXPECT_FALSE(units.HasReachedCollectionRequirement(&anyUnit));
}

TEST_F(StateSync, ItemStacksAreCappedAtTheirContentMaximum) {
    // The item named free keeps the default maxOwned, and its 500 pass uncut.
    test.AddItem("capped").maxOwned = 10;
    test.AddItem("free");
    // The constructor has already bound the content once; items added later need another Bind
    // before the sync looks them up.
    test.Bind();
    // Going over the maximum is logged as an error but does not fail the sync: 12 becomes 10 and
    // the rest of the inventory is still applied.
    TestLog::ExpectError("Owning 12 of capped max allowed 10");

    ASSERT_TRUE(sync.SetProgression(State(R"({"inventory": {"items": [{"itemId": "capped", "amount": 12},
        {"itemId": "free", "amount": 500}]}})")));

    EXPECT_EQ(test.player.items.GetAmountOf("capped"), 10);
    EXPECT_EQ(test.player.items.GetAmountOf("free"), 500);
    // The inventory was empty before, so nothing was compared.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(StateSync, ItemDifferencesAreReportedBothWays) {
    test.AddItem("wood");
    test.AddItem("stone");
    test.Bind();
    // The three items cover the three kinds of difference: wood is on both sides with 4 against 5,
    // iron is on the server alone, and stone is on the client alone.
    test.player.items.AddItem("wood", 4, true);
    test.player.items.AddItem("stone", 1, true);

    ASSERT_TRUE(sync.SetProgression(State(R"({"inventory": {"items": [{"itemId": "wood", "amount": 5},
        {"itemId": "iron", "amount": 2}]}})")));

    EXPECT_TRUE(TestLog::Contains("Server and client has different amounts of item with id: wood srv: 5 cln: 4"));
    EXPECT_TRUE(TestLog::Contains("Server had item which is missing on client: iron 2"));
    EXPECT_TRUE(TestLog::Contains("Client had item which is missing from server: stone amount: 1"));
    // Three log lines, but a single warning for the whole inventory.
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(GameStateSynchronizer::itemDiscrepancyWarning)});
    // The server's list replaces the local one, so an item it does not name is gone afterwards.
    EXPECT_EQ(test.player.items.GetAmountOf("stone"), 0);
}

TEST_F(StateSync, AnEnergyRewardAgreesWithTheServersStateAtTheNextSync) {
    ItemConfig& energy = test.AddItem("energy", ItemType::Energy);
    test.Bind();
    test.player.items.AddItem("gold", 100, true);
    const int energyBefore = test.player.energy.energyWhenUpdated;

    // A pass tier claimed now, and a quest's reward that the server granted into the inbox, shown later.
    RewardResult claimed;
    // Local gold becomes 100 + 300 = 400, and the 50 of the waiting reward are not in the stack
    // yet. The server has counted both, hence its 450.
    claimed.everything.Add(&test.gold, 300);
    claimed.everything.Add(&energy, 5);
    test.player.items.AddRewardResult(claimed, "pass tier", false);
    auto waiting = std::make_shared<RewardResult>(true);
    waiting->inboxItemId = "local1";
    waiting->everything.Add(&test.gold, 50);
    waiting->everything.Add(&energy, 10);
    test.player.inbox.AddRewardResult(waiting, "quest");
    // The claimed 5 have reached the energy record, while the 10 in the inbox have not. Energy
    // never becomes an item stack here; if it did, the comparison would find an item that the
    // server's inventory lacks.
    EXPECT_EQ(test.player.energy.energyWhenUpdated, energyBefore + 5);
    EXPECT_FALSE(test.player.items.GetAllItems().contains("energy"));

    // The server holds energy in its energy record alone, and both rewards' gold.
    ASSERT_TRUE(sync.SetProgression(State(R"({"inventory": {"items": [{"itemId": "gold", "amount": 450}]},
        "energy": {"currentAmount": 45, "lastUpdatedThreshold": "1700000000000"}})")));

    // The comparison has to allow for the inbox: 400 in the stack and 50 waiting make the server's
    // 450, so there is nothing to warn about.
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(test.player.items.GetAmountOf("gold"), 400) << "the waiting reward's gold stays in the inbox";
    EXPECT_FALSE(test.player.items.GetAllItems().contains("energy"));
    ASSERT_EQ(test.player.inbox.items.size(), 1u) << "a waiting reward with energy is kept";
    EXPECT_EQ(test.player.inbox.items.at(0).inboxItemId, "local1");
    EXPECT_EQ(test.player.energy.energyWhenUpdated, 45);
}

TEST_F(StateSync, GuildIdDecidesWhatIsKeptOfTheGuild) {
    GuildProgressionData& guild = test.player.guild;
    guild.guildId = "g1";
    guild.guildState = std::make_shared<GuildState>(test.player, &test.content);
    sync.Debug_SetSkipNextDiscrepancyCheck();

    ASSERT_TRUE(sync.SetProgression(State(R"({"guildId": "g2"})")));
    EXPECT_EQ(guild.guildId, "g2");
    EXPECT_TRUE(guild.guildIdChanged);
    // Moving to another guild replaces the id and raises the change flag, but leaves a guild state
    // in place. Having no guild id, as in the next state, is what removes it.
    EXPECT_NE(guild.guildState, nullptr);

    ASSERT_TRUE(sync.SetProgression(State(R"({})")));
    EXPECT_EQ(guild.guildId, "");
    EXPECT_EQ(guild.guildState, nullptr);
}

TEST_F(StateSync, GuildChallengeEligibilityFallsBackToItsDefaults) {
    // A missing guildChallenge section gives opt-in and a minimum of 0. Inside a section that is
    // present, a minimum of 0 is replaced by 4, while another number such as 7 is kept.
    const struct {
        const char* gameModes;
        bool optIn;
        int minMembers;
    } cases[] = {{"{}", true, 0},
                 {R"({"guildChallenge": {"optIn": false, "minEligibleGuildMembers": 0}})", false, 4},
                 {R"({"guildChallenge": {"optIn": true, "minEligibleGuildMembers": 7}})", true, 7}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameModes);
        ASSERT_TRUE(sync.SetProgression(State(std::string(R"({"progress": {"gameModes": )") + c.gameModes + "}}")));
        EXPECT_EQ(test.player.guild.guildChallenge.optIn, c.optIn);
        EXPECT_EQ(test.player.guild.guildChallenge.minEligibleGuildMembers, c.minMembers);
        EXPECT_FALSE(test.player.guild.guildChallenge.eligibilityLock.has_value());
    }
}

TEST_F(StateSync, HeroGuildStateTakesTheFirstUnclaimedRewards) {
    // The state below carries no bomb cooldown, so this local one must be cleared instead of
    // surviving the sync.
    test.player.guild.guildBoss.bombCooldown = CooldownState{.numActivations = 2};

    ASSERT_TRUE(sync.SetProgression(State(R"({"progress": {"gameModes": {"guild": {"numGuildChanges": 3,
        "guildRewards": [{"setId": "first"}, {"setId": "second"}]}}}})")));

    const GuildBossPlayerProgressionData& guildBoss = test.player.guild.guildBoss;
    EXPECT_FALSE(guildBoss.bombCooldown.has_value());
    ASSERT_TRUE(guildBoss.unclaimedBossReward.has_value());
    // The record has room for one boss reward, and of the two sent the first is taken.
    EXPECT_EQ(guildBoss.unclaimedBossReward->setId, "first");
    EXPECT_FALSE(guildBoss.unclaimedSeasonEndReward.has_value());
    EXPECT_EQ(test.player.guild.numGuildChanges, 3);
}

TEST_F(StateSync, TreasureHuntsAreReplacedAndComparedWhenBothSidesHoldAsMany) {
    // One hunt here and one in the state: the equal number is what lets the two sides be compared.
    test.player.treasureHunt.treasureHunts["h1"] = {.treasureHuntProgressId = "h1", .tier = 1, .highestTier = 3};
    const std::string state = State(R"({"progress": {"gameModes": {"treasureHunts": {"treasureHunts": [
        {"treasureHuntProgressId": "h1", "tier": 2, "highestTier": 4, "numConsecutiveLosses": 1}]}}}})");

    ASSERT_TRUE(sync.SetProgression(state));

    // Tier, highest tier and losses all differ, yet the hunts produce one warning. The single
    // fields are named in the log.
    EXPECT_EQ(warnings, std::vector<std::string>{std::string(GameStateSynchronizer::treasureHuntDiscrepancyWarning)});
    EXPECT_TRUE(TestLog::Contains("TreasureHunt (progressId: h1) highestTier out of sync, client \"3\" server \"4\""));
    const TreasureHuntProgressionData expected{
        .treasureHuntProgressId = "h1", .tier = 2, .highestTier = 4, .numConsecutiveLosses = 1};
    EXPECT_EQ(test.player.treasureHunt.treasureHunts.at("h1"), expected);

    // A state without hunts leaves an empty record.
    ASSERT_TRUE(sync.SetProgression(State(R"({"progress": {"gameModes": {}}})")));
    EXPECT_TRUE(test.player.treasureHunt.treasureHunts.empty());
}

TEST_F(StateSync, GameConfigStateStartsTheDownloadOfAConfigTheAppLacksAndStoresTheUpgradePath) {
    gameConfigs.builtIn.multiConfigHash = "multi1";
    gameConfigs.builtIn.gameConfigs.push_back(GameConfigMetadataDto{.clientGameConfigHash = "v1"});
    // This text carries its own game-config state, so State adds no default one.
    const std::string state = R"({"gameConfigVersion": "v2", "multiHashVersion": "multi2"})";

    ASSERT_TRUE(sync.SetProgression(State(R"({"gameConfigState": )" + state + "}")));

    EXPECT_EQ(gameConfigs.fileDownloader.urls, std::vector<std::string>{"config/v2"});
    // The path starts at the built-in multi-config and ends at the versions the state names.
    const GameConfigUpgrade& upgrade = gameConfigs.upgrades.GetGameConfigUpgrade();
    EXPECT_EQ(upgrade.fromMultiConfig, "multi1");
    EXPECT_EQ(upgrade.toClientGameConfigVersion, "v2");
    EXPECT_EQ(upgrade.toMultiConfig, "multi2");

    // A built-in config needs no download.
    ASSERT_TRUE(sync.SetProgression(State(R"({"gameConfigState": {"gameConfigVersion": "v1"}})")));
    // The count is still the one download from the first sync, because v1 is among the built-in
    // configs.
    EXPECT_EQ(gameConfigs.fileDownloader.urls.size(), 1U);
}

TEST_F(StateSync, NewMultiConfigOfTheRunningGameConfigIsFollowedByTheSdk) {
    // Declared before the client, which uses its address, so that it is destroyed after it.
    TestBackEnd backEnd;
    TestSdkClient client(backEnd.Url());
    // The game-config hash equals the version in the state and the multi-config hash does not, so
    // the second is the one thing left to update.
    client.Api().SetGameConfigHash("v1");
    client.Api().SetMultiConfigHash("multi1");
    sync.SetClientApi(client.Api());

    ASSERT_TRUE(sync.SetProgression(
        State(R"({"gameConfigState": {"gameConfigVersion": "v1", "multiHashVersion": "multi2"}})")));

    EXPECT_EQ(client.Api().GetMultiConfigHash(), "multi2");
    EXPECT_TRUE(TestLog::Contains("Updating multiConfigVersion only: multi1 -> multi2"));
}

TEST_F(StateSync, AsyncParseReadsOffTheMainThreadAndAnswersOnIt) {
    std::vector<std::string> names;
    std::vector<std::thread::id> threads;
    const auto answer = [&](PlayerStateDto state) {
        names.push_back(state.hero->name);
        threads.push_back(std::this_thread::get_id());
    };
    // Announced before the routines start, since the failing parse runs on another thread and may
    // log at any moment after that.
    TestLog::ExpectError("Failed to deserialize object");

    const RoutineHandle read = BackgroundTaskStarterExtensions::StartRoutineAsync(
        RoutineStarter::Shared(),
        GameStateSynchronizer::AsyncParse<PlayerStateDto>(State(R"({"name": "async"})"), answer));
    const RoutineHandle broken = BackgroundTaskStarterExtensions::StartRoutineAsync(
        RoutineStarter::Shared(), GameStateSynchronizer::AsyncParse<PlayerStateDto>("{broken", answer));
    // The answers arrive while frames are stepped. Ten frames are the limit, so a routine that
    // never ends fails the checks below instead of hanging the run.
    for (int frame = 0; frame < 10 && (read.IsRunning() || broken.IsRunning()); ++frame) {
        engine::FrameLoop::Step();
    }

    // One name for two routines: the unreadable text ends in a logged error and its answer is
    // never called.
    EXPECT_EQ(names, std::vector<std::string>{"async"});
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
}  // namespace grix
