#pragma once

#include "base/Tracked.h"
#include "engine/scene/Routine.h"
#include "sdk/web/Error.h"
#include "sdk/web/RetryTracker.h"

namespace grix {

class IClientSaveData;
class IRoutineStarter;
class TrackingQueue;
class TrackingServiceClient;

/// Sends the tracking queue once a second, at most 20 entries a batch, in order, until the server has taken them.
class TrackingEventSender : public Tracked {
public:
    static constexpr int queuePollTimeMillis = 1000;
    static constexpr int kBatchSize = 20;
    static constexpr int kTimeoutMs = 8000;

    TrackingEventSender(TrackingQueue& trackingQueue, IClientSaveData& clientSaveData,
                        TrackingServiceClient& trackingServiceClient, IRoutineStarter& routineStarter);

    const RetryTracker& GetRetryTracker() const { return retryTracker; }

private:
    Routine SendQueue();
    void Pass();
    void OnAnswer(int sentCount, std::optional<std::string> body, MaybeError error);

    IClientSaveData& clientSaveData;
    TrackingServiceClient& trackingServiceClient;
    TrackingQueue& trackingQueue;
    RetryTracker retryTracker;
    bool isSending = false;
    ScopedRoutine sendRoutine;
};

}  // namespace grix
