#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Tracked.h"
#include "battle/flow/GameStats.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/schedules/EnergyConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/IRoutineStarter.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterSynchronizer.h"
#include "features/encounters/logic/MockEncounterSynchronizer.h"
#include "messages/requests/events/EncounterRequests.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/ActiveGameRounds.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "sdk/events/PlayerEventDtos.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventService.h"
#include "services/events/GameEventServiceSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

/// The sample content, a new player bound to it, and the real game-event service over the SDK and a loopback back
/// end whose answers a test scripts by event type.
class EncounterSynchronizerTest : public testing::Test {
protected:
    // The clock is fixed before anything here asks for the time. The content has to be loaded
    // before the player is bound to it and given its start state, and the location is taken from
    // that loaded content. The synchronizer is a member, so it already exists when this body runs.
    EncounterSynchronizerTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(content);
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        player.SetStartState(content);
        location = content.standardLocations.firstLocation;
    }

    // Updates the client before it looks at the condition in each step, so a condition that is
    // already true still costs one update. The result tells whether the condition was met, which
    // is why callers wrap it in ASSERT_TRUE.
    bool Run(const std::function<bool()>& condition) {
        return TestSdkClient::StepUntil([&] {
            client.Api().Update();
            return condition();
        });
    }

    // Reads the location at the time of the call, so a test that swaps the location first gets an
    // encounter of the new one. The total cost is filled in by hand because the tests work out the
    // refundable start part from it.
    std::shared_ptr<Encounter> MakeEncounter(int index) {
        auto encounter = std::make_shared<Encounter>(location, nullptr, index);
        encounter->totalEnergyCost = location->GetEnergyCost(index);
        return encounter;
    }

    int Energy() const { return player.energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()); }

    // Gives the first queued event of the type, or null if there is none. The pointer leads into
    // the queue's own list, so use it before the queue is pumped or changed.
    const GameEvent* QueuedOfType(const std::string& type) {
        for (const GameEvent& event : client.Api().GetGameEventQueueProcessor().QueuedEvents()) {
            if (event.gameEventType == type) {
                return &event;
            }
        }
        return nullptr;
    }

    // The order of these members matters, as C++ builds them from top to bottom: the client needs
    // the back end's address, the sender needs the client, the service needs the sender and the
    // settings, and the synchronizer needs the service. They are destroyed in the opposite order,
    // so no user outlives what it refers to.
    GameConfig content;
    Settings settings;
    UserProgressionData player;
    const LocationConfig* location = nullptr;
    TestBackEnd backEnd;
    TestSdkClient client{backEnd.Url()};
    BuildSettings buildSettings;
    GameEventServiceSettings serviceSettings;
    GameEventSender sender{client.Api()};
    GameEventService service{client.Api(), sender, settings, buildSettings, RoutineStarter::Shared(), serviceSettings};
    EncounterSynchronizer synchronizer{service, player, content, settings, nullptr};
};

TEST_F(EncounterSynchronizerTest, AnOfflineStartAnswersAtOnceWithSeedsItSendsAlong) {
    ASSERT_NE(location, nullptr);
    // Stays empty unless the callback runs, so the assertion right after the call, with no pumping
    // in between, proves that the answer came synchronously.
    std::optional<StartEncounterResponse> answer;
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    synchronizer.StartEncounter(
        MakeEncounter(0), now, TimeManager::ServerTimeUtc(),
        [&](std::optional<StartEncounterResponse> response, MaybeError error) {
            EXPECT_FALSE(error);
            answer = response;
        },
        false, false, false);

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->startedOn, now);
    EXPECT_FALSE(answer->raidState);
    EXPECT_NE(player.activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge), nullptr);
    EXPECT_TRUE(player.locations.IsLocationStartedBefore(location));
    // Nothing has been pumped yet, so the start event is still waiting in the queue and its text
    // can be read.
    const GameEvent* sent = QueuedOfType("START_LOCATION_3");
    ASSERT_NE(sent, nullptr);
    // The battle runs on the seeds in the answer while the server learns them from the event, so
    // both must carry the same numbers: an answer with gameplay seed 7 needs
    // "offlineGameplaySeed":7 in the text. The loot seed follows the same rule.
    EXPECT_NE(sent->eventData.text.find(fmt::format("\"offlineGameplaySeed\":{}", answer->startGameSeeds.gameplaySeed)),
              std::string::npos)
        << sent->eventData.text;
    EXPECT_NE(sent->eventData.text.find(fmt::format("\"offlineUnitLootSeed\":{}", answer->startGameSeeds.unitLootSeed)),
              std::string::npos)
        << sent->eventData.text;
}

