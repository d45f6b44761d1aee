/*
 * Exercises platform sign-in on a desktop, where a setting can make the Google sign-in succeed as
 * a simulation. A test scripts the back end's reply to a player event such as GOOGLE_CONNECT,
 * waits for the API connection, and then asks the service to sign in. Answers come back through
 * callbacks, so the fixture is run until one arrives or the run gives up. The outcome is checked
 * in the callback's answer, in the service's state and in the saved user data.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "messages/responses/AccountResponses.h"
#include "platform/signin/GameCenterService.h"
#include "platform/signin/GooglePlayService.h"
#include "support/TestLog.h"
#include "support/logic/TestGameServices.h"

namespace grix {
namespace {

using Result = GooglePlayAuthenticateResult;

class SignIn : public testing::Test, public Tracked {
protected:
    // Members are initialised before this body runs, so the services already exist when the clock
    // is set.
    SignIn() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    // Runs the fixture until the callback has answered. An empty result means that no answer came,
    // and it compares unequal to every Result, so a silent service fails the expectation.
    std::optional<Result> Authenticate() {
        std::optional<Result> result;
        services.googlePlayService->Authenticate([&](Result answer) { result = answer; });
        fixture.Run([&] { return result.has_value(); });
        return result;
    }

    UserData& Saved() { return fixture.client.SaveData().GetUserData(); }

    // Must stay above `services`, whose initialiser calls into it.
    TestGameServices fixture;
    GameServices& services = fixture.Make();
};

TEST_F(SignIn, OnADesktopGooglePlayIsUnavailableAndTheTryIsRemembered) {
    std::vector<std::string> toasts;
    services.googlePlayService->prompts.onToast.Subscribe(this, [&](const std::string& term, const std::string& result,
                                                                    float) { toasts.push_back(term + " " + result); });

    EXPECT_EQ(Authenticate(), Result::Failed);

    EXPECT_TRUE(services.googlePlayService->HasTriedToGoogleConnect());
    EXPECT_FALSE(services.googlePlayService->IsConnected());
    EXPECT_FALSE(services.googlePlayService->IsConnecting());
    EXPECT_EQ(toasts,
              std::vector<std::string>{"term:notification/notification_google_authenticate_failure Not supported"});
}

TEST_F(SignIn, ASimulatedGoogleSignInLinksTheAccountForOkAndCreatedAlike) {
    for (const char* status : {"ok", "created"}) {
        SCOPED_TRACE(status);
        // The first pass leaves a linked account behind. Without this removal the second pass
        // would answer Connected instead of Success.
        Saved().RemoveGoogleUser();
        fixture.test.settings.SetSimulatedPlatformServices(SimulatedPlatformServices::Succeed);
        // Doubled braces are literal ones to fmt, so the first pass sends {"status":"ok"}.
        fixture.backEnd.SetPlayerEventResponse("GOOGLE_CONNECT", fmt::format(R"({{"status":"{}"}})", status));
        ASSERT_TRUE(fixture.Run([&] { return fixture.client.Api().IsConnected(); }));

        EXPECT_EQ(Authenticate(), Result::Success);

        EXPECT_EQ(Saved().googleUserId, DesktopGooglePlayGames::userId);
        EXPECT_EQ(services.googlePlayService->GetGoogleUsername(), DesktopGooglePlayGames::userName);
        EXPECT_EQ(Authenticate(), Result::Connected) << "a linked account does not sign in again";
    }
}

TEST_F(SignIn, AnUnknownConnectStatusStillAnswersFailed) {
    fixture.test.settings.SetSimulatedPlatformServices(SimulatedPlatformServices::Succeed);
    fixture.backEnd.SetPlayerEventResponse("GOOGLE_CONNECT", R"({"status":"maintenance"})");
    ASSERT_TRUE(fixture.Run([&] { return fixture.client.Api().IsConnected(); }));

    EXPECT_EQ(Authenticate(), Result::Failed);
    EXPECT_FALSE(services.googlePlayService->IsConnected());
}

TEST_F(SignIn, ADeclinedAccountSwitchKeepsTheCurrentAccount) {
    fixture.test.settings.SetSimulatedPlatformServices(SimulatedPlatformServices::Succeed);
    fixture.backEnd.SetPlayerEventResponse("GOOGLE_CONNECT", R"({"status":"link_available","newUserId":"other"})");
    ASSERT_TRUE(fixture.Run([&] { return fixture.client.Api().IsConnected(); }));
    // A copy, because Saved() refers to the live record and would otherwise be compared with
    // itself.
    const std::string userId = Saved().userId;
    // The reply names another user, which makes the service ask through this prompt. Declining at
    // once ends the attempt as Failed.
    services.googlePlayService->prompts.onFoundAccount.Subscribe(
        this,
        [](const std::string&, const std::function<void()>&, const std::function<void()>& decline) { decline(); });

    EXPECT_EQ(Authenticate(), Result::Failed);
    EXPECT_EQ(Saved().userId, userId);
    EXPECT_TRUE(Saved().googleUserId.empty());
}

TEST_F(SignIn, OnADesktopGameCenterFailsItsAuthenticationAndRemembersTheTry) {
    std::optional<GameCenterConnectResult> result;
    const auto onConnect = [&](const std::optional<GameCenterAuthenticationDto>&, GameCenterConnectResult answer,
                               const std::optional<std::string>&) { result = answer; };
    const auto onSwitch = [](const GameCenterAuthenticationDto&, const GameCenterConnectResponseDto&) {};

    // With one callback null, Connect returns without answering even the callback that it did get.
    services.gameCenterService->Connect(onConnect, nullptr);
    EXPECT_FALSE(result) << "both callbacks are required";

    // No frames are run here: the answer must have arrived by the time Connect returns.
    services.gameCenterService->Connect(onConnect, onSwitch);
    EXPECT_EQ(result, GameCenterConnectResult::ErrorAuthenticationFailed);
    EXPECT_TRUE(services.gameCenterService->HasTriedToConnect());
    EXPECT_EQ(services.gameCenterService->GetConnectState(), GameCenterConnectState::Idle);
}

TEST_F(SignIn, ASecondDisconnectWhileOneRunsNeverCallsBackAndTheFirstUnlinks) {
    ASSERT_TRUE(fixture.Run([&] { return fixture.client.Api().IsConnected(); }));
    Saved().SetGoogleUser("g1", "G");
    int calls = 0;

    // The weights tell the callers apart: 1 is the first succeeding, 100 the first failing and 10
    // the second being answered. A total of 11 would mean that both were called.
    services.googlePlayService->Disconnect([&](const MaybeError& error) { calls += error ? 100 : 1; });
    services.googlePlayService->Disconnect([&](const MaybeError&) { calls += 10; });
    ASSERT_TRUE(fixture.Run([&] { return !services.googlePlayService->IsDisconnecting(); }));

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(services.googlePlayService->IsConnected());
    const std::vector<std::string> sent = fixture.backEnd.PlayerEventTypes();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GOOGLE_DISCONNECT"), 1);
}

}  // namespace
}  // namespace grix
