/*
 * Runs a loop that wakes about once a second and opens a poll when none is in flight and the
 * conditions allow it. The answer comes back through a callback, which informs the listeners,
 * adjusts the back-off and clears the flag that lets the loop send again. That flag, not the
 * request handle, is what keeps polls from overlapping.
 */
#include "sdk/services/LongPoller.h"

#include "core/engine/IRoutineStarter.h"
#include "core/logging/ZTLogger.h"
#include "sdk/ClientAPI.h"
#include "sdk/login/IClientSaveData.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/login/UserData.h"
#include "sdk/services/IServiceEndpointData.h"

namespace grix {

LongPoller::LongPoller(IRoutineStarter& routineStarter, IClientSaveData& clientSaveData,
                       const IServiceEndpointData& serviceEndpointData, ClientAPI& clientApi)
    : webSender(routineStarter),
      clientSaveData(clientSaveData),
      serviceEndpointData(serviceEndpointData),
      clientApi(clientApi) {
    // Started in the body, once the members that the loop uses exist. The handle is the last
    // member declared, so it is destroyed first.
    pollRoutine = routineStarter.StartChildRoutine(Poll(), "LongPoll");
}

LongPoller::~LongPoller() = default;

std::string LongPoller::GetUrl() const {
    return serviceEndpointData.ChannelService() + "/lp/";
}

std::string LongPoller::GetUserId() const {
    return clientSaveData.GetUserData().userId;
}

std::string LongPoller::GetSessionAndUserIdPart() const {
    return "userId/" + GetUserId() + "/sessionId/" + SessionHandler::SessionId();
}

bool LongPoller::ShouldSend() const {
    return pollActive && !retryTracker.WaitForRetry() && !SessionHandler::SessionId().empty();
}

void LongPoller::ForceTimeout() {
    if (currentPollRequest == nullptr) {
        return;
    }
    ZTLogger::LogDebug("Long polling force timeout");
    currentPollRequest->forceTimeout = true;
    // Dropping the handle makes a second call do nothing until another poll is open. The sending
    // flag stays set until the callback has run.
    currentPollRequest.reset();
}

Routine LongPoller::Poll() {
    while (true) {
        if (!sending && ShouldSend()) {
            // Set before the post, so that an answer delivered during the call can still clear it;
            // set afterwards, it could stay true and end the polling.
            sending = true;
            currentPollRequest = webSender.PostRawResponse(GetUrl() + GetSessionAndUserIdPart(), postData,
                                                           Bind(this, &LongPoller::WwwResponseCallback),
                                                           {
                                                               .timeoutMs = pollTimeMs,
                                                               .contentType = "application/json",
                                                               .requestLogLevel = RequestLogLevel::Skip,
                                                               .responseLogLevel = ResponseLogLevel::OnlyError,
                                                               .requestCompressionMode = RequestCompressionMode::None,
                                                               .logTimeouts = false,
                                                               .createWwwRequest = true,
                                                           });
        }
        // Outside the condition, so that an idle loop also yields instead of spinning.
        co_await Wait::Seconds(1);
    }
}

void LongPoller::WwwResponseCallback(std::optional<std::string> data, MaybeError error) {
    currentPollRequest.reset();
    try {
        if (!error) {
            onPollDataReceived(data, std::nullopt);
            retryTracker.ResetRetryCount();
        } else if (error->ErrorCode() == ErrorCodes::client_timeout) {
            // An expired poll counts as a normal end: no back-off, and the listeners hear nothing.
            retryTracker.ResetRetryCount();
        } else {
            // Comes first, so the back-off holds even if the session check or a listener throws.
            retryTracker.TriggerWaitForRetry();
            clientApi.CheckForInvalidSessionError(error);
            onPollDataReceived(std::nullopt, error);
        }
    } catch (...) {
        // Without this, a throwing listener would leave the flag set and no further poll would
        // start.
        sending = false;
        throw;
    }
    sending = false;
}

}  // namespace grix
