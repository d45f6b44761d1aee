/*
 * Drives the service, its sender and the SDK client against a test back end, and checks what is
 * queued, what goes over the wire and what callers get back. A service call puts an event in the
 * client's queue; once a test has connected, stepping the client sends the queue in batches and
 * the answers run the callbacks. Tests that look at an event's content alone stay unconnected and
 * read it straight from the queue. The build and local settings of the fixture can be changed
 * between calls to see how they mark or block events.
 */
#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "base/JsonValue.h"
#include "base/Tracked.h"
#include "content/items/ItemType.h"
#include "content/store/PurchaseContext.h"
#include "core/engine/IRoutineStarter.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/QuestResponses.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventService.h"
#include "services/events/GameEventServiceSettings.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

class GameEventServiceTest : public testing::Test {
protected:
    // The members below are initialised before this body runs, so the clock is set once the client
    // and service already exist. The fixed start makes creation times independent of the real
    // date.
    GameEventServiceTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    // Nothing connects by itself: the client advances through Update, which has to be called in
    // each step. The result tells whether the connection came about, so callers assert on it.
    bool Connect() {
        return TestSdkClient::StepUntil([&] {
            client.Api().Update();
            return client.Api().IsConnected();
        });
    }

    // Tests the condition after the update of the same step, so it sees what that update
    // delivered. maxSeconds bounds the wait; a small value turns the call into a check that
    // something happens soon.
    bool Run(const std::function<bool()>& condition, float maxSeconds = 600) {
        return TestSdkClient::StepUntil(
            [&] {
                client.Api().Update();
                return condition();
            },
            maxSeconds);
    }

    // Refers to the live queue, not to a copy, so its content changes with later service calls and
    // with sending.
    const std::vector<GameEvent>& Queued() { return client.Api().GetGameEventQueueProcessor().QueuedEvents(); }

    // The order of these members matters, since they are initialised from top to bottom: the
    // client needs the back end's address, the sender needs the client, and the service is built
    // from everything above it.
    TestBackEnd backEnd;
    TestSdkClient client{backEnd.Url()};
    Settings settings;
    BuildSettings buildSettings;
    GameEventServiceSettings serviceSettings;
    GameEventSender sender{client.Api()};
    GameEventService service{client.Api(), sender, settings, buildSettings, RoutineStarter::Shared(), serviceSettings};
};

TEST_F(GameEventServiceTest, AnswersReachTheirCallersTypedAndAnUnreadableOneOnlyFailsItsOwn) {
    backEnd.SetResponseData("CLAIM_QUEST_2", R"({"questId":"q1"})");
    // The guild is an array here, which the response type cannot read. The envelope around it is
    // still valid, so this one answer fails while its neighbours are handled.
    backEnd.SetResponseData("GET_GUILD_STATE_2", R"({"guild":[1,2]})");
    ASSERT_TRUE(Connect());
    std::vector<std::string> answers;
    // Taken right before the calls and without stepping in between, so that it equals the
    // createdOn value that the events get.
    const std::string sentOn = DateTimeExtension::ToMillisSince1970(TimeManager::CurrentClientTimeUtc());
    service.ClaimQuest("q1", false, true, [&](std::optional<ClaimQuestResponseDto> answer, MaybeError error) {
        ASSERT_TRUE(answer);
        EXPECT_EQ(error, std::nullopt);
        answers.push_back("quest " + answer->questId);
    });
    // Announced before the client is stepped, because the error is logged when the answer is read,
    // not when the request is made.
    TestLog::ExpectError("Failed to deserialize object  because: ");
    service.GetGuildState("g1", [&](std::optional<GetGuildStateResponseDto> answer, MaybeError error) {
        EXPECT_FALSE(answer.has_value());
        ASSERT_TRUE(error);
        answers.push_back("guild " + error->ErrorCode());
    });
    // Takes a callback with just an error, as this event has no typed answer; success is the
    // absence of an error.
    service.ClaimStartState([&](MaybeError error) {
        EXPECT_EQ(error, std::nullopt);
        answers.push_back("start state");
    });
    // The three calls were made without a step between them, so they wait in the queue together
    // and leave in one batch of three, which the last request body is checked for.
    ASSERT_TRUE(Run([&] { return answers.size() == 3; }));
    EXPECT_THAT(answers, testing::ElementsAre("quest q1", "guild unreadable_error", "start state"));

    // On the wire: the type, the request as JSON and the creation time of the client.
    const JsonValue batch = JsonValue::Parse(backEnd.Requests().back().body);
    const JsonValue::List& events = batch.Find("gameEvents")->AsList();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Find("gameEventType")->AsText(), "CLAIM_QUEST_2");
    EXPECT_EQ(*events[0].Find("eventData"), JsonValue::Parse(R"({"questId":"q1"})"));
    EXPECT_EQ(events[0].Find("createdOn")->AsText(), sentOn);
    EXPECT_EQ(events[0].Find("eventId")->AsText().size(), 36u);
    // An event without request data carries an empty object, not a null.
    EXPECT_EQ(*events[2].Find("eventData"), JsonValue::Parse("{}"));
}

