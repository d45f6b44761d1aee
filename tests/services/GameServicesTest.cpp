/*
 * Raises SDK callbacks and application events on a GameServices built by the fixture, and records
 * what comes out on its own events and on the tracking service. The handlers write into local
 * variables of the test, so events have to be raised while those are still in scope.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "platform/tracking/TrackingEventService.h"
#include "sdk/tracking/TrackingService.h"
#include "support/TestLog.h"
#include "support/logic/TestGameServices.h"

namespace grix {
namespace {

class GameServicesTest : public testing::Test, public Tracked {
protected:
    GameServicesTest() { engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0)); }

    TestGameServices fixture;
};

TEST_F(GameServicesTest, ReportingOnlineOrOfflineOverridesTheSdkAndOnlineWins) {
    GameServices& services = fixture.Make();
    EXPECT_FALSE(services.IsConnected());

    fixture.test.settings.SetAlwaysReportOffline(true);
    EXPECT_FALSE(services.IsConnected());
    // The offline switch is still on here, so a connected answer shows that online wins when both
    // are set.
    fixture.test.settings.SetAlwaysReportOnline(true);
    EXPECT_TRUE(services.IsConnected());
}

TEST_F(GameServicesTest, ASyncWarningIsTrackedBeforeTheGameHearsOfIt) {
    GameServices& services = fixture.Make();
    // Both handlers write to the same list, which makes the order between tracking and game
    // visible.
    std::vector<std::string> order;
    services.trackingService->onTrackingEvent.Subscribe(
        this, [&](const std::string& type, const std::string&) { order.push_back("tracked " + type); });
    services.onSyncWarningReceived.Subscribe(this, [&](const std::string& eventId, const Error& error,
                                                       const std::string& type, const std::string&, bool skip) {
        order.push_back("heard " + eventId + " " + error.ErrorCode() + " " + type + (skip ? " skip" : ""));
    });

    // The last argument is the skip flag and adds the closing word to the recorded line. The
    // fourth is passed on as well, but the handler ignores it.
    fixture.client.Api().onSyncWarningReceived("event3", Error("FAILURE", "no"), "CLAIM_QUEST", "1700000000000", true);

    EXPECT_EQ(order, (std::vector<std::string>{"tracked Error", "heard event3 FAILURE CLAIM_QUEST skip"}));
}

TEST_F(GameServicesTest, TheSdkEventsReachTheGameInOrder) {
    GameServices& services = fixture.Make();
    int connects = 0;
    int forcedUploads = 0;
    std::vector<std::string> errors;
    services.onConnectCompleted.Subscribe(this, [&] { ++connects; });
    services.onForceLogUpload.Subscribe(this, [&] { ++forcedUploads; });
    services.onErrorReceived.Subscribe(this, [&](const Error& error) { errors.push_back(error.ErrorCode()); });

    // The connect completes with an error, yet it must still count as one completed connect.
    fixture.client.Api().onConnectCompleted(Error("client_timeout", ""));
    fixture.client.Api().onForceLogUploadReceived();
    fixture.client.Api().onGameEventError(Error("missing_universe_version", ""));

    EXPECT_EQ(connects, 1);
    EXPECT_EQ(forcedUploads, 1);
    // The list holds just the game event error; the one passed with the connect is not reported a
    // second time here.
    EXPECT_EQ(errors, std::vector<std::string>{"missing_universe_version"});
}

TEST_F(GameServicesTest, FocusAndPauseAreTracked) {
    GameServices& services = fixture.Make();
    std::vector<std::string> types;
    services.trackingService->onTrackingEvent.Subscribe(
        this, [&](const std::string& type, const std::string&) { types.push_back(type); });

    services.OnApplicationFocus(false);
    services.OnApplicationPause(true);
    services.OnApplicationPause(false);

    // The whole list is compared, so each of the three calls must track exactly one event: losing
    // focus, pausing and resuming, in that order.
    EXPECT_EQ(types, (std::vector<std::string>{"AppLostFocus", "AppPaused", "AppResumed"}));
}

}  // namespace
}  // namespace grix
