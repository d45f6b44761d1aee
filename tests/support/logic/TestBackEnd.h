#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/services/IServiceEndpointData.h"
#include "support/engine/LoopbackServer.h"

namespace grix {

/// A small back end on loopback that speaks the SDK's paths: app start, registration, connect, the full player state
/// and batches of game events, which it applies once each by event id. Its answers to game-event batches can be made
/// to fail, one scripted fault per batch.
class TestBackEnd {
public:
    enum class Fault {
        /// HTTP 500 with an empty JSON object; nothing is applied.
        Status500,
        /// HTTP 500 whose JSON body names an error code; nothing is applied.
        ServerError,
        /// 200 with a body that is not JSON; nothing is applied.
        Garbage,
        /// Half an answer, then the connection closes; nothing is applied.
        BreakOff,
        /// The events are applied, but the answer is cut off.
        LoseAnswer,
        /// The session ends: HTTP 500 with "invalid_session".
        DropSession,
        /// The first event is answered "FAILURE_RECONCILE" and nothing is applied.
        Reconcile,
        /// Only the first event is applied and answered.
        Partial,
        /// No answer at all, until the back end stops. Holds one of its few threads.
        Silence,
    };

    TestBackEnd();
    ~TestBackEnd();

    std::string Url() const { return server.Url(); }

    void AddFaults(const std::vector<Fault>& faults);
    /// The status that app starts are answered with.
    void SetAppStartStatus(std::string status);
    /// Full states are answered with this player record; by default one listing the applied events.
    void SetPlayerState(std::string playerJson);

    /// Player events of this type are answered with this record; by default {}.
    void SetPlayerEventResponse(const std::string& playerEventType, std::string responseJson);
    /// Player events of this type are refused with this failure type, which their callers see as the error code;
    /// an empty one answers them again.
    void SetPlayerEventFailure(const std::string& playerEventType, std::string failureType);

    /// Successful game events of this type are answered with this record; by default {"ok":true}.
    void SetResponseData(const std::string& gameEventType, std::string responseJson);
    /// Game events of this type are refused with this failure type, which their callers see as the error code.
    void SetFailure(const std::string& gameEventType, std::string failureType);
    /// Game events of this type are applied again, whatever their data.
    void ClearFailure(const std::string& gameEventType);
    /// As SetFailure, only for the events of that type whose data holds this text.
    void SetFailureWhere(const std::string& gameEventType, std::string dataText, std::string failureType);

    /// The game events applied, in the order of application.
    std::vector<std::string> AppliedEventIds() const;
    /// How many game events of this type were applied, each once.
    int TimesApplied(const std::string& gameEventType) const;
    /// How often an event id was sent.
    int TimesSent(const std::string& eventId) const;
    std::vector<LoopbackServer::Request> Requests() const { return server.Requests(); }
    /// The player-event types received, in order.
    std::vector<std::string> PlayerEventTypes() const;
    int BatchCount() const;

private:
    LoopbackServer::Response Answer(const LoopbackServer::Request& request);
    LoopbackServer::Response AnswerPlayerEvent(const LoopbackServer::Request& request);
    LoopbackServer::Response AnswerBatch(const LoopbackServer::Request& request);
    bool IsSession(const std::string& path) const;

    mutable std::mutex mutex;
    std::deque<Fault> faults;
    std::string appStartStatus = "ok";
    std::string playerState;
    std::map<std::string, std::string> responseData;
    std::map<std::string, std::string> failures;
    struct DataFailure {
        std::string gameEventType;
        std::string dataText;
        std::string failureType;
    };
    std::vector<DataFailure> dataFailures;
    std::map<std::string, std::string> playerEventResponses;
    std::map<std::string, std::string> playerEventFailures;
    std::vector<std::string> appliedEventIds;
    std::map<std::string, int> timesApplied;
    std::vector<std::string> sentEventIds;
    std::vector<std::string> playerEventTypes;
    std::string userId;
    std::string clientSecret;
    std::string sessionId;
    int sessionCount = 0;
    int batchCount = 0;
    LoopbackServer server;
};

/// Every service at one base address that a test can move, to a back end that is down and back.
class MovableEndpointData : public IServiceEndpointData {
public:
    explicit MovableEndpointData(std::string baseUrl) : baseUrl(std::move(baseUrl)) {}

    void MoveTo(std::string url) { baseUrl = std::move(url); }

    std::string PlayerService() const override { return baseUrl; }
    std::string DebugService() const override { return baseUrl; }
    std::string GameEventService() const override { return baseUrl; }
    std::string TrackingEventService() const override { return baseUrl + "/tracking"; }
    std::string LogService() const override { return baseUrl; }
    std::string ChannelService() const override { return baseUrl; }

private:
    std::string baseUrl;
};

/// The address of a port where nothing listens, so that connections are refused.
std::string RefusingUrl();

}  // namespace grix
