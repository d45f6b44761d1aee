/*
 * Calls single steps of the integration suites directly and checks how each one answers: how
 * often, with which error, and whether anything was left in the game's event queue. The fixture
 * builds a fresh game facade and suite on a fixed clock for its tests, and the content and player
 * behind them are so small that many steps meet their refusal at once. Steps that answer later are
 * driven by updating the suite, or by raising the facade's events by hand as if the server had
 * spoken. Tests that raise an event late also compare its subscriber count, to show that a
 * finished step has removed its handler.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "engine/scene/Node.h"
#include "features/pvp/logic/PvpProgression.h"
#include "platform/crash/LogUploadManager.h"
#include "progress/pvp/PvpProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"
#include "tools/integration/CampaignIntegrationTest.h"
#include "tools/integration/CrusadeIntegrationTest.h"
#include "tools/integration/FestivalEventIntegrationTest.h"
#include "tools/integration/LootIntegrationTest.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/integration/PlatformMain.h"
#include "tools/integration/TreasureCavesIntegrationTest.h"
#include "tools/integration/TreasureHuntIntegrationTest.h"

namespace grix {
namespace {

// Counts the calls beside keeping the last error, so that a step answering twice is noticed even
// if both answers are equal. The callback points back to this object, which must therefore outlive
// the step it is given to.
struct ListOutcome {
    int calls = 0;
    MaybeError error;

    TestCallback Callback() {
        return [this](const MaybeError& e) {
            ++calls;
            error = e;
        };
    }
};

class PlatformIntegrationTestTest : public testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed before anything is built, so that no object starts from another time.
        engine::DeviceClock::Set(DateTime(2026, 3, 1));
        // The facade has to exist before the suite, which is built from it and its settings.
        facade = &progression.Make();
        suite = std::make_unique<PlatformIntegrationTest>(progression.Content(), progression.services.universe, *facade,
                                                          facade->settings, progression.services.buildSettings);
        suite->EmptyGameEventQueue({});
    }

    void Tick() {
        // Time moves before the update, so the suite sees a clock 16 ms further on in each tick.
        engine::DeviceClock::Advance(TimeSpan::FromMilliseconds(16));
        suite->Update();
    }

    TestProgression progression;
    UserProgression* facade = nullptr;
    // Declared last and so destroyed first, while the progression and the facade it was built from
    // still exist.
    std::unique_ptr<PlatformIntegrationTest> suite;
};

TEST_F(PlatformIntegrationTestTest, TimedWaitsFireOnePerTickInTheOrderArmedAndNeverDuringTheCall) {
    std::vector<std::string> fired;
    // Even a wait of 0 seconds is not answered inside Wait; it needs an update.
    suite->Wait([&](const MaybeError&) { fired.push_back("first"); }, 0);
    suite->Wait([&](const MaybeError&) { fired.push_back("second"); }, 0);
    EXPECT_TRUE(fired.empty());

    // Both waits are due by now, yet one tick answers just the one armed first, and the second has
    // to wait for the next tick.
    Tick();
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    Tick();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PlatformIntegrationTestTest, AQueueWaitArmedByATimedWaitIsAnsweredInTheSameTickAndOnlyOnce) {
    int emptied = 0;
    suite->Wait(
        [&](const MaybeError&) {
            // Armed from inside an update and without naming the suite, yet answered before that
            // update returns. The update must therefore look at queue waits after it has answered
            // the timed wait.
            PlatformIntegrationTest::WaitForEmptyGameEventQueue([&](const MaybeError& error) {
                EXPECT_FALSE(error);
                ++emptied;
            });
        },
        0);
    Tick();
    EXPECT_EQ(emptied, 1);
    Tick();
    EXPECT_EQ(emptied, 1) << "each wait fires once";
    EXPECT_TRUE(TestLog::Contains("TESTS - WAIT FOR EMPTY QUEUE COMPLETE"));
    EXPECT_FALSE(LogAutoUploadManager::shouldUploadLogs);
}

TEST_F(PlatformIntegrationTestTest, OnlyAConnectWithoutErrorStartsARunAndASecondStartChangesNothing) {
    // The connect event is raised by hand, first with an error, which has to leave the suite
    // waiting for a usable connect.
    facade->gameServices.onConnectCompleted(Error("offline", "no network"));
    EXPECT_EQ(suite->GetStatus(), IntegrationTest::Status::WaitForConnect);

    facade->gameServices.onConnectCompleted(std::nullopt);
    EXPECT_EQ(suite->GetStatus(), IntegrationTest::Status::Running);
    // Start time and stack are copied here, to be compared after the second start.
    const DateTime started = suite->startTime;
    const std::vector<std::string> running = IntegrationTestRunner::TestStack();

    // Without these 5 seconds a restarted run would get the same start time, and the comparison
    // below would prove nothing.
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(5));
    suite->RunAllTests();
    EXPECT_EQ(suite->startTime, started);
    EXPECT_EQ(IntegrationTestRunner::TestStack(), running);
    EXPECT_FALSE(suite->RunSequences({"TestMisc"})) << "a run is going";
}

TEST_F(PlatformIntegrationTestTest, AGameEventThatTheServerRefusesLaterFailsTheStepThatRunsThen) {
    TestCallback pending;
    ListOutcome outcome;
    // The step only stores its callback, so it is still the running one when the refusals arrive.
    IntegrationTestRunner::RunTests({{"Crafting", [&](TestCallback callback) { pending = callback; }}},
                                    outcome.Callback());

    const Error refusal("not_served", "not served yet");
    // A refusal of this event is part of what the suites try out, so it must not touch the running
    // step.
    facade->gameServices.onSyncWarningReceived("1", refusal, "TEST__UNKNOWN_EVENT", "0", false);
    EXPECT_EQ(outcome.calls, 0) << "that one is sent to be refused";

    TestLog::ExpectError("The server refused CRAFT: not served yet");
    TestLog::ExpectError("TESTS - FAILED: Void Crafting");
    // The same refusal for an ordinary event ends the running step, although the step itself never
    // reported, and its code reaches the list's callback.
    facade->gameServices.onSyncWarningReceived("2", refusal, "CRAFT", "0", false);
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->ErrorCode(), "not_served");
}

TEST_F(PlatformIntegrationTestTest, ARefusedResetFailsTheResetStep) {
    // Built once logged in, so that the connect starts no run of its own.
    suite.reset();
    // Lets the services run until the client is connected; the new suite is built only after that.
    ASSERT_TRUE(progression.services.Run([&] { return facade->clientApi.IsConnected(); }));
    suite = std::make_unique<PlatformIntegrationTest>(progression.Content(), progression.services.universe, *facade,
                                                      facade->settings, progression.services.buildSettings);
    // Set before the step starts, so that its request already meets the refusal.
    progression.services.backEnd.SetFailure("CHEAT__RESET_ALL", "not_allowed");
    ListOutcome outcome;
    TestLog::ExpectError("The server refused CHEAT__RESET_ALL");
    TestLog::ExpectError("TESTS - FAILED: Void ResetProgress");
    IntegrationTestRunner::RunTests({suite->Step("ResetProgress", &PlatformIntegrationTest::ResetProgress)},
                                    outcome.Callback());
    // The refusal comes back from the back end later, so the services and the suite are both kept
    // going until the list has reported.
    ASSERT_TRUE(progression.services.Run([&] {
        suite->Update();
        return outcome.calls > 0;
    }));
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->ErrorCode(), "not_allowed");
}

TEST_F(PlatformIntegrationTestTest, AnUnknownSequenceStartsNothing) {
    TestLog::ExpectError("TESTS - no sequence is called TestNothing");
    // One known and one unknown name: the whole request is turned down, and TestMisc is not
    // started either.
    EXPECT_FALSE(suite->RunSequences({"TestMisc", "TestNothing"}));
    EXPECT_EQ(suite->GetStatus(), IntegrationTest::Status::WaitForConnect);
    EXPECT_TRUE(IntegrationTestRunner::TestStack().empty());
}

TEST_F(PlatformIntegrationTestTest, AFirstLocationThatCannotStartFailsTheStepAtOnce) {
    // The small content has no campaign, so the encounter is refused on the spot and no answer will ever come.
    MaybeError received;
    int calls = 0;
    suite->CompleteFirstLocation([&](const MaybeError& error) {
        received = error;
        ++calls;
    });
    // Checked without a tick in between, so the answer must have come inside the call.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->ErrorCode(), "VALIDATION_ERROR");
}

TEST_F(PlatformIntegrationTestTest, TheArenaStepFailsOnARefusalAndLeavesTheEventAfterItsAnswer) {
    CampaignIntegrationTest campaign(progression.Content(), *facade, progression.services.universe);
    PvpProgression& pvp = *facade->pvpProgression;
    // Taken before the request, so that an equal count afterwards shows that the step has removed
    // its handler.
    const size_t subscribers = pvp.onGetPvpData.SubscriberCount();
    std::vector<MaybeError> answers;
    // Without a line-up the request is refused before anything is sent.
    campaign.GetPvps([&](const MaybeError& error) { answers.push_back(error); });
    // Two further answers, one failed and one good. A handler left behind would add to the answers
    // and store "set" as the encounter set.
    pvp.onGetPvpData(false, nullptr, nullptr);
    const std::vector<PvpEncounterProgressionData> none;
    const std::string setId = "set";
    pvp.onGetPvpData(true, &none, &setId);

    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(pvp.onGetPvpData.SubscriberCount(), subscribers);
    EXPECT_TRUE(campaign.pvpState.encounterSetId.empty()) << "the late answer found no handler";
}

TEST_F(PlatformIntegrationTestTest, TheSceneShowsTheClientAndTheRunningStepsAndSwitchesOnlyToConfiguredEnvironments) {
    // The component gets its parts by hand below, all from the fixture's objects, so it must not
    // be used after they are gone.
    auto& main = engine::Node::Create("Tests").AddComponent<PlatformMain>();
    main.gameConfig = &progression.Content();
    main.userProgression = facade;
    main.userProgressionData = &progression.Player();
    main.clientApi = &facade->clientApi;
    main.settings = &facade->settings;
    main.gameServices = &facade->gameServices;
    main.buildSettings = &progression.services.buildSettings;
    main.universe = &progression.services.universe;
    // The component owns the suite from here on and the fixture's pointer is null, so Tick must
    // not be called in the rest of this test.
    main.platformIntegrationTest = std::move(suite);

    // Inner drops its callback and so never ends, which keeps both steps on the stack while the
    // status text is built.
    IntegrationTestRunner::RunTests(
        {{"Outer",
          [](TestCallback callback) { IntegrationTestRunner::RunTests({{"Inner", [](TestCallback) {}}}, callback); }}},
        {});
    const std::string status = main.BuildStatusText();
    EXPECT_NE(status.find("Messages in queue: 0\n"), std::string::npos) << status;
    EXPECT_NE(status.find("Last game event error: False\n"), std::string::npos) << status;
    EXPECT_NE(status.find("Chests Opened: 0"), std::string::npos) << status;
    // One line for each running step, outermost first, with a nested step indented by four spaces.
    EXPECT_TRUE(status.ends_with("\nOuter\n    Inner\n")) << status;

    const size_t environments = progression.services.buildSettings.environments.size();
    // The count is one past the last valid index: with 3 environments the valid ones are 0 to 2,
    // and 3 must be ignored.
    main.SwitchEnvironment(static_cast<int>(environments));
    EXPECT_FALSE(TestLog::Contains("Switched environment: "));
}

TEST(LootIntegrationTest, LineColoursFollowElementRarityAndDiscovery) {
    const struct {
        UnitElement element;
        Rarity rarity;
        bool available;
        const char* color;
    } cases[] = {
        {UnitElement::RED, Rarity::Common, true, "FF0000FF"},
        {UnitElement::GREEN, Rarity::Rare, true, "33FF33E6"},
        {UnitElement::YELLOW, Rarity::Epic, true, "FFFF66CC"},
        {UnitElement::PURPLE, Rarity::Legendary, false, "E86BE87D"},
        {UnitElement::BLUE, Rarity::Mythical, true, "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(LootIntegrationTest::GetColor(c.element, c.rarity, c.available), c.color);
    }
}

TEST_F(PlatformIntegrationTestTest, TheLootTableIsEmptyBeforeAnyRun) {
    // Compared as a whole, so a change in the line breaks or the size tag fails here as well as a
    // wrong count.
    EXPECT_EQ(suite->GetDisplay(), "<size=\"26\">Chests Opened: 0\n\n\n\n</size>");
}

TEST_F(PlatformIntegrationTestTest, EachOpponentRequestAnswersOnlyItsOwnStepAndLeavesTheOtherHandlers) {
    PvpProgression& pvp = *facade->pvpProgression;
    int othersHeard = 0;
    Tracked other;
    // Subscribed before the count is taken, so the count includes this handler, and a step that
    // cleared the whole event would be noticed.
    pvp.onGetPvpData.Subscribe(&other, [&](bool, const auto*, const auto*) { ++othersHeard; });
    const size_t subscribers = pvp.onGetPvpData.SubscriberCount();
    // Without a whole line-up each request is refused at once, through the event.
    std::vector<MaybeError> first;
    std::vector<MaybeError> second;
    suite->GetPvps([&](const MaybeError& error) { first.push_back(error); });
    suite->GetPvps([&](const MaybeError& error) { second.push_back(error); });
    const std::vector<PvpEncounterProgressionData> none;
    const std::string late = "late";
    // Raised when both steps have had their answer. If one were still listening, its list would
    // grow to 2 or the suite would store this state.
    pvp.onGetPvpData(true, &none, &late);

    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(first[0]);
    EXPECT_TRUE(second[0]);
    EXPECT_FALSE(suite->pvpState) << "the late answer reached no step";
    // Two refused requests and the late answer make 3.
    EXPECT_EQ(othersHeard, 3) << "the game's own handler keeps its answers";
    EXPECT_EQ(pvp.onGetPvpData.SubscriberCount(), subscribers);
    // The handler writes to a local of this test, while the event lives on in the fixture, so it
    // has to go before the test returns.
    pvp.onGetPvpData.Unsubscribe(&other);
}

TEST_F(PlatformIntegrationTestTest, ADuelWithoutOpponentsFailsWithItsReasonAndStartsNothing) {
    // Two ways to have no opponent: no state at all, and a state that names its set but holds no
    // encounters.
    const struct {
        std::optional<PlatformIntegrationTest::PvpResponseData> state;
        const char* reason;
    } cases[] = {
        {std::nullopt, "PVP STATE NULL"},
        {PlatformIntegrationTest::PvpResponseData{.encounterSetId = "set"},
         "NO PVP ENCOUNTERS IN PVP STATE. PVP RESET?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        suite->pvpState = c.state;
        TestLog::ExpectError(c.reason);
        ListOutcome outcome;
        suite->PlayWinPvpGame(outcome.Callback());
        ASSERT_EQ(outcome.calls, 1);
        ASSERT_TRUE(outcome.error);
        // The step uses the same text as code and as message.
        EXPECT_EQ(outcome.error->ErrorCode(), c.reason);
        EXPECT_EQ(outcome.error->Message(), c.reason);
        EXPECT_EQ(facade->gameServices.GetGameEventQueueSize(), 0);
    }
}

TEST_F(PlatformIntegrationTestTest, APlayerWithoutArenaResultsPassesTheRefusedClaimAndFailsTheClaimAtOnce) {
    ListOutcome refused;
    // This step wants the claim to be turned down, so having nothing to claim counts as a pass.
    suite->FailClaimPvpPeriodReward(refused.Callback());
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.error);

    ListOutcome claimed;
    // The same player makes this step fail, since it needs the claim to succeed.
    suite->SucceedClaimPvpPeriodReward(claimed.Callback());
    ASSERT_EQ(claimed.calls, 1);
    EXPECT_TRUE(claimed.error);
    EXPECT_EQ(facade->gameServices.GetGameEventQueueSize(), 0) << "nothing was sent";
}

TEST_F(PlatformIntegrationTestTest, TheRandomRatingStaysWithinItsBounds) {
    // The rating is random, so many draws are checked. The range is half open: 10 may come up,
    // 1000 may not.
    for (int draw = 0; draw < 200; ++draw) {
        ListOutcome outcome;
        suite->CheatSetRatingABitRandomly(outcome.Callback());
        ASSERT_EQ(outcome.calls, 1);
        // Read straight from the player's data, which the step has already changed when it
        // answers.
        const int rating = progression.Player().pvp.rating;
        ASSERT_GE(rating, 10);
        ASSERT_LT(rating, 1000);
    }
}

TEST_F(PlatformIntegrationTestTest, TheHeroChallengeStopsAtTheValidationWithoutAStartedBoutEvent) {
    ListOutcome validated;
    suite->ValidatePvpTournamentRunEventStarted(validated.Callback());
    ASSERT_EQ(validated.calls, 1);
    ASSERT_TRUE(validated.error);
    EXPECT_EQ(validated.error->ErrorCode(), "VALIDATION_ERROR");
    EXPECT_EQ(validated.error->Message(), "Bout live event failed validation");

    // A step of the event that runs without one fails with a reason rather than waiting for good.
    for (auto step : {&PlatformIntegrationTest::Join, &PlatformIntegrationTest::SelectBoutOpponent,
                      &PlatformIntegrationTest::StartWinHeroChallengeMatch, &PlatformIntegrationTest::ClaimBout}) {
        // A fresh outcome for each step, so that a call count of 1 belongs to this step alone.
        ListOutcome outcome;
        (suite.get()->*step)(outcome.Callback());
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.error);
    }
}

TEST_F(PlatformIntegrationTestTest, GuildStepsThatCannotBeSentFailAtOnceWithTheirReason) {
    // The three steps of this test fail for different reasons, so each expected error is announced
    // just before the step that logs it.
    TestLog::ExpectError("Failed to leave guild: ");
    ListOutcome left;
    suite->LeaveGuild(left.Callback());
    ASSERT_EQ(left.calls, 1);
    ASSERT_TRUE(left.error);

    TestLog::ExpectError("Not allowed to send chat message");
    ListOutcome chatted;
    suite->SendChatMessage(chatted.Callback());
    ASSERT_EQ(chatted.calls, 1);
    ASSERT_TRUE(chatted.error);

    TestLog::ExpectError("The guild has no current guild boss encounter");
    ListOutcome bombed;
    // The step passes when the bomb is refused, but here it cannot get as far as trying.
    suite->UseGuildBossBombExpectFailure(bombed.Callback());
    ASSERT_EQ(bombed.calls, 1);
    EXPECT_TRUE(bombed.error) << "no boss to bomb is no expected refusal";
}

TEST_F(PlatformIntegrationTestTest, TheCavesTestEndsOnItsFirstUpdateWhenNoCaveIsLeft) {
    // A separate object that the fixture's suite does not know, so it moves on only when this test
    // updates it.
    TreasureCavesIntegrationTest caves(progression.Content(), *facade, progression.services.universe);
    ListOutcome outcome;
    caves.TreasureCavesProgressAsync(outcome.Callback());
    EXPECT_EQ(outcome.calls, 0) << "the driver completes it";
    caves.OnUpdate();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.error);
    // A finished test must have let go of its callback, or this second update would report again.
    caves.OnUpdate();
    EXPECT_EQ(outcome.calls, 1);
}

TEST_F(PlatformIntegrationTestTest, WithoutAHuntEventTheHuntLookupFailsWithItsReason) {
    ListOutcome outcome;
    suite->treasureHuntIntegrationTest->GetTreasureHuntLiveEventState(outcome.Callback());
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->ErrorCode(), "VALIDATION_ERROR");
    EXPECT_EQ(outcome.error->Message(), "Treasure hunt live event failed validation.");
    // The tier rules' 29 steps, then a battle played out and the wait for its report's answer.
    EXPECT_EQ(suite->treasureHuntIntegrationTest->GetTests().size(), 31U);
}

TEST_F(PlatformIntegrationTestTest, ThePlayerWithoutCrusadesEndsTheCrusadeTestOnItsFirstUpdate) {
    ListOutcome outcome;
    suite->crusadeIntegrationTest->ProgressAsync(outcome.Callback());
    // Updated directly and not through the suite, so no other part of the suite moves along.
    suite->crusadeIntegrationTest->OnUpdate();
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.error);
}

TEST_F(PlatformIntegrationTestTest, TheFestivalsExpectedErrorsDecideTheStep) {
    const Error refused("NOT_ALLOWED", "refused");
    // In the first row the expected NOT_ALLOWED arrives and the step ends without an error. In the
    // second it is missing, and the step ends with fake_error. In the third LOCKED is expected,
    // and the differing NOT_ALLOWED is passed on.
    const struct {
        const char* expected;
        MaybeError actual;
        // When set, a success is not reported: the function returns false and leaves the callback
        // alone, so the caller can go on with its step. A failure is still reported.
        bool onlyOnFail;
        bool completes;
        // The code that the step's callback should receive; empty when it gets no error or is not
        // called.
        const char* code;
    } cases[] = {
        {"NOT_ALLOWED", refused, false, true, ""},
        {"NOT_ALLOWED", std::nullopt, false, true, "fake_error"},
        {"LOCKED", refused, false, true, "NOT_ALLOWED"},
        {"", std::nullopt, true, false, ""},
        {"", std::nullopt, false, true, ""},
        {"", refused, true, true, "NOT_ALLOWED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.expected, c.actual ? c.actual->ErrorCode() : "none"));
        // Only a missing or a differing error is logged, so the expectation is set for just those
        // rows.
        if (*c.expected != 0 && c.actual.has_value() != true) {
            TestLog::ExpectError("but got none");
        } else if (*c.expected != 0 && c.actual && c.actual->ErrorCode() != c.expected) {
            TestLog::ExpectError("but got: NOT_ALLOWED");
        }
        ListOutcome outcome;
        const bool completed = FestivalEventIntegrationTest::CallbackHandleExpectedError(outcome.Callback(), c.expected,
                                                                                         c.actual, c.onlyOnFail);
        EXPECT_EQ(completed, c.completes);
        // The return value and the callback have to agree: true goes with exactly one call, false
        // with none.
        EXPECT_EQ(outcome.calls, c.completes ? 1 : 0);
        EXPECT_EQ(outcome.error ? outcome.error->ErrorCode() : std::string(), c.code);
    }
}

TEST_F(PlatformIntegrationTestTest, FestivalStepsWithoutAStartedFestivalFailWithAReason) {
    ListOutcome validated;
    suite->festivalEventIntegrationTest->ValidateFestivalEventStarted(validated.Callback());
    ASSERT_EQ(validated.calls, 1);
    EXPECT_TRUE(validated.error);
    ListOutcome scored;
    // With no festival running there is no score to compare, so the step must answer with a
    // validation error inside the call instead of waiting.
    suite->festivalEventIntegrationTest->ValidateEncounterScore(10, 0, 0, scored.Callback());
    ASSERT_EQ(scored.calls, 1);
    ASSERT_TRUE(scored.error);
    EXPECT_EQ(scored.error->ErrorCode(), "VALIDATION_ERROR");
}

}  // namespace
}  // namespace grix