TEST_F(GameEventServiceTest, RequestsAreWrittenWithEveryFieldUnderItsWireName) {
    // Each case pairs a call with the JSON expected in its event. Null callbacks are passed where
    // a call takes one, since nothing is answered here. Some inputs change form on the way: a null
    // loot list becomes an object with empty lootEvents, and a date one second after the start of
    // 1970 becomes the text "1000", its milliseconds.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { service.SetIdol("u1", IdolSlot::Right, "idol1"); },
         R"({"unitId":"u1","itemId":"idol1","statueSlot":"Right"})"},
        {[&] { service.RemoveIdol("u1", IdolSlot::Left); }, R"({"unitId":"u1","slot":"Left"})"},
        {[&] { service.UpdateLineup("RED", "u2", "pvp"); }, R"({"unitElement":"RED","unitId":"u2","gameMode":"pvp"})"},
        {[&] { service.TransmuteInventory(); }, "{}"},
        {[&] { service.GetBounties(nullptr); }, "{}"},
        {[&] {
             // Costs, amount and offer id end up inside purchaseContext; the product id alone
             // stays at the top level.
             service.PurchaseProduct("p1", {{"gems", 5}}, 1, false, false, "", std::nullopt, false, "offer1",
                                     PurchaseContext::Unknown, nullptr);
         },
         R"({"productId":"p1","purchaseContext":{"context":"Unknown","locationId":null,"liveEventId":null,)"
         R"("costs":{"gems":5},"amount":1,"uniqueOfferId":"offer1"}})"},
        {[&] { service.Cheat_SetUnitsAbilityLevels({"u1"}, 3, std::nullopt); },
         R"({"unitIds":["u1"],"attackLevel":3,"spellLevel":null})"},
        {[&] { service.Cheat_UpdateScoreForScorePools(10, "me", ""); },
         R"({"score":10,"scorePoolContributorId":"me","scorePoolIds":[]})"},
        {[&] { service.Cheat_AddGuildScore("g1", 5, 2, {{"a", 3}}, nullptr); },
         R"({"guildId":"g1","score":5,"maxParticipation":2,"contributions":{"a":3}})"},
        {[&] { service.SetGuildChallengeDefensiveLineup("ev1", {MatchSetupDto{.lineup = {"u1", "u2"}}}); },
         R"({"liveEventId":"ev1","matchSetups":[{"lineup":["u1","u2"],"buffIds":null}]})"},
        {[&] {
             // The level id loses its spaces: "Level 1 a" is sent as "Level1a". The date argument
             // has no counterpart in the expected JSON. In the default start info, unset units are
             // written as null but the spell list as an empty array.
             service.StartEncounter("loc1", "Level 1 a", 2, false, "round1", 5, 6, "set1", "ev1", DateTime(2030, 1, 1),
                                    {"b1"}, {"s1"}, StartEncounterInfoDto(), nullptr);
         },
         R"({"locationId":"loc1","levelId":"Level1a","encounterIndex":2,"gameRoundId":"round1",)"
         R"("offlineGameplaySeed":5,"offlineUnitLootSeed":6,"encounterSetId":"set1","liveEventId":"ev1",)"
         R"("buffIds":["b1"],"spellIds":["s1"],"startLocationInfo":{"heroLevel":0,"heroHp":0,"enemyHp":0,)"
         R"("teamPower":0,"unitRed":null,"unitGreen":null,"unitYellow":null,"unitPurple":null,"heroSpells":[]}})"},
        {[&] { service.FailEncounter("loc1", nullptr, nullptr, 0, "round1", std::nullopt, std::nullopt, nullptr); },
         R"({"locationId":"loc1","gameRoundId":"round1","damageDealt":0,"score":0,"events":null,)"
         R"("levelPlayData":null,"lootData":{"lootEvents":[]},"crusade":null})"},
        {[&] { service.Cheat_CheatSetClaimedScheduledRewards("daily", 2, DateTime(1970, 1, 1, 0, 0, 1)); },
         R"({"rewardScheduleId":"daily","numClaimedRewards":2,"lastClaimedOn":"1000"})"},
    };
    // The client is not connected, so the queue grows by one per case. The size check shows that a
    // call queued exactly one event, which makes the last entry the one to compare. Both sides are
    // parsed, so differences in spacing do not count.
    for (size_t i = 0; i < cases.size(); i++) {
        cases[i].first();
        ASSERT_EQ(Queued().size(), i + 1);
        EXPECT_EQ(JsonValue::Parse(Queued().back().eventData.text), JsonValue::Parse(cases[i].second))
            << Queued().back().gameEventType << ": " << Queued().back().eventData.text;
    }
}

