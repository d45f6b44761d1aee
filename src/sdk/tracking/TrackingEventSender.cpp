/*
 * Drains the tracking queue to the server from a polling routine. A pass copies a batch from the
 * front and sends it; the answer either removes that many entries or leaves them in place and
 * starts a wait. The isSending flag links the two halves and keeps it to one request at a time.
 */
#include "sdk/tracking/TrackingEventSender.h"

#include "base/Json.h"
#include "base/Strings.h"
#include "core/engine/IRoutineStarter.h"
#include "core/logging/ZTLogger.h"
#include "sdk/login/IClientSaveData.h"
#include "sdk/login/UserData.h"
#include "sdk/services/TrackingServiceClient.h"
#include "sdk/tracking/TrackingQueue.h"

namespace grix {
namespace {

struct TrackingEventBatchResponseDto {
    std::vector<std::string> errors;

    void Describe(Archive& archive) { GRIX_FIELDS(archive, errors); }
};

}  // namespace

TrackingEventSender::TrackingEventSender(TrackingQueue& trackingQueue, IClientSaveData& clientSaveData,
                                         TrackingServiceClient& trackingServiceClient, IRoutineStarter& routineStarter)
    : clientSaveData(clientSaveData), trackingServiceClient(trackingServiceClient), trackingQueue(trackingQueue) {
    // Started in the body, after the members that Pass reads have been initialised.
    sendRoutine = routineStarter.StartChildRoutine(SendQueue(), "SendTrackingQueue");
}

Routine TrackingEventSender::SendQueue() {
    while (true) {
        Pass();
        co_await Wait::Seconds(queuePollTimeMillis / 1000.0f);
    }
}

void TrackingEventSender::Pass() {
    const std::string& userId = clientSaveData.GetUserData().userId;
    // Without a user id the events simply stay queued. A request may take up to 8 s while the poll
    // comes each second, so without isSending later passes would send the same entries again.
    if (userId.empty() || retryTracker.WaitForRetry() || isSending || trackingQueue.GetNumEvents() == 0) {
        return;
    }
    const std::vector<std::string> batch = trackingQueue.PeekFromQueue(kBatchSize);
    const int sentCount = static_cast<int>(batch.size());
    isSending = true;
    // The entries are JSON already, so joining them makes an array: {"a":1} and {"b":2} become
    // [{"a":1},{"b":2}].
    trackingServiceClient.TrackingEventBatch(
        "[" + Join(batch, ",") + "]", userId, kTimeoutMs,
        Bind(this, [this, sentCount](std::optional<std::string> body, MaybeError error) {
            OnAnswer(sentCount, std::move(body), std::move(error));
        }));
}

void TrackingEventSender::OnAnswer(int sentCount, std::optional<std::string> body, MaybeError error) {
    // Errors listed in the body, or a body that cannot be parsed, are only logged; whether the
    // batch is removed depends on error alone.
    if (body && !body->empty()) {
        try {
            for (const std::string& serverError : FromJson<TrackingEventBatchResponseDto>(*body).errors) {
                ZTLogger::LogError(CommonLogCategory::Tracking, serverError);
            }
        } catch (const std::exception& fault) {
            ZTLogger::LogError(CommonLogCategory::Tracking, fault.what());
        }
    }
    if (error) {
        if (WebErrorExtension::FailedToGetResponse(*error)) {
            ZTLogger::LogDebug(CommonLogCategory::Tracking, "Got error when sending ct events.");
        } else {
            ZTLogger::LogError(CommonLogCategory::Tracking, "Got error when sending ct events.\n" + error->Message());
        }
        retryTracker.TriggerWaitForRetry();
    } else {
        // New events are added at the back, so the first sentCount entries are still the ones that
        // were sent.
        trackingQueue.RemoveFromQueue(sentCount);
        retryTracker.ResetRetryCount();
    }
    isSending = false;
}

}  // namespace grix
