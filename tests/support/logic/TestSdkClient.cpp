/*
 * Wires a client SDK to a given server address, records what it hands the game, and drives frames
 * until the server's answers arrive. The constructor builds the web sender, the player event
 * sender and the API in that order, each later one depending on those before it. StepUntil and
 * StepSeconds share a static record of the longest timed work, so it spans all clients in the
 * process until it is reset.
 */
#include "support/logic/TestSdkClient.h"

#include <algorithm>
#include <stdexcept>

#include "base/Archive.h"
#include "core/engine/IRoutineStarter.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/FrameLoop.h"
#include "sdk/events/PlayerEventSender.h"
#include "sdk/web/WebSender.h"

namespace grix {

// The state is recorded before anything can fail, so a test sees refused states too. Throwing
// takes precedence over applyState, and acceptStates decides only when neither is set.
bool RecordingSynchronizer::SetProgression(const std::string& playerState) {
    playerStates.push_back(playerState);
    if (throwOnStates) {
        throw std::runtime_error("A section of the state does not fit");
    }
    if (applyState) {
        return applyState(playerState);
    }
    return acceptStates;
}

void RecordingSynchronizer::ReceiveBatchResponse(const std::string& batchResponseString, bool& willUpdatePlayerState) {
    // A refused batch throws before it is recorded and leaves willUpdatePlayerState as the caller
    // had it.
    if (refuseBatches) {
        throw ArchiveError("The batch answer does not fit its records");
    }
    batchAnswers.push_back(batchResponseString);
    willUpdatePlayerState = batchesHoldState;
}

TestSdkClient::TestSdkClient(const std::string& serverUrl)
    : endpoints(serverUrl),
      environment("test", ""),
      saveData(environment),
      deviceData("1.0.0.1", Store::Google, "grix", "1", "com.grix.test", "test", "main") {
    webSender = std::make_unique<WebSender>(RoutineStarter::Shared());
    playerEventSender = std::make_unique<PlayerEventSender>(*webSender, endpoints, saveData);
    api = std::make_unique<ClientAPI>(ClientAPI::Setup{
        .routineStarter = RoutineStarter::Shared(),
        .gameStateSynchronizer = synchronizer,
        .batchResponseProcessor = synchronizer,
        .environmentData = environment,
        .serviceEndpointData = endpoints,
        .playerEventSender = *playerEventSender,
        .clientSaveData = saveData,
        .gameVersion = "1.0.0.1",
        .builtInUniverseVersion = "universe1",
        .gameConfigVersion = "config1",
        .multiConfigVersion = "multi1",
        .builtInMultiConfigVersion = "multi1",
        .deviceData = deviceData,
    });
}

TestSdkClient::~TestSdkClient() = default;

GameEvent TestSdkClient::MakeEvent(const std::string& eventId, std::function<void(const MaybeError&)> onAnswer) const {
    EventCallbackRaw callback;
    // Without onAnswer the raw callback stays empty; with it, the answer's text is dropped and
    // just the error is passed on.
    if (onAnswer) {
        callback = [onAnswer](const std::string&, const MaybeError& error) { onAnswer(error); };
    }
    return GameEvent(R"({"n":1})", eventId, "TEST_EVENT",
                     DateTimeExtension::ToMillisSince1970(TimeManager::CurrentClientTimeUtc()), "universe1", "config1",
                     "multi1", false, std::nullopt, std::move(callback));
}

// The game's own work of a frame is the client's update (in the callers' conditions) and the engine's step, each
// timed on its own; the wait for traffic between frames stands for the time the device spends elsewhere.
void TestSdkClient::Timed(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    // Keeps the maximum of single pieces of work, not their sum: a condition of 8 ms and a step of
    // 12 ms in one frame record 12 ms.
    longestFrame = std::max(longestFrame, std::chrono::steady_clock::now() - start);
}

// The condition is tested before the limit, so an answer that came with the last frame still
// counts. The limit is in game time: with maxSeconds 0, the condition is tested, one frame runs,
// and it is tested once more before the result is false.
bool TestSdkClient::StepUntil(const std::function<bool()>& condition, float maxSeconds) {
    for (float elapsed = 0;; elapsed += kFrameSeconds) {
        bool holds = false;
        Timed([&] { holds = condition(); });
        if (holds) {
            return true;
        }
        if (elapsed > maxSeconds) {
            return false;
        }
        if (engine::HttpRequest::RunningCount() > 0) {
            engine::HttpRequest::WaitForTraffic(TimeSpan::FromMilliseconds(20));
        }
        Timed([] { engine::FrameLoop::Step(kFrameSeconds); });
    }
}

void TestSdkClient::StepSeconds(float seconds) {
    // A started frame counts whole: 0.25 seconds run three frames, at 0, 0.1 and 0.2.
    for (float elapsed = 0; elapsed < seconds; elapsed += kFrameSeconds) {
        if (engine::HttpRequest::RunningCount() > 0) {
            engine::HttpRequest::WaitForTraffic(TimeSpan::FromMilliseconds(20));
        }
        Timed([] { engine::FrameLoop::Step(kFrameSeconds); });
    }
}

}  // namespace grix