TEST_F(GameEventServiceTest, CheatEventsAndOverriddenConfigsCarryTheirFlags) {
    // The five calls run under changing settings and are inspected together afterwards, so the
    // test also shows that an event's flags are fixed when it is queued. Index 0 is this call,
    // index 4 the last one.
    service.Cheat_AddItem("gold", 5);
    service.CompleteFtueStep("intro");
    service.Cheat_SetBountyData(1, 2, "b1");
    // With tracking off, even a plain event gets cheat data, though with cheatEnabled false:
    // compare index 1, queued before this line, with index 3, queued after it.
    buildSettings.tracking = false;
    service.CompleteFtueStep("second");
    buildSettings.tracking = true;
    // These two switches together let a cheat event report trackingEnabled true; the same call at
    // the top, made without them, reported false.
    buildSettings.cheatableTracking = true;
    settings.SetForceTracking(true);
    service.Cheat_AddItem("gold", 6);

    ASSERT_EQ(Queued().size(), 5u);
    ASSERT_TRUE(Queued()[0].cheatData);
    EXPECT_TRUE(Queued()[0].cheatData->cheatEnabled);
    EXPECT_FALSE(Queued()[0].cheatData->trackingEnabled);
    // A plain event of a tracking build, and a developer event sent without the cheat flag, carry none.
    EXPECT_FALSE(Queued()[1].cheatData.has_value());
    EXPECT_FALSE(Queued()[2].cheatData.has_value());
    ASSERT_TRUE(Queued()[3].cheatData);
    EXPECT_FALSE(Queued()[3].cheatData->cheatEnabled);
    EXPECT_FALSE(Queued()[3].cheatData->trackingEnabled);
    ASSERT_TRUE(Queued()[4].cheatData);
    EXPECT_TRUE(Queued()[4].cheatData->trackingEnabled);
}