TEST_F(EncounterSynchronizerTest, AnOnlineStartTakesTheServersSeedsAndUnits) {
    // The answer is scripted before the start. Encounter index 1 is one that waits for the server,
    // unlike index 0 in the test above, so the values 11, 22 and unit_a can have come from nowhere
    // but this text.
    backEnd.SetResponseData("START_LOCATION_3",
                            R"({"gameplaySeed":11,"unitLootSeed":22,"droppableUnitIds":["unit_a"],"e":true})");
    std::optional<StartEncounterResponse> answer;
    bool called = false;
    synchronizer.StartEncounter(
        MakeEncounter(1), TimeManager::CurrentClientTimeUtc(), TimeManager::ServerTimeUtc(),
        [&](std::optional<StartEncounterResponse> response, MaybeError error) {
            EXPECT_FALSE(error);
            answer = response;
            called = true;
        },
        false, false, false);
    // Checked before any pumping: an online start must not call back on its own, or the battle
    // would begin without the server's seeds.
    EXPECT_FALSE(called);
    ASSERT_TRUE(Run([&] { return called; }));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->startGameSeeds.gameplaySeed, 11);
    EXPECT_EQ(answer->startGameSeeds.unitLootSeed, 22);
    EXPECT_EQ(answer->droppableUnits, std::vector<std::string>{"unit_a"});
    EXPECT_TRUE(answer->requestReplay);
    EXPECT_NE(player.activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge), nullptr);
}

// A start costs a part of the encounter's total energy, and a refusal must return that part and no
// more. With 30 energy and a start part of 2, the player stands at 28 after spending and must be
// back at 30; returning a total of 6 instead would show 34.
TEST_F(EncounterSynchronizerTest, ARefusedStartEndsItsRoundAndGivesBackOnlyTheStartPartOfTheCost) {
    backEnd.SetFailure("START_LOCATION_3", "NOT_ALLOWED");
    const std::shared_ptr<Encounter> encounter = MakeEncounter(1);
    const int startPart = content.energy->GetStartEncounterEnergyCost(encounter->totalEnergyCost, "");
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    // The test pays the start part itself before it calls the synchronizer, so that the refund is
    // the one change in energy between afterSpending and the final check.
    player.energy.SpendEnergy(startPart, now);
    const int afterSpending = Energy();
    MaybeError received;
    bool called = false;
    synchronizer.StartEncounter(
        encounter, now, TimeManager::ServerTimeUtc(),
        [&](std::optional<StartEncounterResponse> response, MaybeError error) {
            EXPECT_FALSE(response);
            received = error;
            called = true;
        },
        false, false, false);
    ASSERT_TRUE(Run([&] { return called; }));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->ErrorCode(), "NOT_ALLOWED");
    EXPECT_EQ(Energy(), afterSpending + startPart);
    // The refused round must be gone from the active rounds as well, or the player would seem to
    // be still in a battle that the server did not allow.
    EXPECT_EQ(player.activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge), nullptr);
}

