#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "engine/scene/Routine.h"
#include "sdk/web/RetryTracker.h"
#include "sdk/web/WebSender.h"

namespace grix {

class ClientAPI;
class IClientSaveData;
class IRoutineStarter;
class IServiceEndpointData;

/// Keeps one long poll open to the channel service, so that the server can push events. It knows nothing of
/// channels: its owner sets the body, switches it on and off, and hears each answer as text.
class LongPoller : public Tracked {
public:
    static constexpr int pollTimeMs = 40000;

    LongPoller(IRoutineStarter& routineStarter, IClientSaveData& clientSaveData,
               const IServiceEndpointData& serviceEndpointData, ClientAPI& clientApi);
    ~LongPoller();

    /// The answer's text, or the error.
    Event<const std::optional<std::string>&, const MaybeError&> onPollDataReceived;

    void SetPollActive(bool active) { pollActive = active; }
    bool IsPollActive() const { return pollActive; }
    void SetPostData(std::string data) { postData = std::move(data); }

    /// Ends the poll in flight as a time-out, so that the next one, with the current body, starts within a second.
    void ForceTimeout();

    std::string GetUrl() const;
    std::string GetSessionAndUserIdPart() const;
    std::string GetUserId() const;
    bool IsSending() const { return sending; }
    const RetryTracker& GetRetryTracker() const { return retryTracker; }

private:
    Routine Poll();
    bool ShouldSend() const;
    void WwwResponseCallback(std::optional<std::string> data, MaybeError error);

    WebSender webSender;
    RetryTracker retryTracker;
    IClientSaveData& clientSaveData;
    const IServiceEndpointData& serviceEndpointData;
    ClientAPI& clientApi;
    std::string postData;
    bool sending = false;
    bool pollActive = false;
    WebSender::WwwRequestHandle currentPollRequest;
    ScopedRoutine pollRoutine;
};

}  // namespace grix