TEST_F(GameEventServiceTest, MissingVersionsRefuseTheEventUniverseFirst) {
    const GameEventConverter converter(buildSettings, settings);
    const auto convert = [&](const std::string& universe, const std::string& config) {
        // Turns the exception into its text, so that one comparison shows both whether the event
        // was refused and which check refused it.
        try {
            converter.AddEventIdAndTranslateToSdkGameEvent("X", universe, config, "", false, true, "{}", false, false,
                                                           DateTime(2030, 1, 1), nullptr);
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("sent");
    };
    // Both versions are missing here, and the message names the universe, so that check comes
    // first. An empty text counts as missing.
    EXPECT_EQ(convert("", ""), "Universe Version is null when sending game event. Crashing.");
    EXPECT_EQ(convert("u", ""), "Game Config version is null when sending game event. Crashing.");
    EXPECT_EQ(convert("u", "c"), "sent");
    // The multi-config overridden alone flags nothing.
    EXPECT_FALSE(converter
                     .AddEventIdAndTranslateToSdkGameEvent("X", "u", "c", "", false, true, "{}", false, false,
                                                           DateTime(2030, 1, 1), nullptr)
                     .cheatData.has_value());
}

TEST_F(GameEventServiceTest, FailureSwitchesAnswerAtOnceAndQueueNothing) {
    service.Debug_SetFailGameEventsWithAge(true);
    // A refusal for age is handed on too, whether the event has a callback or not, since no sync warning tells it.
    Tracked life;
    std::vector<std::string> aged;
    service.onAgedRefusal.Subscribe(&life,
                                    [&](const std::string& eventId, const Error& error, const std::string& type) {
                                        // The refused event has been given an id even though it
                                        // does not enter the queue.
                                        EXPECT_FALSE(eventId.empty());
                                        aged.push_back(type + "/" + error.ErrorCode());
                                    });
    std::vector<std::string> errors;
    // The callback runs before this call returns: nothing steps the client, yet the error is
    // expected a few lines below.
    service.ApplyJoinGuild("g1", [&](std::optional<GetGuildStateResponseDto>, MaybeError error) {
        errors.push_back(error->ErrorCode() + "/" + error->Message());
    });
    service.SetGuildChallengeDefensiveLineup("ev1", {});
    // Not every event obeys the switch. This claim is queued while it is on, which is why the
    // queue holds one event and the list of refusals does not mention it.
    service.ClaimQuest("q1", false, false, nullptr);
    EXPECT_THAT(errors, testing::ElementsAre("AGED_MESSAGE/Fake Age"));
    EXPECT_THAT(aged, testing::ElementsAre("JOIN_GUILD_2/AGED_MESSAGE", "SET_DEFENSIVE_LINEUP/AGED_MESSAGE"));
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Queued()[0].gameEventType, "CLAIM_QUEST_2");

    service.Debug_SetFailGameEventsWithAge(false);
    service.Debug_SetFailGameEvents(true);
    EXPECT_TRUE(service.Debug_IsFailGameEvents());
    // This switch also answers at once, but with the general fake error. The queue still holds
    // just the claim from above.
    service.SetGuildChallengeOptIn(true, [&](MaybeError error) { errors.push_back(error->ErrorCode()); });
    EXPECT_EQ(errors.back(), Error::FakeError().ErrorCode());
    EXPECT_EQ(Queued().size(), 1u);

    // A reset can empty the queue first, so that it waits alone.
    service.Debug_SetFailGameEvents(false);
    // The size stays at one, so the type has to be checked as well: the waiting claim was dropped
    // and the reset took its place.
    service.Debug_ResetAllProgress(true);
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Queued()[0].gameEventType, "CHEAT__RESET_ALL");
}

TEST_F(GameEventServiceTest, AnEventThatResetsTheRetryWaitGoesOutAtOnce) {
    ASSERT_TRUE(Connect());
    // One fault, so the first batch fails and later ones succeed.
    backEnd.AddFaults({TestBackEnd::Fault::Status500});
    service.CompleteFtueStep("first");
    GameEventQueueProcesser& queue = client.Api().GetGameEventQueueProcessor();
    // Waits for the failure to be fully handled: one retry counted and no batch under way.
    // Otherwise the second event could go out before the back-off has begun.
    ASSERT_TRUE(Run([&] { return queue.GetRetryTracker().GetRetryCount() == 1 && !queue.IsSending(); }));
    const int batches = backEnd.BatchCount();

    service.CompleteFtueStep("second");
    TestSdkClient::StepSeconds(1);
    EXPECT_EQ(backEnd.BatchCount(), batches) << "a plain event waits out the back-off";
    // Requesting the schedule ends the wait, and the whole queue leaves with it. The limit of two
    // seconds is what proves that the back-off was not simply waited out. Three ids are applied in
    // the end: both steps and this request.
    service.GetRewardSchedule("daily", nullptr);
    ASSERT_TRUE(Run([&] { return queue.GetGameEventQueueSize() == 0; }, 2));
    EXPECT_EQ(backEnd.AppliedEventIds().size(), 3u);
}

TEST_F(GameEventServiceTest, OnlineStateFollowsTheSdkAndTheLocalSwitches) {
    EXPECT_FALSE(service.IsConnectedAndOnline());
    // While offline, one of the three combinations tried is refused: first argument true, second
    // false. Setting the first to false or the second to true lets the event through.
    EXPECT_FALSE(service.CanDoOnlineEvent(true, false));
    EXPECT_TRUE(service.CanDoOnlineEvent(true, true));
    EXPECT_TRUE(service.CanDoOnlineEvent(false, false));
    // The id -1 counts as sent, even though nothing has been connected or sent yet.
    EXPECT_TRUE(service.IsMyMessageSent(-1));
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(service.IsOnline());
    settings.SetAlwaysReportOffline(true);
    EXPECT_FALSE(service.IsOnline());
    // The offline switch is not turned back before this call, and the service is still expected to
    // report online.
    settings.SetAlwaysReportOnline(true);
    EXPECT_TRUE(service.IsOnline());

    // Two toggles answer false and then true, so processing is on again at the end.
    EXPECT_FALSE(service.ToggleProcessGameEvents());
    EXPECT_TRUE(service.ToggleProcessGameEvents());
}

}  // namespace
}  // namespace grix