TEST_F(EncounterSynchronizerTest, AnOfflineStartThatTheServerRefusesGivesBackItsEnergyAndKeepsItsQueuedEndBack) {
    const std::shared_ptr<Encounter> encounter = MakeEncounter(0);
    const int startPart = content.energy->GetStartEncounterEnergyCost(encounter->totalEnergyCost, "");
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    player.energy.SpendEnergy(startPart, now);
    const int afterSpending = Energy();
    Tracked listener;
    std::string refusedRound;
    // The start callback has already reported success by the time the refusal comes, so this
    // separate signal is the way to learn of it. It carries the round's id, which lets the
    // listener match it to the battle under way.
    synchronizer.onStartRefusedAfterItBegan.Subscribe(
        &listener, [&](const std::string& gameRoundId, const Error&) { refusedRound = gameRoundId; });
    std::string gameRoundId;
    synchronizer.StartEncounter(
        encounter, now, TimeManager::ServerTimeUtc(),
        [&](std::optional<StartEncounterResponse> response, MaybeError) { gameRoundId = response->gameRoundId; }, false,
        false, false);
    ASSERT_FALSE(gameRoundId.empty()) << "the battle begins at once";
    // The battle is won before the start has its answer: its completion waits in the queue behind it.
    int completions = 0;
    // Of the two handlers passed to this call, the first hears of a victory and the second of a
    // defeat. The third argument from the left of the handlers' group aside, what matters here is
    // that no reward is given, so the victory can be answered locally.
    synchronizer.CompleteEncounter(
        encounter, true, false, nullptr, {}, {}, nullptr, gameRoundId, false, 0,
        [&](MaybeError, std::optional<CompleteEncounterResponse>) { ++completions; }, nullptr, false);
    EXPECT_EQ(completions, 1) << "answered at once, as the reward needs no server";
    ASSERT_NE(QueuedOfType("COMPLETE_LOCATION_3"), nullptr);

    // The server's refusal of the start, as the queue hands it to the start's callback.
    const GameEvent* start = QueuedOfType("START_LOCATION_3");
    ASSERT_TRUE(start != nullptr && start->callback);
    // Calls the queued event's callback directly, so neither the back end nor the queue's sending
    // takes part. Both events are therefore still queued when the refusal arrives, which is the
    // situation under test.
    start->callback("", Error("not_allowed", "not_allowed: refused"));

    EXPECT_EQ(refusedRound, gameRoundId);
    EXPECT_EQ(Energy(), afterSpending + startPart);
    EXPECT_EQ(player.activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge), nullptr);
    EXPECT_EQ(QueuedOfType("COMPLETE_LOCATION_3"), nullptr) << "the end of a battle never started is not sent";
}

TEST_F(EncounterSynchronizerTest, AnOfflineStartThatTheServerTakesIsLeftAsItIs) {
    std::string gameRoundId;
    synchronizer.StartEncounter(
        MakeEncounter(0), TimeManager::CurrentClientTimeUtc(), TimeManager::ServerTimeUtc(),
        [&](std::optional<StartEncounterResponse> response, MaybeError) { gameRoundId = response->gameRoundId; }, false,
        false, false);
    // Subscribing after the start misses nothing, as no pumping has happened yet that could bring
    // the server's answer.
    Tracked listener;
    bool refused = false;
    synchronizer.onStartRefusedAfterItBegan.Subscribe(&listener, [&] { refused = true; });
    const GameEventQueueProcesser& queue = client.Api().GetGameEventQueueProcessor();
    // Waits for an empty queue and also for the end of sending, since emptiness alone does not say
    // that the request under way has been answered. No answer is scripted for the start, so the
    // back end's ordinary one counts as acceptance.
    ASSERT_TRUE(Run([&] { return queue.QueuedEvents().empty() && !queue.IsSending(); }));
    EXPECT_FALSE(refused);
    EXPECT_NE(player.activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge), nullptr);
}

TEST_F(EncounterSynchronizerTest, ACampaignBattleLeftWithoutItsEndCountsAsLostAtTheNextStartOnce) {
    // Returns the id of the new round. That works without pumping because encounter index 0 is
    // answered before StartEncounter returns.
    const auto start = [&] {
        std::string gameRoundId;
        synchronizer.StartEncounter(
            MakeEncounter(0), TimeManager::CurrentClientTimeUtc(), TimeManager::ServerTimeUtc(),
            [&](std::optional<StartEncounterResponse> response, MaybeError) { gameRoundId = response->gameRoundId; },
            false, false, false);
        return gameRoundId;
    };
    const auto failsQueued = [&] {
        return std::ranges::count(client.Api().GetGameEventQueueProcessor().QueuedEvents(), "FAIL_LOCATION",
                                  &GameEvent::gameEventType);
    };

    // A battle that ends leaves nothing to the next run.
    const std::string ended = start();
    EXPECT_EQ(BattleProgressionData::Load().battle.gameRoundId, ended) << "on disk as it begins";
    synchronizer.CompleteEncounter(MakeEncounter(0), false, false, nullptr, {}, {}, nullptr, ended, false, 0, nullptr,
                                   nullptr, false);
    EXPECT_TRUE(BattleProgressionData::Load().battle.gameRoundId.empty());
    // The defeat just completed may have queued a FAIL_LOCATION of its own, so later counts are
    // measured against this one. If it is 1 here, the next run must bring it to 2 and the third
    // run must leave it at 2.
    const auto failsOfTheBattle = failsQueued();

    const std::string cutShort = start();
    // Plays a restart of the game: the battle saved on disk is loaded into the player, and then a
    // new synchronizer is built. The load must come first, because the constructor is what finds
    // the unfinished battle and queues its loss.
    player.gameRound = BattleProgressionData::Load();
    EncounterSynchronizer nextRun{service, player, content, settings, nullptr};
    ASSERT_EQ(failsQueued(), failsOfTheBattle + 1);
    // The loss was queued last, so it is at the back. Its round id must be that of the battle cut
    // short and not of the one that ended properly.
    const GameEvent& fail = client.Api().GetGameEventQueueProcessor().QueuedEvents().back();
    EXPECT_EQ(FromJson<FailEncounterRequestDto>(fail.eventData.text).gameRoundId, cutShort);
    // Reporting the loss also clears the record on disk. This is what keeps the third run, which
    // loads that record again, from reporting the same battle twice.
    EXPECT_TRUE(BattleProgressionData::Load().battle.gameRoundId.empty());

    player.gameRound = BattleProgressionData::Load();
    EncounterSynchronizer thirdRun{service, player, content, settings, nullptr};
    EXPECT_EQ(failsQueued(), failsOfTheBattle + 1) << "reported once";
}

