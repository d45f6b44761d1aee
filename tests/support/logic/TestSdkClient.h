#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ClientAPI.h"
#include "sdk/events/IGameStateSynchronizer.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/login/DeviceData.h"
#include "sdk/login/EnvironmentData.h"
#include "support/logic/TestBackEnd.h"

namespace grix {

class PlayerEventSender;
class WebSender;

/// Hears what the SDK hands the game: full states and batch answers.
class RecordingSynchronizer : public IGameStateSynchronizer, public IBatchResponseProcessor {
public:
    bool SetProgression(const std::string& playerState) override;
    void ResetProgression() override { resets++; }
    void OnAnyServerGameResponse() override { serverResponses++; }
    void ProcessBatchResponse() override { processedBatches++; }
    void ReceiveBatchResponse(const std::string& batchResponseString, bool& willUpdatePlayerState) override;

    std::vector<std::string> playerStates;
    std::vector<std::string> batchAnswers;
    /// Where each full state goes once it is recorded, for a test whose game applies what the back end sends.
    std::function<bool(const std::string&)> applyState;
    /// Whether SetProgression can apply a state.
    bool acceptStates = true;
    /// Whether SetProgression throws, as a section of the game's state that cannot be applied may.
    bool throwOnStates = false;
    /// Whether batch answers say that they carry a player state.
    bool batchesHoldState = false;
    /// Whether batch answers cannot be read, as the game's reader refuses one whose records do not fit.
    bool refuseBatches = false;
    int resets = 0;
    int serverResponses = 0;
    int processedBatches = 0;
};

/// A whole client SDK, as the game builds it, against one back end. A second one made on the same data folder is the
/// same client after a restart.
class TestSdkClient {
public:
    explicit TestSdkClient(const std::string& serverUrl);
    ~TestSdkClient();

    ClientAPI& Api() { return *api; }
    RecordingSynchronizer& Synchronizer() { return synchronizer; }
    MovableEndpointData& Endpoints() { return endpoints; }
    PlayerEventSender& PlayerEvents() { return *playerEventSender; }
    ClientSaveData& SaveData() { return saveData; }

    /// A game event with a callback that counts its calls in `calls`, which must outlive the event.
    GameEvent MakeEvent(const std::string& eventId, std::function<void(const MaybeError&)> onAnswer = nullptr) const;

    /// Steps frames of game time, giving the back end a moment to answer between them, until the condition holds.
    static bool StepUntil(const std::function<bool()>& condition, float maxSeconds = 120);
    static void StepSeconds(float seconds);
    /// The longest wall-clock time that the work of one frame took since the last reset.
    static std::chrono::steady_clock::duration LongestFrame() { return longestFrame; }
    static void ResetLongestFrame() { longestFrame = {}; }

    static constexpr float kFrameSeconds = 0.1f;

private:
    static void Timed(const std::function<void()>& work);

    static inline std::chrono::steady_clock::duration longestFrame{};

    RecordingSynchronizer synchronizer;
    MovableEndpointData endpoints;
    EnvironmentData environment;
    ClientSaveData saveData;
    DeviceData deviceData;
    std::unique_ptr<WebSender> webSender;
    std::unique_ptr<PlayerEventSender> playerEventSender;
    std::unique_ptr<ClientAPI> api;
};

}  // namespace grix
