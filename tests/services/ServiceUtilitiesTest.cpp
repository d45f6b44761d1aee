/*
 * Covers small service helpers that need no server: building service URLs, mapping store kinds,
 * writing a multiverse as JSON, feeding a retry tracker, and keeping the last server error and
 * sync warning as text. Most are static calls whose result is compared directly. The last test
 * sets the device clock and uses stored notes, so it depends on the order of its own steps.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "content/catalogue/Universe.h"
#include "engine/device/DeviceClock.h"
#include "sdk/web/Error.h"
#include "sdk/web/RetryTracker.h"
#include "services/RetryTrackerUtils.h"
#include "services/ServerErrorService.h"
#include "services/ServiceEndpoint.h"
#include "services/StoreExtensions.h"
#include "services/UniverseSerializer.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(ServiceEndpoint, PutsTheEnvironmentsUrlPartOrElseItsNameIntoTheHost) {
    // The URL part is empty, so the name qa is used for the host.
    EnvironmentData environment("qa", "");
    const ServiceEndpointData endpoints(environment);
    EXPECT_EQ(endpoints.PlayerService(), "https://qa-api.grix.games/player");
    EXPECT_EQ(endpoints.GameEventService(), "https://qa-api.grix.games/game-event");
    EXPECT_EQ(endpoints.ChannelService(), "https://qa-api.grix.games/events");
    EXPECT_EQ(endpoints.TrackingEventService(), "https://qa-tracking.grix.games");
    EXPECT_EQ(endpoints.AdminService(), "https://qa-api.grix.games/admin");

    // A change of environment shows at the next call.
    environment.ChangeEnvironment("qa", "qa2");
    EXPECT_EQ(endpoints.PlayerService(), "https://qa2-api.grix.games/player");
    EXPECT_EQ(endpoints.LogService(), "https://qa2-api.grix.games/log");
    EXPECT_EQ(endpoints.DebugService(), "https://qa2-api.grix.games/debug");

    // The editor's host is the same whatever environment is passed.
    EXPECT_EQ(ServiceEndpoint::GetUrl(Service::Editor, "qa"), "https://editor.grix.games/editor");
    for (const auto& url : ServiceEndpoint::urls) {
        EXPECT_FALSE(url.ends_with('/')) << url;
    }
}

TEST(StoreExtensions, MapsTheThreeStoresAndRefusesAnyOther) {
    EXPECT_EQ(StoreExtensions::ToStore(NativeStore::GooglePlayStore), Store::Google);
    EXPECT_EQ(StoreExtensions::ToStore(NativeStore::AppleAppStore), Store::Apple);
    EXPECT_EQ(StoreExtensions::ToStore(NativeStore::SamsungGalaxyStore), Store::Samsung);
    // The cast makes a value that matches none of the stores above; it must throw instead of
    // falling back to one of them.
    EXPECT_THROW(StoreExtensions::ToStore(static_cast<NativeStore>(7)), std::invalid_argument);
}

TEST(UniverseSerializer, WritesTheVersionAndTheOneUniverse) {
    Universe universe;
    universe.universeId = "main";
    Multiverse multiverse;
    // Only a pointer is stored, so the universe has to outlive the multiverse.
    multiverse.universe = &universe;
    multiverse.dataVersion = 42;
    // Both sides are parsed first, so spacing in the text makes no difference. The universe is
    // keyed by its own id.
    EXPECT_EQ(JsonValue::Parse(UniverseSerializer::SerializeMultiverse(multiverse)),
              JsonValue::Parse(R"({"multiverseProtocolVersion":"1.0.6","dataVersion":42,)"
                               R"("universes":{"main":{"universeId":"main"}}})"));
}

TEST(RetryTrackerUtils, SuccessForgetsFailuresAndAnErrorSchedulesARetry) {
    RetryTracker tracker;
    // One failure gives a count of 1 and starts a wait; the empty error below stands for success
    // and clears both.
    RetryTrackerUtils::HandleResponse(tracker, Error("boom", "it broke"), "quest start");
    EXPECT_EQ(tracker.GetRetryCount(), 1);
    EXPECT_TRUE(tracker.WaitForRetry());
    RetryTrackerUtils::HandleResponse(tracker, std::nullopt, "quest start");
    EXPECT_EQ(tracker.GetRetryCount(), 0);
    EXPECT_FALSE(tracker.WaitForRetry());
}

TEST(ServerErrorService, EachNoteReplacesTheLastInItsFile) {
    // Holds only while no note has been stored, so it must come before the first
    // SetLastServerError.
    EXPECT_FALSE(ServerErrorService::GetLastServerError());
    // The error note takes its time from the device clock: 1710428966000 ms is 15:09:26 on 14
    // March 2024, and the text shows both forms.
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(1'710'428'966'000));
    ServerErrorService::SetLastServerError(Error("old", ""), "u1", "qa");
    ServerErrorService::SetLastServerError(Error("bad_request", "no such unit"), "u1", "qa");
    EXPECT_EQ(ServerErrorService::GetLastServerError(),
              "SERVER ERROR: bad_request: no such unit at: 03/14/2024 15:09:26 UTC (1710428966000) UserId: u1 env: qa");

    // A warning takes its time from the string passed in, which is when the event was sent, and
    // not from the clock.
    ServerErrorService::SetLastSyncWarning("e7", Error("stale", ""), "ClaimQuest", "1710428966000", "u1", "qa");
    EXPECT_EQ(ServerErrorService::GetLastSyncWarning(),
              "SUCCESS_WITH_WARNING: ClaimQuest with EventId: e7 gave stale. Event sent at: 03/14/2024 15:09:26 UTC "
              "(1710428966000) UserId: u1 env: qa");
    // Without a send time the date and the number are both left blank, and the rest of the note is
    // still written.
    ServerErrorService::SetLastSyncWarning("e8", Error("stale", ""), "ClaimQuest", "", "u1", "qa");
    EXPECT_EQ(
        ServerErrorService::GetLastSyncWarning(),
        "SUCCESS_WITH_WARNING: ClaimQuest with EventId: e8 gave stale. Event sent at:  UTC () UserId: u1 env: qa");
}

}  // namespace
}  // namespace grix