TEST_F(EncounterSynchronizerTest, AStartThatAnEarlierRunSentAndTheServerRefusedIsReportedAsRefused) {
    Tracked listener;
    std::vector<std::string> refused;
    synchronizer.onStartRefusedAfterItBegan.Subscribe(
        &listener, [&](const std::string& gameRoundId, const Error&) { refused.push_back(gameRoundId); });
    // Built by hand, as an event restored from an earlier run has no callback left to answer. The
    // round id in its JSON text is the source of the id that the listener is given.
    const GameEvent start("{\"locationId\":\"world1_ms_0020\",\"gameRoundId\":\"earlier\"}", "start-1",
                          "START_LOCATION_3", "1700000000000", "universe1", "config1", "multi1", false, CheatData(),
                          nullptr);
    // Same data as the start, round id included, under another type, so that the type alone must
    // keep its refusal from being taken for a refused start.
    GameEvent purchase = start;
    purchase.gameEventType = "PURCHASE_PRODUCT_3";

    client.Api().onRestoredGameEventAnswered(start, "{}", std::nullopt);
    // An error by itself is not a refusal: the code tells them apart. An answer that could not be
    // read leaves open whether the server took the start, so the battle must not be reported as
    // refused.
    client.Api().onRestoredGameEventAnswered(start, "", Error("unreadable_error", "garbled"));
    client.Api().onRestoredGameEventAnswered(purchase, "", Error("not_allowed", "refused"));
    EXPECT_TRUE(refused.empty()) << "an accepted start, an unreadable answer and another event's refusal";

    client.Api().onRestoredGameEventAnswered(start, "", Error("not_allowed", "refused"));
    // Comparing the whole list also shows that the refusal was reported exactly once.
    EXPECT_EQ(refused, std::vector<std::string>{"earlier"});
}

TEST_F(EncounterSynchronizerTest, AVictoryIsAnsweredAtOnceUnlessItsRewardNeedsTheServer) {
    // The out-of-time flag marks where an answer came from. The server sets it to true, so a
    // response with false must have been made locally.
    backEnd.SetResponseData("COMPLETE_LOCATION_3", R"({"outOfTime":true})");
    std::optional<StartEncounterResponse> start;
    const std::shared_ptr<Encounter> encounter = MakeEncounter(0);
    // Starts a fresh round for each case, since completing the encounter ends the round it belongs
    // to.
    const auto startRound = [&] {
        synchronizer.StartEncounter(
            encounter, TimeManager::CurrentClientTimeUtc(), TimeManager::ServerTimeUtc(),
            [&](std::optional<StartEncounterResponse> response, MaybeError) { start = response; }, false, false, false);
        return start->gameRoundId;
    };
    struct Case {
        std::shared_ptr<const Reward> reward;
        bool answeredAtOnce;
        bool outOfTime;
    };
    const std::shared_ptr<const Reward> onlineReward = encounter->GetReward(true);
    ASSERT_TRUE(onlineReward && onlineReward->requiresOnline);
    // The case without a reward expects one answer at once and no out-of-time flag. The case with
    // the online reward expects no answer at first, then one that carries the server's flag.
    for (const Case& test : {Case{nullptr, true, false}, Case{onlineReward, false, true}}) {
        int answers = 0;
        std::optional<CompleteEncounterResponse> completed;
        synchronizer.CompleteEncounter(
            encounter, true, false, test.reward, {}, {}, nullptr, startRound(), false, 0,
            [&](MaybeError error, std::optional<CompleteEncounterResponse> response) {
                EXPECT_FALSE(error);
                completed = response;
                answers++;
            },
            nullptr, false);
        EXPECT_EQ(answers, test.answeredAtOnce ? 1 : 0);
        ASSERT_TRUE(
            Run([&] { return !player.activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge); }));
        // For the first case the count was already 1 before pumping, and the server's later answer
        // to the same completion must not raise it to 2.
        EXPECT_EQ(answers, 1);
        ASSERT_TRUE(completed);
        EXPECT_EQ(completed->wasOutOfTime, test.outOfTime);
    }
}

