#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Tracked.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/web/RetryTracker.h"
#include "sdk/web/WebSender.h"

namespace grix {

class IClientSaveData;
class IServiceEndpointData;

/// The answer of a player event with a record, and without one.
template <class T>
using EventCallback = std::function<void(std::optional<T> record, MaybeError error)>;
using EmptyEventCallback = std::function<void(MaybeError error)>;

/// The versions and override flags that every player event names.
struct PlayerEventVersions {
    std::string universeVersion;
    std::string gameConfigVersion;
    std::string multiConfigVersion;
    std::string builtInMultiConfigVersion;
    bool cheatOverrideGameConfig = false;
    bool overrideMultiConfig = false;
};

/// A parsed answer envelope.
template <class T>
struct PlayerEventResult {
    std::string eventResultType;
    std::optional<T> eventResult;
    std::optional<FailureDto> failure;
};

struct EmptyPlayerEventResult {
    std::string eventResultType;
    std::optional<FailureDto> failure;
};

/// Turns the answer envelope of a player event into a success with its record, or a failure.
namespace PlayerEventResponseDeserializer {

/// The envelope without its record; a text that is not one gives "FAILURE" with the unreadable failure.
EmptyPlayerEventResult DeserializeEmptyPlayerEventResult(std::string_view text);

/// The answer record's JSON of a success, or nothing; throws for a text that is not an envelope.
std::optional<EventResultDto> ReadEnvelope(std::string_view text);
FailureDto UnreadableFailure();
void LogUnreadable(std::string_view text, const std::exception& fault);

template <class T>
PlayerEventResult<T> DeserializePlayerEvent(std::string_view text) {
    try {
        std::optional<EventResultDto> result = ReadEnvelope(text);
        PlayerEventResult<T> parsed{.eventResultType = result->eventResultType, .failure = result->failure};
        if (result->eventResultType == "SUCCESS" && !result->eventResponseData.text.empty()) {
            parsed.eventResult = FromJson<std::optional<T>>(result->eventResponseData.text);
        }
        return parsed;
    } catch (const std::exception& fault) {
        LogUnreadable(text, fault);
        return {.eventResultType = "FAILURE", .failure = UnreadableFailure()};
    }
}

}  // namespace PlayerEventResponseDeserializer

class PlayerEventSender;

/// Sends player events again after a failure that never reached the server, up to ten times, with the waits 3, 5, 10 s.
class PlayerEventRetrySender : public Tracked {
public:
    static constexpr int maxRetries = 10;

    PlayerEventRetrySender(WebSender& webSender, PlayerEventSender& playerEventSender);

    int64_t SendPlayerEvent(std::string url, std::string postData, RawWebCallback callback, bool truncateVerboseLog,
                            RequestLogLevel requestLogLevel);
    void Update();

    void StopAllRetries();
    void StopRetries(int64_t requestId);
    /// Its answer is never delivered.
    void CancelPlayerEvent(int64_t requestId);

    size_t PendingCount() const { return playerEvents.size(); }

private:
    struct PlayerEvent {
        std::string url;
        std::string postData;
        RawWebCallback callback;
        bool truncateVerboseLog = false;
        RequestLogLevel requestLogLevel = RequestLogLevel::Full;
        int64_t requestId = 0;
        bool sending = false;
        std::unique_ptr<RetryTracker> retryTracker;
        bool canRetry = true;
        bool completed = false;

        bool CanRetry() const;
    };

    PlayerEvent* Find(int64_t requestId);
    void DoSendPlayerEvent(PlayerEvent& playerEvent);
    void OnPlayerEventResponse(int64_t requestId, std::optional<std::string> body, MaybeError error);

    std::vector<std::unique_ptr<PlayerEvent>> playerEvents;
    WebSender& webSender;
    PlayerEventSender& playerEventSender;
    int64_t nextPlayerEventRequestId = 1;
};

/// Wraps a typed request in the player-event envelope and posts it once, or hands it to the retry sender.
class PlayerEventSender : public Tracked {
public:
    GRIX_NESTED_ENUM(PlayerEventEndpoint, Session, User, Open);

