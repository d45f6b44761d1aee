/*
 * Checks how AdsManager reports a rewarded video and when it initialises, and how ConsentManager
 * collects and judges the player's consent. The ad tests note callbacks in calls and tracking
 * events in tracked, so that the order of both can be compared. Reports of a started video wait
 * for Update, which stands for the next frame, whereas a show that cannot start fails within the
 * call. The consent tests use a scripted service, whose stored callbacks the test runs when it
 * wants the service to be ready or the screen dismissed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "platform/ads/AdsManager.h"
#include "platform/consent/ConsentManager.h"
#include "sdk/tracking/TrackingService.h"
#include "support/TestLog.h"
#include "support/logic/TestGameServices.h"

namespace grix {
namespace {

// Tracked is a base so that the fixture itself can be the subscriber of the tracking event.
class Ads : public testing::Test, public Tracked {
protected:
    Ads() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        services.trackingService->onTrackingEvent.Subscribe(this, [this](const std::string& type,
                                                                         const std::string& json) {
            if (type.starts_with("Ad")) {
                // Keeps the type and the tail of the JSON from "result" on, which leaves out the
                // parts that the tests do not compare. Without a result, substr starts at the very
                // end and yields nothing, hence "AdStarted " with its trailing space.
                tracked.push_back(
                    type + " " +
                    json.substr(json.find("\"result\"") == std::string::npos ? json.size() : json.find("\"result\"")));
            }
        });
        fixture.Run([&] { return fixture.client.Api().IsConnected(); });
    }

    AdsManager Make() {
        return AdsManager("key", "keyOnDemand", "instance0", fixture.test.content, services, &fixture.client.Api(),
                          fixture.test.settings, nullptr, fixture.activeBuildSettings);
    }

    TestGameServices fixture;
    GameServices& services = fixture.Make();
    std::vector<std::string> tracked;
    std::vector<std::string> calls;
};

TEST_F(Ads, OnADesktopNoVideoIsAvailableAndShowingOneFailsAtTheNextFrame) {
    AdsManager ads = Make();
    EXPECT_FALSE(ads.IsVideoAvailable(true));

    // True means that the show was taken on, not that a video played: the failure still follows at
    // Update.
    EXPECT_TRUE(ads.ShowVideo([&] { calls.push_back("success"); }, [&] { calls.push_back("close"); },
                              [&] { calls.push_back("failure"); }, "offer_1"));
    EXPECT_TRUE(calls.empty()) << "reports run at the next frame";
    ads.Update();

    EXPECT_EQ(calls, std::vector<std::string>{"failure"});
    EXPECT_EQ(tracked, (std::vector<std::string>{"AdStarted ", R"(AdClosed "result":"failed"}})"}));
}

TEST_F(Ads, ASimulatedVideoRewardsBeforeItClosesAndForgetsItsCallbacks) {
    fixture.test.settings.SetSimulatedPlatformServices(SimulatedPlatformServices::Succeed);
    AdsManager ads = Make();
    ASSERT_TRUE(ads.IsVideoAvailable(true));

    ads.ShowVideo([&] { calls.push_back("success"); }, [&] { calls.push_back("close"); },
                  [&] { calls.push_back("failure"); }, "offer_1");
    ads.Update();
    // Plays a close that arrives after the video has already ended. The callbacks were dropped at
    // the first close, so "close" is not noted twice.
    ads.OnRewardedVideoAdClosed();
    ads.Update();

    EXPECT_EQ(calls, (std::vector<std::string>{"success", "close"}));
    // A late second close finds no callbacks; it is still tracked, as the video that rewarded.
    EXPECT_EQ(tracked, (std::vector<std::string>{"AdStarted ", R"(AdClosed "result":"rewarded"}})",
                                                 R"(AdClosed "result":"rewarded"}})"}));
}

TEST_F(Ads, WithoutALoggedInUserNothingInitialisesAndAShowFailsAtOnce) {
    AdsManager ads("key", "keyOnDemand", "instance0", fixture.test.content, services, nullptr, fixture.test.settings,
                   nullptr, fixture.activeBuildSettings);
    // Here the result is false and the failure callback has run before ShowVideo returns, with no
    // Update in between. The other two callbacks may be null.
    EXPECT_FALSE(ads.ShowVideo(nullptr, nullptr, [&] { calls.push_back("failure"); }, "offer_1"));
    EXPECT_EQ(calls, std::vector<std::string>{"failure"});
}

// Both content switches are on throughout, so the build type alone makes the difference between
// the two results.
TEST_F(Ads, ADevBuildUsesOrdinaryModeWhateverTheContentSays) {
    fixture.test.content.adsOverrideOnDemandAdsExperimentQA = true;
    fixture.test.content.adsOverrideOnDemandAdsExperimentLive = true;
    EXPECT_FALSE(Make().IsUsingOnDemandAds());
    fixture.buildSettings.buildType = BuildType::Qa;
    EXPECT_TRUE(Make().IsUsingOnDemandAds());
}

// Stands outside the Ads fixture, whose constructor already waits for the connection; this test
// needs the time before the login.
TEST(AdsBeforeLogin, TheAdTilesOfEachFrameTellOfTheMissingUserOnceAndTheLoginInitialisesThem) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestGameServices fixture;
    GameServices& services = fixture.Make();
    AdsManager ads("key", "keyOnDemand", "instance0", fixture.test.content, services, &fixture.client.Api(),
                   fixture.test.settings, nullptr, fixture.activeBuildSettings);
    const auto told = [] {
        int count = 0;
        for (const std::string& line : TestLog::Lines(TestLog::Level::Info)) {
            count += line.find("AdsManager.TryInit: no userId") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    ASSERT_TRUE(fixture.client.Api().GetLoginUser().userId.empty());
    // Three ad tiles on screen for a hundred frames before the login.
    for (int frame = 0; frame < 100; ++frame) {
        // That makes 300 calls, which may leave one line in the log between them.
        for (int tile = 0; tile < 3; ++tile) {
            EXPECT_FALSE(ads.IsVideoAvailable(false));
        }
        ads.Update();
    }
    EXPECT_EQ(told(), 1);

    // Each call still tries: the first one after the login initialises.
    fixture.Run([&] { return fixture.client.Api().IsConnected(); });
    ASSERT_FALSE(fixture.client.Api().GetLoginUser().userId.empty());
    EXPECT_TRUE(ads.TryInit());
    EXPECT_TRUE(TestLog::Contains("AdsManager.TryInit: initialising"));
    EXPECT_EQ(told(), 1);
}

TEST(Consent, OneRefusedAdNetworkTurnsTheAdConsentOff) {
    // An answer that says nothing of the ad networks grants them nothing.
    EXPECT_FALSE(ConsentManager::IsGivingConsentToAllAdNetworks({}));
    EXPECT_FALSE(ConsentManager::IsGivingConsentToAllAdNetworks({{"42vRvlulK96R-F", true}}));
    // A refusal under an id that is not an ad network's does not count, but a grant under such an
    // id is not enough either, as the line above shows. Among the ad networks one refusal
    // outweighs a grant.
    EXPECT_TRUE(ConsentManager::IsGivingConsentToAllAdNetworks({{"42vRvlulK96R-F", false}, {"9dchbL797", true}}));
    EXPECT_FALSE(ConsentManager::IsGivingConsentToAllAdNetworks({{"9dchbL797", true}, {"fHczTMzX8", false}}));
}

class ScriptedConsentService : public IConsentService {
public:
    void Init(bool, Ready newReady, Failed) override { ready = std::move(newReady); }
    void ShowFirstLayer(Dismissed newDismissed) override {
        ++shown;
        dismissed = std::move(newDismissed);
    }

    Ready ready;
    Dismissed dismissed;
    int shown = 0;
};

TEST(Consent, ACollectionAskedBeforeTheServiceIsReadyShowsTheScreenOnceItIs) {
    auto owned = std::make_unique<ScriptedConsentService>();
    // Taken before the move: the manager owns the service from then on, and the reference holds as
    // long as the manager does.
    ScriptedConsentService& service = *owned;
    ConsentManager consent(std::move(owned));
    int completions = 0;

    consent.Initialize([&] { ++completions; }, false);
    consent.TryCollectConsent([&] { ++completions; });
    EXPECT_EQ(completions, 1) << "the collection completes at once";

    // The collection asked for earlier is remembered, so readiness brings up the screen without
    // another call.
    service.ready(true, {});
    ASSERT_EQ(service.shown, 1);
    service.dismissed({{"9dchbL797", false}});
    EXPECT_EQ(completions, 2);

    consent.TryCollectConsent([&] { ++completions; });
    // With the answer given, a further collection completes at once and shows no second screen.
    EXPECT_EQ(service.shown, 1);
    EXPECT_EQ(completions, 3);
}

}  // namespace
}  // namespace grix
