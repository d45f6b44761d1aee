#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "engine/scene/Node.h"
#include "features/pvp/logic/PvpProgression.h"
#include "platform/crash/LogUploadManager.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"
#include "tools/integration/CampaignIntegrationTest.h"
#include "tools/integration/LootIntegrationTest.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/integration/PlatformMain.h"

namespace grix {
namespace {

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
        engine::DeviceClock::Set(DateTime(2026, 3, 1));
        facade = &progression.Make();
        suite = std::make_unique<PlatformIntegrationTest>(progression.Content(), progression.services.universe, *facade,
                                                          facade->settings, progression.services.buildSettings);
        suite->EmptyGameEventQueue({});
    }

    void Tick() {
        engine::DeviceClock::Advance(TimeSpan::FromMilliseconds(16));
        suite->Update();
    }

    TestProgression progression;
    UserProgression* facade = nullptr;
    std::unique_ptr<PlatformIntegrationTest> suite;
};

TEST_F(PlatformIntegrationTestTest, TimedWaitsFireOnePerTickInTheOrderArmedAndNeverDuringTheCall) {
    std::vector<std::string> fired;
    suite->Wait([&](const MaybeError&) { fired.push_back("first"); }, 0);
    suite->Wait([&](const MaybeError&) { fired.push_back("second"); }, 0);
    EXPECT_TRUE(fired.empty());

    Tick();
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    Tick();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PlatformIntegrationTestTest, AQueueWaitArmedByATimedWaitIsAnsweredInTheSameTickAndOnlyOnce) {
    int emptied = 0;
    suite->Wait(
        [&](const MaybeError&) {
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
    facade->gameServices.onConnectCompleted(Error("offline", "no network"));
    EXPECT_EQ(suite->GetStatus(), IntegrationTest::Status::WaitForConnect);

    facade->gameServices.onConnectCompleted(std::nullopt);
    EXPECT_EQ(suite->GetStatus(), IntegrationTest::Status::Running);
    const DateTime started = suite->startTime;
    const std::vector<std::string> running = IntegrationTestRunner::TestStack();

    engine::DeviceClock::Advance(TimeSpan::FromSeconds(5));
    suite->RunAllTests();
    EXPECT_EQ(suite->startTime, started);
    EXPECT_EQ(IntegrationTestRunner::TestStack(), running);
    EXPECT_FALSE(suite->RunSequences({"TestMisc"})) << "a run is going";
}

TEST_F(PlatformIntegrationTestTest, AGameEventThatTheServerRefusesLaterFailsTheStepThatRunsThen) {
    TestCallback pending;
    ListOutcome outcome;
    IntegrationTestRunner::RunTests({{"Crafting", [&](TestCallback callback) { pending = callback; }}},
                                    outcome.Callback());

    const Error refusal("not_served", "not served yet");
    facade->gameServices.onSyncWarningReceived("1", refusal, "TEST__UNKNOWN_EVENT", "0", false);
    EXPECT_EQ(outcome.calls, 0) << "that one is sent to be refused";

    TestLog::ExpectError("The server refused CRAFT: not served yet");
    TestLog::ExpectError("TESTS - FAILED: Void Crafting");
    facade->gameServices.onSyncWarningReceived("2", refusal, "CRAFT", "0", false);
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->ErrorCode(), "not_served");
}

TEST_F(PlatformIntegrationTestTest, ARefusedResetFailsTheResetStep) {
    // Built once logged in, so that the connect starts no run of its own.
    suite.reset();
    ASSERT_TRUE(progression.services.Run([&] { return facade->clientApi.IsConnected(); }));
    suite = std::make_unique<PlatformIntegrationTest>(progression.Content(), progression.services.universe, *facade,
                                                      facade->settings, progression.services.buildSettings);
    progression.services.backEnd.SetFailure("CHEAT__RESET_ALL", "not_allowed");
    ListOutcome outcome;
    TestLog::ExpectError("The server refused CHEAT__RESET_ALL");
    TestLog::ExpectError("TESTS - FAILED: Void ResetProgress");
    IntegrationTestRunner::RunTests({suite->Step("ResetProgress", &PlatformIntegrationTest::ResetProgress)},
                                    outcome.Callback());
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
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->ErrorCode(), "VALIDATION_ERROR");
}

TEST_F(PlatformIntegrationTestTest, TheArenaStepFailsOnARefusalAndLeavesTheEventAfterItsAnswer) {
    CampaignIntegrationTest campaign(progression.Content(), *facade, progression.services.universe);
    PvpProgression& pvp = *facade->pvpProgression;
    const size_t subscribers = pvp.onGetPvpData.SubscriberCount();
    std::vector<MaybeError> answers;
    // Without a line-up the request is refused before anything is sent.
    campaign.GetPvps([&](const MaybeError& error) { answers.push_back(error); });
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
    auto& main = engine::Node::Create("Tests").AddComponent<PlatformMain>();
    main.gameConfig = &progression.Content();
    main.userProgression = facade;
    main.userProgressionData = &progression.Player();
    main.clientApi = &facade->clientApi;
    main.settings = &facade->settings;
    main.gameServices = &facade->gameServices;
    main.buildSettings = &progression.services.buildSettings;
    main.universe = &progression.services.universe;
    main.platformIntegrationTest = std::move(suite);

    IntegrationTestRunner::RunTests(
        {{"Outer",
          [](TestCallback callback) { IntegrationTestRunner::RunTests({{"Inner", [](TestCallback) {}}}, callback); }}},
        {});
    const std::string status = main.BuildStatusText();
    EXPECT_NE(status.find("Messages in queue: 0\n"), std::string::npos) << status;
    EXPECT_NE(status.find("Last game event error: False\n"), std::string::npos) << status;
    EXPECT_NE(status.find("Chests Opened: 0"), std::string::npos) << status;
    EXPECT_TRUE(status.ends_with("\nOuter\n    Inner\n")) << status;

    const size_t environments = progression.services.buildSettings.environments.size();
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
    EXPECT_EQ(suite->GetDisplay(), "<size=\"26\">Chests Opened: 0\n\n\n\n</size>");
}

}  // namespace
}  // namespace grix