    struct Options {
        bool trackingEnabled = true;
        bool cheat = false;
        bool truncateVerboseLog = false;
        RequestLogLevel requestLogLevel = RequestLogLevel::Full;
        PlayerEventEndpoint endpoint = PlayerEventEndpoint::Session;
        bool retry = false;
    };

    PlayerEventSender(WebSender& webSender, const IServiceEndpointData& serviceEndpointData,
                      IClientSaveData& clientSaveData);

    /// −1 when the path cannot be formed (the callback is not called), 0 for a single send, else the retry's id.
    int64_t SendPlayerEventJson(const std::string& playerEventType, std::string requestJson, RawWebCallback callback,
                                const PlayerEventVersions& versions, const Options& options);

    template <class RequestT>
    int64_t SendPlayerEvent(const std::string& playerEventType, const RequestT& request, RawWebCallback callback,
                            const PlayerEventVersions& versions, const Options& options) {
        return SendPlayerEventJson(playerEventType, ToJson(request, {.omitDefaults = true}), std::move(callback),
                                   versions, options);
    }

    /// An answer without a record.
    template <class RequestT>
    int64_t SendEmptyPlayerEvent(const std::string& playerEventType, const RequestT& request,
                                 EmptyEventCallback callback, const PlayerEventVersions& versions,
                                 const Options& options) {
        RawWebCallback raw = [callback](std::optional<std::string> body, MaybeError error) {
            if (error) {
                CallIfSet(callback, std::move(error));
                return;
            }
            const EmptyPlayerEventResult result =
                PlayerEventResponseDeserializer::DeserializeEmptyPlayerEventResult(*body);
            CallIfSet(callback, result.eventResultType == "SUCCESS"
                                    ? MaybeError()
                                    : MaybeError(WebError::FromFailure(result.failure)));
        };
        const int64_t id = SendPlayerEvent(playerEventType, request, std::move(raw), versions, options);
        if (id == -1) {
            CallIfSet(callback, NotConnected());
        }
        return id;
    }

    template <class ResponseT, class RequestT>
    int64_t SendTypedPlayerEvent(const std::string& playerEventType, const RequestT& request,
                                 EventCallback<ResponseT> callback, const PlayerEventVersions& versions,
                                 const Options& options) {
        RawWebCallback raw = [callback](std::optional<std::string> body, MaybeError error) {
            if (error) {
                CallIfSet(callback, std::nullopt, std::move(error));
                return;
            }
            PlayerEventResult<ResponseT> result =
                PlayerEventResponseDeserializer::DeserializePlayerEvent<ResponseT>(*body);
            if (result.eventResultType == "SUCCESS") {
                CallIfSet(callback, std::move(result.eventResult), std::nullopt);
            } else {
                CallIfSet(callback, std::nullopt, WebError::FromFailure(result.failure));
            }
        };
        const int64_t id = SendPlayerEvent(playerEventType, request, std::move(raw), versions, options);
        if (id == -1) {
            CallIfSet(callback, std::nullopt, NotConnected());
        }
        return id;
    }

    std::optional<std::string> GetSubEndpoint(const std::string& playerEventType, PlayerEventEndpoint endpoint) const;

    /// Steps the retries; called every frame.
    void Update() { retrySender.Update(); }
    void StopAllRetries() { retrySender.StopAllRetries(); }
    void StopRetries(int64_t requestId) { retrySender.StopRetries(requestId); }
    void CancelPlayerEvent(int64_t requestId) { retrySender.CancelPlayerEvent(requestId); }

    /// While set, every player event fails with "client_timeout" without a request.
    bool debug_timeOutPlayerEvents = false;

    /// {"invalid_session", "Not connected"}
    static Error NotConnected();

private:
    WebSender& webSender;
    const IServiceEndpointData& serviceEndpointData;
    IClientSaveData& clientSaveData;
    PlayerEventRetrySender retrySender;
};

}  // namespace grix
