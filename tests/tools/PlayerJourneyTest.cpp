/*
 * Takes a new player through starting, fighting and finishing campaign encounters, and checks the
 * player's record against what reaches a scripted back end. A change is made in the record at
 * once, while its event waits in a queue that empties only as the clients are stepped, so the
 * tests alternate between acting on the facade and stepping until a condition holds. `Start` has
 * to come before any use of the facade, since it binds the record and builds the services. The
 * round id that a start yields is then reported with the battle's end. Battles are really played
 * by bots, and the facade learns of them through that report alone.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/flow/GameStats.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "content/schedules/EnergyConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/IRoutineStarter.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/client/LevelPlayData.h"
#include "platform/crash/LogUploadManager.h"
#include "progress/LockProgression.h"
#include "progress/encounters/ActiveGameRounds.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroStats.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "sdk/login/DeviceData.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/services/LongPoller.h"
#include "sdk/tracking/TrackingQueue.h"
#include "sdk/web/WebSender.h"
#include "services/GameServices.h"
#include "services/LogUploadService.h"
#include "services/PlayerEventService.h"
#include "services/ServiceEndpoint.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventService.h"
#include "services/events/GameEventServiceSettings.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/PlatformSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestGameConfigUpdates.h"
#include "support/logic/TestSdkClient.h"
#include "support/tools/HeadlessCampaign.h"
#include "tools/headless/BotLevelTester.h"

namespace grix {
namespace {

/// A new player of the sample game with the whole progression facade, as the composition root builds it, over the
/// game services and the SDK against a back end on loopback whose answers a test scripts by event type. The
/// campaign's first location is played by the bots with the small creatures.
class PlayerJourney : public testing::Test {
protected:
    PlayerJourney() {
        // The current energy is worked out for a given time, so each test sets out from the same
        // moment.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // A search that finds nothing ends the turn.
        TestLog::AllowErrors("no possible moves");
        // Points to a member of this same fixture, so the two live equally long.
        activeBuildSettings.buildSettings = &buildSettings;
        activeBuildSettings.version = "1.0.0";
        activeBuildSettings.buildNumber = 1;
        campaign.player.neverSave = true;
        backEnd.SetResponseData("START_LOCATION_3", R"({"gameplaySeed":11,"unitLootSeed":22})");
        // Gold of the reward and of its loot node's one roll.
        backEnd.SetResponseData("COMPLETE_LOCATION_3", R"({"rewardResult":{
            "otherItems":[{"itemId":"currency_gold","amount":45}],
            "lootNodeResult":{"lootNodeId":"lootnode_world1","results":[{"itemId":"currency_gold","amount":30}]}}})");
    }

    // The order matters: the record is loaded and bound to the content first, the services are
    // then built over it, and the facade comes last because it takes the services. Call it once at
    // the head of a test; the fixture has neither services nor facade before that.
    UserProgression& Start() {
        // As a run does after loading the record: its load step, then binding it to the content.
        campaign.player.OnLoad();
        campaign.player.InitModel(&campaign.battle.universe, campaign.content, Settings());
        campaign.player.hero.level = 1;
        services = std::make_unique<GameServices>(client.Api(), campaign.player, Settings(), activeBuildSettings,
                                                  buildSettings, webSender, gameEvents, playerEvents, endpoints,
                                                  campaign.battle.universe, longPoller, synchronizer, client.SaveData(),
                                                  deviceData, campaign.content, trackingQueue, platformSettings);
        return Restart();
    }

    /// A new facade over the same record, as a new run builds after loading it.
    UserProgression& Restart() {
        // The old facade goes first because it was given a reference to the upload manager that
        // the next statement replaces. A reference that an earlier `Start` or `Restart` returned
        // is dead from here on.
        progression.reset();
        logAutoUploadManager =
            std::make_unique<LogAutoUploadManager>(*services, logUploadService, buildSettings, logUploadManager);
        progression = std::make_unique<UserProgression>(*services, gameEvents, campaign.player,
                                                        campaign.battle.universe, Settings(), campaign.content,
                                                        *logAutoUploadManager, gameConfigs.upgrades, client.Api());
        return *progression;
    }

    Settings& Settings() { return campaign.battle.settings; }

    // Steps the SDK client and the player events once a frame and then asks the condition, so
    // queued events travel only while this runs. The result is false when the condition never came
    // true before the stepping gave up. The condition is asked once a frame and may therefore
    // count frames.
    bool Run(const std::function<bool()>& condition) {
        return TestSdkClient::StepUntil([&] {
            client.Api().Update();
            playerEvents.Update();
            return condition();
        });
    }

    /// As `Run`, with the facade stepped each frame as the running client steps it.
    bool RunWithFacade(const std::function<bool()>& condition) {
        return Run([&] {
            progression->Update();
            return condition();
        });
    }

    // Counts the events of a type that are still waiting in the queue: 1 after one was queued, 0
    // once it has left. It is also 0 when none was ever queued, so a wait for 0 says little alone
    // and is paired with a look at what the back end applied.
    int Sent(const std::string& type) {
        int sent = 0;
        for (const GameEvent& event : client.Api().GetGameEventQueueProcessor().QueuedEvents()) {
            sent += event.gameEventType == type ? 1 : 0;
        }
        return sent;
    }

    // Reads the items of the record. Gold that still lies in the inbox is not part of it until it
    // is claimed.
    int Gold() const { return campaign.player.items.GetAmountOf(campaign.content.standardItems.goldItem); }

    int Energy() const { return campaign.player.energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()); }

    // Index 0 is the location's normal encounter and index 1 its heroic one. The cost is set here
    // because both the start and the completion are checked against it.
    std::shared_ptr<Encounter> MakeEncounter() {
        std::shared_ptr<Encounter> encounter = campaign.MakeEncounter(0);
        encounter->totalEnergyCost = campaign.location->GetEnergyCost(0);
        return encounter;
    }

    /// Starts and waits for the answer; the error code, or "" for a start, whose round is kept in `gameRoundId`.
    std::string StartEncounter(const std::shared_ptr<Encounter>& encounter, bool offline = false) {
        // Stays unset until the callback runs, which tells "no answer yet" from the text for a
        // successful start. The callback may run before `StartEncounter` returns or during the
        // stepping below; both end up here.
        std::optional<std::string> answer;
        progression->encounterProgression->StartEncounter(
            encounter,
            [&](std::optional<StartEncounterResponse> response, MaybeError error) {
                // An error wins over a response. With neither of them the text is "no answer",
                // which a test cannot mistake for a start.
                answer = error ? error->ErrorCode() : response ? "" : "no answer";
                gameRoundId = response ? response->gameRoundId : "";
            },
            nullptr, false, offline, false);
        EXPECT_TRUE(Run([&] { return answer.has_value(); }));
        return answer.value_or("timed out");
    }

    /// Has the hard bot play the encounter's level and reports the battle as the battle scene does.
    bool PlayAndComplete(const std::shared_ptr<Encounter>& encounter, const std::string& gameRoundId, bool quit) {
        BotLevelTester tester;
        // Fought by a hero of level 1 made for the battle, not by the record's hero, so the
        // outcome does not hang on the player's progress.
        const LevelTestResult result =
            tester.TestPlay(encounter, HeroStats(1, {}), false, 60000, campaign.hardAi, campaign.hardAi);
        EXPECT_NE(result.gameResult, nullptr);
        if (result.gameResult == nullptr) {
            return false;
        }
        std::shared_ptr<GameEndData> gameEnd = result.gameResult;
        if (quit) {
            // The bot has won by now; this end reason alone makes `IsVictory` false. It must be
            // set before the play data and the end data are built below, since they take the
            // outcome from `gameEnd`.
            gameEnd->endReason = LevelPlayData::LevelEndReason::Quit;
        }
        EXPECT_EQ(gameEnd->IsVictory(), !quit) << "the hard bot wins the small level";
        const LevelPlayData playData(campaign.level->data.id, gameEnd);
        const GameStats& stats = gameEnd->gameStats;
        const EncounterEndData endData(gameRoundId, gameEnd->gameStartServerTime, gameEnd->IsVictory(), quit, false,
                                       false, true, stats.enemiesKilledLoot, stats.enemiesKilled,
                                       gameEnd->damageDealtToEnemy, {});
        bool answered = false;
        const auto done = [&](MaybeError error, std::optional<CompleteEncounterResponse>) {
            EXPECT_FALSE(error) << (error ? error->ErrorCode() : "");
            answered = true;
        };
        // The same function is given for both callbacks, so whichever reports first ends the wait,
        // and an error from either fails the test.
        progression->encounterProgression->CompleteEncounter(encounter, &playData, endData, done, done);
        return Run([&] { return answered; });
    }

    // The order of these members is a rule to keep. They are built from top to bottom and
    // destroyed in reverse, and later ones take earlier ones: the client needs the back end's
    // address, the services need the client. The facade stands below everything it refers to, so
    // it is destroyed before them.
    HeadlessCampaign campaign;
    TestBackEnd backEnd;
    TestSdkClient client{backEnd.Url()};
    BuildSettings buildSettings;
    ActiveBuildSettings activeBuildSettings;
    GameEventServiceSettings serviceSettings;
    GameEventSender sender{client.Api()};
    GameEventService gameEvents{
        client.Api(), sender, campaign.battle.settings, buildSettings, RoutineStarter::Shared(), serviceSettings};
    MultiConfigDataDto multiConfig;
    PlayerEventService playerEvents{client.Api(), client.PlayerEvents(), buildSettings, campaign.battle.settings,
                                    multiConfig};
    EnvironmentData environment{"test", ""};
    ServiceEndpointData endpoints{environment};
    WebSender webSender{RoutineStarter::Shared()};
    LongPoller longPoller{RoutineStarter::Shared(), client.SaveData(), client.Endpoints(), client.Api()};
    TestGameConfigUpdates gameConfigs;
    GameStateSynchronizer synchronizer{
        buildSettings,        nullptr, campaign.content, campaign.player, gameConfigs.upgrades, gameConfigs.builtIn,
        gameConfigs.downloads};
    DeviceData deviceData{"1.0.0.1", Store::Google, "grix", "1", "com.grix.test", "test", "main"};
    TrackingQueue trackingQueue;
    PlatformSettings platformSettings;
    // Empty until `Start`, since the services are built over a record that is already bound to its
    // content.
    std::unique_ptr<GameServices> services;
    LogUploadService logUploadService{client.Api(), [] { return std::string(); }, activeBuildSettings};
    LogUploadManager logUploadManager{logUploadService};
    std::unique_ptr<LogAutoUploadManager> logAutoUploadManager;
    std::unique_ptr<UserProgression> progression;
    // The round of the latest start made through `StartEncounter`, or empty when that start
    // failed.
    std::string gameRoundId;
};

TEST_F(PlayerJourney, ANewPlayerWinsTheFirstEncounterAndKeepsWhatFollowsOverARestart) {
    UserProgression& game = Start();
    // Building the facade queued this claim. Nothing has been stepped yet, so it still waits.
    EXPECT_EQ(Sent("CLAIM_START_STATE"), 1);
    EXPECT_TRUE(campaign.player.claimedStartState);

    // Summons a creature of the start state and puts it into the line-up that the campaign plays.
    const ItemConfig* shards = campaign.content.GetItem("summon_shard_landwight");
    // Each link of the chain is checked before the next is followed, as the creature is reached
    // through the item that unlocks it.
    ASSERT_TRUE(shards != nullptr && shards->gem && shards->gem->unlocks != nullptr);
    const UnitTypeConfig* landwight = shards->gem->unlocks;
    // The headless campaign's table holds only its small creatures; a restart finds the summoned one by its id.
    campaign.content.units.insert_or_assign(landwight->id, landwight);
    ASSERT_TRUE(game.unitProgression->SummonUnit(landwight, true, true));
    ASSERT_NE(campaign.player.units.GetUnitProgress(landwight), nullptr);
    const std::shared_ptr<Encounter> encounter = MakeEncounter();
    bool eventLineup = false;
    const std::string lineupId = game.unitProgression->GetLineupId(nullptr, *encounter, eventLineup);
    ASSERT_TRUE(game.unitProgression->UpdateLineup(landwight->element, lineupId, landwight->id, true, true));
    EXPECT_EQ(campaign.player.units.lineups.GetLineup(lineupId).lineup[landwight->element], landwight->id);

    // The first location's campaign quest starts by itself, once, as soon as the facade runs.
    QuestsProgressionData& quests = campaign.player.quests;
    const QuestInstancePtr quest = quests.GetQuestInstance("quest_story_first_victory");
    ASSERT_NE(quest, nullptr);
    ASSERT_TRUE(RunWithFacade([&] { return quests.IsQuestActive(*quest); }));
    // The quest's start must have left the queue here, or the check after the restart at the end
    // of the test would count this one.
    ASSERT_TRUE(RunWithFacade([&] { return Sent("START_QUESTS") == 0; }));
    EXPECT_FALSE(quests.IsQuestStartedAndObjectivesCompleted(*quest));

    const LocationConfig* next = campaign.location->unlocksLocations.at(0);
    EXPECT_FALSE(LockProgression::IsLocationUnlocked(campaign.player, next));
    const int energyBefore = Energy();
    const int gold = Gold();
    ASSERT_EQ(StartEncounter(encounter), "");
    // An encounter is paid for in two parts. Say the total is 6 and this part is 1: the start
    // takes 1, and after a win the energy is 6 lower than before the start.
    const int startPart = campaign.content.energy->GetStartEncounterEnergyCost(encounter->totalEnergyCost, "");
    EXPECT_GT(startPart, 0);
    EXPECT_EQ(Energy(), energyBefore - startPart);
    ASSERT_FALSE(gameRoundId.empty());

    ASSERT_TRUE(PlayAndComplete(encounter, gameRoundId, false));
    EXPECT_EQ(Energy(), energyBefore - encounter->totalEnergyCost);
    EXPECT_TRUE(campaign.player.locations.HasCompletedEncounterOnce(campaign.location, 0));
    EXPECT_TRUE(LockProgression::IsLocationUnlocked(campaign.player, next)) << "the next location opens";
    // An empty place in the queue does not prove that the event arrived, so the number of applied
    // events is checked along with it.
    ASSERT_TRUE(Run([&] { return Sent("COMPLETE_LOCATION_3") == 0 && backEnd.AppliedEventIds().size() >= 4; }));

    // The server's loot and the reward's experience wait in the inbox until they are shown.
    ASSERT_EQ(campaign.player.inbox.items.size(), 1U);
    ASSERT_TRUE(game.inboxProgression->ClaimNextReward());
    // The 45 is the reward's own entry in the scripted answer. The 30 listed under the loot node
    // are not added on top, or the sum would be 75.
    EXPECT_EQ(Gold(), gold + 45);
    EXPECT_TRUE(campaign.player.inbox.items.empty());
    const int xp = encounter->GetReward(true)->xp;  // the first win's reward
    ASSERT_GT(xp, 0);
    EXPECT_EQ(campaign.player.inbox.PeekDelayedXp(), xp);
    // Has to be worked out before the experience is applied, because the next step changes the
    // level and the experience that it starts from.
    const LevelXpTable::LevelAndXp expected = campaign.content.playerLevelXpTable->GetLevelAndXpAfter(
        campaign.player.hero.level, campaign.player.hero.xpOnLevel, xp);
    EXPECT_EQ(campaign.player.inbox.PopAndApplyDelayedXp(), xp);
    EXPECT_EQ(campaign.player.hero.level, expected.level);
    EXPECT_EQ(campaign.player.hero.xpOnLevel, expected.xp);

    // The won battle completes the quest, which is claimed at its location: its gold at once, its experience later.
    EXPECT_TRUE(quests.IsQuestStartedAndObjectivesCompleted(*quest));
    const std::shared_ptr<const Reward> questReward = quests.GetReward(*quest, 0);
    ASSERT_NE(questReward, nullptr);
    const int goldBeforeQuest = Gold();
    // Taken before the claim, so the checks below measure what the claim adds, whatever was
    // applied earlier.
    const size_t appliedBeforeQuest = backEnd.AppliedEventIds().size();
    const int claimsBeforeQuest = backEnd.TimesApplied("CLAIM_QUEST_2");
    bool claimed = false;
    ASSERT_TRUE(game.questsProgression->TryClaimQuest(quest, campaign.location, [&](const MaybeError& error) {
        EXPECT_FALSE(error);
        claimed = true;
    }));
    // No stepping lies between the claim and this check, so the callback must have run inside
    // `TryClaimQuest`.
    EXPECT_TRUE(claimed) << "a reward that needs no server is handed out at once";
    EXPECT_EQ(Gold(), goldBeforeQuest + 100);
    // The battle's experience was popped above, so what waits now is the quest's alone.
    EXPECT_EQ(campaign.player.inbox.PeekDelayedXp(), questReward->xp);
    EXPECT_FALSE(quests.CanClaimQuest(quest)) << "claimed once";
    // A second attempt must return false and queue nothing; a second event would show in the count
    // of applied claims below.
    EXPECT_FALSE(game.questsProgression->TryClaimQuest(quest, campaign.location, nullptr));
    ASSERT_TRUE(RunWithFacade([&] { return Sent("CLAIM_QUEST_2") == 0; }));
    // The wait before this one ends when the claim leaves the queue. This one ends when the back
    // end has applied something new, without which the count below could be read too early.
    ASSERT_TRUE(Run([&] { return backEnd.AppliedEventIds().size() > appliedBeforeQuest; }));
    // The claim may start the story's next quest too; the claim itself is applied once.
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_QUEST_2"), claimsBeforeQuest + 1) << "the claim reaches the server once";

    // A restart reads the record from its saved text and claims nothing again.
    auto restored = std::make_unique<UserProgressionData>();
    restored->neverSave = true;
    // Bound to the content before it reads, as the loader's record is.
    restored->InitModel(&campaign.battle.universe, campaign.content, Settings());
    // Goes through text, so a field that is not written or not read back shows up as a difference
    // from the live record in the checks below.
    ReadJson(ToJson(campaign.player), *restored);
    restored->OnLoad();
    restored->InitModel(&campaign.battle.universe, campaign.content, Settings());
    EXPECT_EQ(restored->energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()), Energy());
    EXPECT_EQ(restored->items.GetAmountOf(campaign.content.standardItems.goldItem), Gold());
    EXPECT_EQ(restored->hero.xpOnLevel, campaign.player.hero.xpOnLevel);
    EXPECT_EQ(restored->hero.level, campaign.player.hero.level);
    EXPECT_TRUE(restored->locations.HasCompletedEncounterOnce(campaign.location, 0));
    EXPECT_TRUE(LockProgression::IsLocationUnlocked(*restored, next));
    // Found through the content's table of units, which is why the creature was entered there
    // before it was summoned.
    EXPECT_NE(restored->units.GetUnitProgress(landwight), nullptr);
    EXPECT_EQ(restored->units.lineups.GetLineup(lineupId).lineup[landwight->element], landwight->id);
    const QuestInstancePtr restoredQuest = restored->quests.GetQuestInstance("quest_story_first_victory");
    ASSERT_NE(restoredQuest, nullptr);
    EXPECT_FALSE(restored->quests.CanClaimQuest(restoredQuest));
    EXPECT_FALSE(restored->quests.CanStartQuest(restoredQuest));
    // The new facade runs over the fixture's own record, which already holds the claim; the
    // restored copy is used for comparison alone.
    Restart();
    EXPECT_EQ(Sent("CLAIM_START_STATE"), 0) << "the first claim was sent, and none follows";
    int frames = 0;
    // There is no event to wait for when nothing should happen, so the facade gets a fixed number
    // of steps: the condition comes true in the 13th frame, after 13 updates. The returned value
    // carries no news here.
    RunWithFacade([&] { return ++frames > 12; });
    EXPECT_EQ(Sent("START_QUESTS"), 0) << "a claimed quest does not start again";
}

TEST_F(PlayerJourney, ADefeatKeepsOnlyTheStartsCostAndCompletesNothing) {
    Start();
    const QuestInstancePtr quest = campaign.player.quests.GetQuestInstance("quest_story_first_victory");
    ASSERT_NE(quest, nullptr);
    // The quest must be running before the battle. If it had not started, the last check of this
    // test would hold without saying anything about the defeat.
    ASSERT_TRUE(RunWithFacade([&] { return campaign.player.quests.IsQuestActive(*quest); }));
    const std::shared_ptr<Encounter> encounter = MakeEncounter();
    const int energyBefore = Energy();
    ASSERT_EQ(StartEncounter(encounter), "");
    const int startPart = campaign.content.energy->GetStartEncounterEnergyCost(encounter->totalEnergyCost, "");

    ASSERT_TRUE(PlayAndComplete(encounter, gameRoundId, true));
    // Four events are due: the claim of the start state, the quest's start, the encounter's start
    // and its failure.
    ASSERT_TRUE(Run([&] { return Sent("FAIL_LOCATION") == 0 && backEnd.AppliedEventIds().size() >= 4; }));
    // After a defeat the rest of the total is not charged. With a total of 6 and a start part of
    // 1, the player is down 1.
    EXPECT_EQ(Energy(), energyBefore - startPart);
    EXPECT_FALSE(campaign.player.locations.HasCompletedEncounterOnce(campaign.location, 0));
    EXPECT_FALSE(LockProgression::IsLocationUnlocked(campaign.player, campaign.location->unlocksLocations.at(0)));
    EXPECT_TRUE(campaign.player.inbox.items.empty());
    EXPECT_FALSE(campaign.player.quests.IsQuestStartedAndObjectivesCompleted(*quest)) << "only a victory counts";
}

TEST_F(PlayerJourney, AStartThatTheServerRefusesGivesBackWhatItTook) {
    Start();
    const std::shared_ptr<Encounter> normal = MakeEncounter();
    ASSERT_EQ(StartEncounter(normal), "");
    ASSERT_TRUE(PlayAndComplete(normal, gameRoundId, false));

    // The heroic encounter is the one that the server must allow.
    backEnd.SetFailure("START_LOCATION_3", "NOT_ALLOWED");
    std::shared_ptr<Encounter> heroic = campaign.MakeEncounter(1);
    heroic->totalEnergyCost = campaign.location->GetEnergyCost(1);
    // A refusal can reach the caller only if the start waits for the server. A start that does not
    // need it has already been answered as a success, as the last test shows.
    ASSERT_TRUE(heroic->StartEncounterRequiresOnline(false));
    // Read after the normal encounter, so that its cost stays out of the comparison.
    const int energyBefore = Energy();
    TestLog::AllowErrors("NOT_ALLOWED");
    std::optional<std::string> answer;
    // Called directly because one argument differs from those that the fixture's `StartEncounter`
    // passes, and because the response itself has to be absent here.
    progression->encounterProgression->StartEncounter(
        heroic,
        [&](std::optional<StartEncounterResponse> response, MaybeError error) {
            EXPECT_FALSE(response);
            answer = error ? error->ErrorCode() : "started";
        },
        nullptr, true, false, false);
    ASSERT_TRUE(Run([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, "NOT_ALLOWED");
    EXPECT_EQ(Energy(), energyBefore) << "the spent energy is refunded";
    EXPECT_FALSE(campaign.player.locations.HasCompletedEncounterOnce(campaign.location, 1));
}

TEST_F(PlayerJourney, ACampaignStartNeedsNoServerAndReachesItOnceItAnswers) {
    Start();
    // The claim of the start state is already queued, so these two failures meet the queue's first
    // attempts, whichever events they carry. The queue has to try again for the counts at the end
    // to come out.
    backEnd.AddFaults({TestBackEnd::Fault::Status500, TestBackEnd::Fault::Status500});
    const std::shared_ptr<Encounter> encounter = MakeEncounter();
    const int energyBefore = Energy();
    bool answered = false;
    progression->encounterProgression->StartEncounter(
        encounter,
        [&](std::optional<StartEncounterResponse> response, MaybeError error) {
            EXPECT_FALSE(error);
            // A failed assertion leaves just this callback. `answered` then stays false, and the
            // check after the call stops the test.
            ASSERT_TRUE(response);
            gameRoundId = response->gameRoundId;
            answered = true;
        },
        nullptr, false, false, false);
    // Nothing is stepped between the call and this line, so the answer cannot have come from the
    // server.
    ASSERT_TRUE(answered) << "before returning";
    EXPECT_LT(Energy(), energyBefore);

    ASSERT_TRUE(PlayAndComplete(encounter, gameRoundId, false));
    EXPECT_TRUE(campaign.player.locations.HasCompletedEncounterOnce(campaign.location, 0));
    // Waits for the whole queue and not for one type, so that the repeated attempts are over
    // before the applied events are counted.
    ASSERT_TRUE(Run([&] { return client.Api().GetGameEventQueueProcessor().QueuedEvents().empty(); }));
    // The failed attempts add nothing, and an event applied twice would make it 4. No quest start
    // is among them, because this test steps the clients without the facade.
    EXPECT_EQ(backEnd.AppliedEventIds().size(), 3U) << "the start claim, the start and the completion, once each";
}

}  // namespace
}  // namespace grix
