#pragma once

#include "tools/integration/IIntegrationTestable.h"

namespace grix {

class GameConfig;
class UserProgression;

/// A load test of the client's two outgoing queues: ten thousand tracking events and ten thousand cheat game events,
/// and a wait until the client has delivered both.
class TrackingIntegrationTest : public IIntegrationTestable {
public:
    static constexpr int kNumEvents = 10000;

    TrackingIntegrationTest(GameConfig& gameConfig, UserProgression& userProgression);

    void OnUpdate() override {}
    std::vector<NamedTestMethod> GetTests() override;

    void TestClientAndServerTracking(TestCallback callback);
    void TestClientTracking(TestCallback callback);
    void TestServerTracking(TestCallback callback);

    /// Raises the tracking queue's cap first, so that none of them is dropped.
    void SendClientTrackingEvents(int numEvents);
    void SendServerTrackingEvents(int numEvents);

    GameConfig& gameConfig;
    UserProgression& userProgression;
};

}  // namespace grix
