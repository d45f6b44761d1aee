/*
 * Floods the client's two outgoing queues and ends each test when the queues concerned have
 * drained. Tracking events go in through the tracking service, game events through a cheat that
 * adds gold. The tests return right after sending, and the waits in PlatformIntegrationTest call
 * back later.
 */
#include "tools/integration/TrackingIntegrationTest.h"

#include <memory>

#include "content/GameConfig.h"
#include "features/items/logic/ItemProgression.h"
#include "platform/tracking/TrackingEventService.h"
#include "progression/UserProgression.h"
#include "sdk/tracking/TrackingQueue.h"
#include "services/GameServices.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {
namespace {

constexpr const char* kFtueStepId = "test8";
constexpr int kGoldPerEvent = 7;

}  // namespace

TrackingIntegrationTest::TrackingIntegrationTest(GameConfig& gameConfig, UserProgression& userProgression)
    : gameConfig(gameConfig), userProgression(userProgression) {}

// Only the combined test is offered to the runner; the two single-queue tests are reached by
// calling them directly.
std::vector<NamedTestMethod> TrackingIntegrationTest::GetTests() {
    return {{"TestClientAndServerTracking",
             [this](TestCallback callback) { TestClientAndServerTracking(std::move(callback)); }}};
}

void TrackingIntegrationTest::SendClientTrackingEvents(int numEvents) {
    // Must come before the loop: the cap becomes the batch plus the default, leaving the usual
    // room for events that are already queued.
    userProgression.gameServices.trackingQueue.SetMaxEventsInQueue(numEvents + TrackingQueue::kDefaultMaxEvents);
    TrackingEventService& tracking = *userProgression.gameServices.trackingEventService;
    for (int i = 0; i < numEvents; ++i) {
        tracking.TrackFtue(kFtueStepId, 0, false, 0);
    }
}

void TrackingIntegrationTest::SendServerTrackingEvents(int numEvents) {
    for (int i = 0; i < numEvents; ++i) {
        // At 7 gold an event, a full batch of 10000 adds 70000 gold to the player.
        userProgression.itemProgression->Cheat_AddItem(gameConfig.standardItems.goldItem, kGoldPerEvent, true);
    }
}

void TrackingIntegrationTest::TestClientAndServerTracking(TestCallback callback) {
    SendClientTrackingEvents(kNumEvents);
    SendServerTrackingEvents(kNumEvents);

    // Done on the second queue to empty, whichever it is.
    auto emptied = std::make_shared<int>(0);
    const TestCallback onEmpty = [emptied, callback](const MaybeError&) {
        // The count is shared by both copies of the callback. The first queue to empty sees 0 and
        // only raises it; the second sees 1 and completes the test.
        if ((*emptied)++ == 1) {
            IntegrationTest::Complete(callback, false);
        }
    };
    PlatformIntegrationTest::WaitForEmptyTrackingQueue(onEmpty);
    PlatformIntegrationTest::WaitForEmptyGameEventQueue(onEmpty);
}

void TrackingIntegrationTest::TestClientTracking(TestCallback callback) {
    SendClientTrackingEvents(kNumEvents);
    PlatformIntegrationTest::WaitForEmptyTrackingQueue(std::move(callback));
}

void TrackingIntegrationTest::TestServerTracking(TestCallback callback) {
    SendServerTrackingEvents(kNumEvents);
    PlatformIntegrationTest::WaitForEmptyGameEventQueue(std::move(callback));
}

}  // namespace grix