TEST_F(EncounterSynchronizerTest, ADefeatAnsweredWithAnErrorIsStillAppliedAndItsHandlerSeesNoError) {
    backEnd.SetFailure("FAIL_LOCATION", "SERVER_ERROR");
    // Replaced before MakeEncounter is called, so that the encounter belongs to the arena's
    // location.
    location = content.standardLocations.pvp;
    ASSERT_NE(location, nullptr);
    const std::shared_ptr<Encounter> encounter = MakeEncounter(0);
    // The round is put in place directly, without a start event. Its id has to match the one
    // handed to CompleteEncounter below.
    player.activeGameRounds.Start("round", TimeManager::CurrentClientTimeUtc());
    bool called = false;
    synchronizer.CompleteEncounter(
        encounter, false, false, nullptr, {}, {}, nullptr, "round", false, 0, nullptr,
        [&](MaybeError error, std::optional<CompleteEncounterResponse> response) {
            EXPECT_FALSE(error);
            ASSERT_TRUE(response);
            EXPECT_FALSE(response->rewardResult);
            called = true;
        },
        false);
    // This defeat waits for the server's answer. When that turns out to be an error, the handler
    // still gets a response without an error, and the round is still ended, so the player is not
    // held in a lost battle.
    EXPECT_FALSE(called);
    ASSERT_TRUE(Run([&] { return called; }));
    EXPECT_EQ(player.activeGameRounds.GetActiveGameRoundForGameMode(GameMode::TeamChallenge), nullptr);
}

TEST_F(EncounterSynchronizerTest, CrusadeEventsMapOneToOneAndTheListIsAbsentWithoutEvents) {
    // No events give an empty optional and not an empty list, so a caller must check it before
    // reading.
    EXPECT_FALSE(EncounterSynchronizer::GetCrusadeEvents({}));
    const auto events = EncounterSynchronizer::GetCrusadeEvents(
        {{.type = CrusadeGameRoundEventType::KillBox, .units = {"u1"}}, {.type = CrusadeGameRoundEventType::BuyEgp}});
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 2U);
    // The name sent is the event type with "Crusade" in front: KillBox becomes CrusadeKillBox.
    // Order and units are kept.
    EXPECT_EQ((*events)[0].type, "CrusadeKillBox");
    EXPECT_EQ((*events)[0].units, std::vector<std::string>{"u1"});
    EXPECT_EQ((*events)[1].type, "CrusadeBuyEgp");
}

TEST_F(EncounterSynchronizerTest, TheOfflineStandInAnswersEverythingAtOnceAndSendsNothing) {
    // Built from the player and the content alone, with no event service. Encounter index 1 is
    // used on purpose below, as the real synchronizer would have to wait for the server there.
    MockEncounterSynchronizer mock(player, content);
    const std::shared_ptr<Encounter> encounter = MakeEncounter(1);
    std::optional<StartEncounterResponse> start;
    mock.StartEncounter(
        encounter, TimeManager::CurrentClientTimeUtc(), TimeManager::ServerTimeUtc(),
        [&](std::optional<StartEncounterResponse> response, MaybeError error) {
            EXPECT_FALSE(error);
            start = response;
        },
        false, false, false);
    ASSERT_TRUE(start);
    bool completed = false;
    mock.CompleteEncounter(
        encounter, true, false, nullptr, {}, {}, nullptr, start->gameRoundId, false, 0,
        [&](MaybeError error, std::optional<CompleteEncounterResponse> response) {
            EXPECT_FALSE(error);
            EXPECT_TRUE(response);
            completed = true;
        },
        nullptr, false);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(client.Api().GetGameEventQueueProcessor().QueuedEvents().empty());
}

}  // namespace
}  // namespace grix
