/*
 * Builds the URL and JSON body of a player event and posts it, either at once or through a queue
 * that repeats attempts that got no response. A queued event is posted by Update, which has to be
 * called repeatedly for first attempts and retries to go out. Its answer comes back by request id
 * and either schedules another attempt or completes the event and runs its callback. The
 * deserializer functions turn an answer's text into a result, and unreadable text into a failure.
 */
#include "sdk/events/PlayerEventSender.h"

#include <algorithm>

#include "core/logging/ZTLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "sdk/login/IClientSaveData.h"
#include "sdk/login/InstallIdManager.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/login/UserData.h"
#include "sdk/services/IServiceEndpointData.h"

namespace grix {
namespace {

// Handed to the RetryTracker that an event gets when its first attempt fails.
const std::vector<int> kPlayerEventRetryIntervals = {0, 3, 5, 10};
constexpr int kPlayerEventTimeoutMs = 8000;

// Shared by direct and queued sends, so both use the same timeout and compression.
WebRequestOptions PlayerEventRequestOptions(bool truncateVerboseLog, RequestLogLevel requestLogLevel) {
    return {
        .timeoutMs = kPlayerEventTimeoutMs,
        .contentType = "application/json",
        .truncateVerboseLog = truncateVerboseLog,
        .requestLogLevel = requestLogLevel,
        .responseLogLevel = ResponseLogLevel::Full,
        .requestCompressionMode = RequestCompressionMode::GzipReceive,
        .logTimeouts = true,
    };
}

}  // namespace

namespace PlayerEventResponseDeserializer {

// Throws when eventResult is absent, so a returned optional always holds a value and the caller
// may dereference it unchecked.
std::optional<EventResultDto> ReadEnvelope(std::string_view text) {
    auto wrapper = FromJson<PlayerEventResultWrapper>(text);
    if (!wrapper.eventResult) {
        throw std::runtime_error("The answer has no eventResult");
    }
    return std::move(wrapper.eventResult);
}

// failureData is present but holds defaults, so skipUploadLogs is false for an unreadable answer.
FailureDto UnreadableFailure() {
    return FailureDto{.failureType = ErrorCodes::unreadable_error, .failureData = FailureDataDto()};
}

// The body is masked before it is logged, because an answer can carry secrets.
void LogUnreadable(std::string_view text, const std::exception& fault) {
    ZTLogger::LogWarning("Error parsing player event response with response string: {}",
                         WwwWebHelper::MaskSecrets(text));
    ZTLogger::LogWarning(fault.what());
}

// A parse error does not reach the caller as an exception: it becomes "FAILURE" with the code
// unreadable_error, so it can be handled like a server refusal.
EmptyPlayerEventResult DeserializeEmptyPlayerEventResult(std::string_view text) {
    try {
        std::optional<EventResultDto> result = ReadEnvelope(text);
        return {.eventResultType = result->eventResultType, .failure = result->failure};
    } catch (const std::exception& fault) {
        LogUnreadable(text, fault);
        return {.eventResultType = "FAILURE", .failure = UnreadableFailure()};
    }
}

}  // namespace PlayerEventResponseDeserializer

PlayerEventSender::PlayerEventSender(WebSender& webSender, const IServiceEndpointData& serviceEndpointData,
                                     IClientSaveData& clientSaveData)
    : webSender(webSender),
      serviceEndpointData(serviceEndpointData),
      clientSaveData(clientSaveData),
      retrySender(webSender, *this) {}

Error PlayerEventSender::NotConnected() {
    return Error(ErrorCodes::invalid_session, "Not connected");
}

// Returns nothing when the endpoint needs an id that is missing. For user id "42", User gives
// "/player2/userId/42". The log shows "***" in place of a session id.
std::optional<std::string> PlayerEventSender::GetSubEndpoint(const std::string& playerEventType,
                                                             PlayerEventEndpoint endpoint) const {
    const std::string& userId = clientSaveData.GetUserData().userId;
    const std::string& sessionId = SessionHandler::SessionId();
    switch (endpoint) {
        case PlayerEventEndpoint::Session:
            if (userId.empty() || sessionId.empty()) {
                ZTLogger::LogWarning(
                    "User not logged in, or session not acquired, not sending playerEvent: {} UserId: {} SessionId: {}",
                    playerEventType, userId, sessionId.empty() ? "" : "***");
                return std::nullopt;
            }
            return "/player2/userId/" + userId + "/sessionId/" + sessionId;
        case PlayerEventEndpoint::User:
            if (userId.empty()) {
                ZTLogger::LogWarning("User not logged in, not sending playerEvent: {} UserId: {}", playerEventType,
                                     userId);
                return std::nullopt;
            }
            return "/player2/userId/" + userId;
        // Open also works before login: without a user id the path is just "/player2/".
        case PlayerEventEndpoint::Open:
            return userId.empty() ? std::string("/player2/") : "/player2/userId/" + userId;
    }
    return std::nullopt;
}

// Returns -1 when no path can be built, and then the callback is not run. A send without retry
// returns 0, a queued one its request id, which StopRetries and CancelPlayerEvent accept.
int64_t PlayerEventSender::SendPlayerEventJson(const std::string& playerEventType, std::string requestJson,
                                               RawWebCallback callback, const PlayerEventVersions& versions,
                                               const Options& options) {
    const std::optional<std::string> subEndpoint = GetSubEndpoint(playerEventType, options.endpoint);
    if (!subEndpoint) {
        return -1;
    }

    std::optional<CheatData> cheatData;
    // With tracking on and the other flags false, cheatData stays empty. Turning only tracking off
    // creates one with all four flags false.
    if (!options.trackingEnabled || options.cheat || versions.cheatOverrideGameConfig || versions.overrideMultiConfig) {
        cheatData = CheatData(options.cheat, options.trackingEnabled, versions.cheatOverrideGameConfig,
                              versions.overrideMultiConfig);
    }
    // createdOn is taken once, here, so a retried event keeps its original time however late it
    // arrives. An empty request is sent as "{}".
    PlayerEventWrapper wrapper{
        .playerEvent =
            {
                .playerEventType = playerEventType,
                .playerEventData = {requestJson.empty() ? std::string("{}") : std::move(requestJson)},
                .universeVersion = versions.universeVersion,
                .gameConfigVersion = versions.gameConfigVersion,
                .createdOn = DateTimeExtension::ToMillisSince1970(TimeManager::CurrentClientTimeUtc()),
                .multiConfigVersion = versions.multiConfigVersion,
                .cheatData = cheatData,
            },
        .builtInMultiConfigVersion = versions.builtInMultiConfigVersion,
        .installId = InstallIdManager::Instance().InstallId(),
    };
    std::string postData = ToJson(wrapper, {.omitDefaults = true});
    std::string url = serviceEndpointData.PlayerService() + *subEndpoint;

    // Nothing is posted on this path yet; the event waits for the next Update.
    if (options.retry) {
        return retrySender.SendPlayerEvent(std::move(url), std::move(postData), std::move(callback),
                                           options.truncateVerboseLog, options.requestLogLevel);
    }
    if (debug_timeOutPlayerEvents) {
        CallIfSet(callback, std::nullopt, WebError::Timeout());
        return 0;
    }
    webSender.PostRawResponse(url, postData, std::move(callback),
                              PlayerEventRequestOptions(options.truncateVerboseLog, options.requestLogLevel));
    return 0;
}

// A null tracker means that no attempt has failed yet, so only canRetry decides then.
bool PlayerEventRetrySender::PlayerEvent::CanRetry() const {
    return canRetry && (retryTracker == nullptr || retryTracker->GetRetryCount() < maxRetries);
}

PlayerEventRetrySender::PlayerEventRetrySender(WebSender& webSender, PlayerEventSender& playerEventSender)
    : webSender(webSender), playerEventSender(playerEventSender) {}

int64_t PlayerEventRetrySender::SendPlayerEvent(std::string url, std::string postData, RawWebCallback callback,
                                                bool truncateVerboseLog, RequestLogLevel requestLogLevel) {
    // Held by pointer so that the event keeps its address when the vector grows.
    auto playerEvent = std::make_unique<PlayerEvent>();
    playerEvent->url = std::move(url);
    playerEvent->postData = std::move(postData);
    playerEvent->callback = std::move(callback);
    playerEvent->truncateVerboseLog = truncateVerboseLog;
    playerEvent->requestLogLevel = requestLogLevel;
    playerEvent->requestId = nextPlayerEventRequestId++;
    const int64_t id = playerEvent->requestId;
    playerEvents.push_back(std::move(playerEvent));
    return id;
}

void PlayerEventRetrySender::Update() {
    // Completed events are erased only here, before the loop, so completing one during the loop
    // does not shift the indexes.
    std::erase_if(playerEvents, [](const std::unique_ptr<PlayerEvent>& playerEvent) { return playerEvent->completed; });
    // A callback may queue a new event while this runs, so go by index.
    for (size_t i = 0; i < playerEvents.size(); i++) {
        // This reference stays valid if a callback queues another event, since only the pointers
        // move. The new event is reached in the same pass because the size is read again.
        PlayerEvent& playerEvent = *playerEvents[i];
        if (!playerEvent.completed) {
            DoSendPlayerEvent(playerEvent);
        }
    }
}

void PlayerEventRetrySender::DoSendPlayerEvent(PlayerEvent& playerEvent) {
    // An event without a tracker has not failed yet and goes out without waiting.
    if (playerEvent.sending || (playerEvent.retryTracker != nullptr && playerEvent.retryTracker->WaitForRetry())) {
        return;
    }
    // Set before posting, because an answer may arrive within the call, as the simulated timeout
    // below does. Set afterwards, it would overwrite the false stored for a retry, and the event
    // would never be sent again.
    playerEvent.sending = true;
    // The answer carries the id rather than a pointer, since the event may be cancelled and erased
    // while the request is under way.
    const int64_t id = playerEvent.requestId;
    if (playerEventSender.debug_timeOutPlayerEvents) {
        OnPlayerEventResponse(id, std::nullopt, WebError::Timeout());
        return;
    }
    webSender.PostRawResponse(
        playerEvent.url, playerEvent.postData,
        Bind(this, [this, id](std::optional<std::string> body,
                              MaybeError error) { OnPlayerEventResponse(id, std::move(body), std::move(error)); }),
        PlayerEventRequestOptions(playerEvent.truncateVerboseLog, playerEvent.requestLogLevel));
}

void PlayerEventRetrySender::OnPlayerEventResponse(int64_t requestId, std::optional<std::string> body,
                                                   MaybeError error) {
    PlayerEvent* playerEvent = Find(requestId);
    // Drops the late answer to a cancelled event.
    if (playerEvent == nullptr || playerEvent->completed) {
        return;
    }
    // Only a missing response is retried. Any other error goes straight to the callback, as does a
    // missing response once retries are used up or stopped.
    if (error && WebErrorExtension::FailedToGetResponse(*error) && playerEvent->CanRetry()) {
        if (playerEvent->retryTracker == nullptr) {
            playerEvent->retryTracker = std::make_unique<RetryTracker>(kPlayerEventRetryIntervals);
        }
        playerEvent->retryTracker->TriggerWaitForRetry();
        // Lets a later Update post the same URL and body again once the wait is over.
        playerEvent->sending = false;
        return;
    }
    playerEvent->completed = true;
    // The callback is moved to a local first, so it can cancel this event without destroying the
    // function that is running.
    RawWebCallback callback = std::exchange(playerEvent->callback, nullptr);
    CallIfSet(callback, std::move(body), std::move(error));
}

// Returns null for an id that is unknown or already erased. A completed event is still found until
// the next Update.
PlayerEventRetrySender::PlayerEvent* PlayerEventRetrySender::Find(int64_t requestId) {
    for (const std::unique_ptr<PlayerEvent>& playerEvent : playerEvents) {
        if (playerEvent->requestId == requestId) {
            return playerEvent.get();
        }
    }
    return nullptr;
}

// The flag is read only when an attempt fails. An event that is unsent or waiting between attempts
// still goes out once more, and that outcome reaches its callback.
void PlayerEventRetrySender::StopAllRetries() {
    for (const std::unique_ptr<PlayerEvent>& playerEvent : playerEvents) {
        playerEvent->canRetry = false;
    }
}

void PlayerEventRetrySender::StopRetries(int64_t requestId) {
    if (PlayerEvent* playerEvent = Find(requestId)) {
        playerEvent->canRetry = false;
    }
}

// Does not abort a request under way; its answer is ignored because the event is completed. The
// callback is dropped without being run, and the next Update erases the event.
void PlayerEventRetrySender::CancelPlayerEvent(int64_t requestId) {
    if (PlayerEvent* playerEvent = Find(requestId)) {
        playerEvent->completed = true;
        playerEvent->canRetry = false;
        playerEvent->callback = nullptr;
    }
}

}  // namespace grix
