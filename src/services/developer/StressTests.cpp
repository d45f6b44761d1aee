#include "services/developer/StressTests.h"

#include <fstream>

#include "base/Bind.h"
#include "base/Json.h"
#include "core/engine/IRoutineStarter.h"
#include "core/files/PathHelper.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/responses/LiveEventResponses.h"
#include "sdk/IClientAPI.h"
#include "sdk/login/IClientSaveData.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/services/IServiceEndpointData.h"
#include "sdk/web/WebSender.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix {

FullSyncStressTest::FullSyncStressTest(GameStateSynchronizer& gameStateSynchronizer)
    : gameStateSynchronizer(gameStateSynchronizer) {
    gameStateSynchronizer.onFullSync.Subscribe(this, &FullSyncStressTest::OnFullSync);
}

void FullSyncStressTest::OnFullSync(const PlayerStateDto& state) {
    if (syncErrorLoop) {
        lastPlayerState = state;
    }
}

void FullSyncStressTest::Update() {
    if (!syncErrorLoop) {
        return;
    }
    count++;
    if (count >= 4 && lastPlayerState) {
        // A copy: applying raises the full-sync event, which replaces the kept state.
        const PlayerStateDto state = *lastPlayerState;
        gameStateSynchronizer.SetProgression(state);
        count = 0;
    }
}

void SyncErrorStressTest::Update() {
    if (!syncErrorLoop || sending) {
        return;
    }
    sending = true;
    gameEventService.StartLiveEvent(
        liveEventId, Bind(this, [this](std::optional<StartLiveEventResponseDto>, MaybeError) { sending = false; }));
}

bool ServerExceptionStressTest::Toggle() {
    if (loop) {
        clientApi.Debug_ClearGameEventQueue();
        loop = false;
    } else {
        loop = true;
        Start(defaultSize, defaultSize);
    }
    return loop;
}

void ServerExceptionStressTest::Start(int inputSize, int outputSize) {
    const std::string input = inputSize < 1 ? std::string() : std::string(static_cast<size_t>(inputSize), 'i');
    gameEventService.Cheat_ServerException(input, outputSize, [](MaybeError) {});
}

void ServerExceptionStressTest::Update() {
    if (loop) {
        clientApi.ResetGameEventRetryTimer();
    }
}

bool LongPollerStressTest::Toggle() {
    enabled = !enabled;
    if (!started) {
        started = true;
        const LifeToken life = Life();
        routineStarter.StartChildRoutine([](LongPollerStressTest* test, LifeToken life) -> Routine {
            while (life.IsAlive()) {
                test->Poll();
                co_await Wait::Seconds(1);
            }
        }(this, life));
    }
    return enabled;
}

void LongPollerStressTest::Poll() {
    if (!enabled || sending) {
        return;
    }
    sending = true;
    const GetChannelEventsRequestDto request{
        .channels = {ChannelDto{.name = "gas", .seq = 100}},
        .gameConfigVersion = "asdasd",
        .multiConfigVersion = "asdasd",
    };
    const std::string url = serviceEndpointData.ChannelService() + "/lp/" + "userId/" +
                            clientSaveData.GetUserData().userId + "/sessionId/" + SessionHandler::SessionId();
    webSender.PostRawResponse(url, ToJson(request),
                              Bind(this, [this](std::optional<std::string>, MaybeError) { sending = false; }),
                              {.timeoutMs = 5000});
}

namespace StupidRecorder {
namespace {

std::string& Data() {
    static std::string data;
    return data;
}

}  // namespace

void AppendLineToData(const std::string& line) {
    Data() += line;
    Data() += '\n';
}

void FlushToFile() {
    std::ofstream file(PathHelper::GetCacheDataPath() / fileName, std::ios::app | std::ios::binary);
    file << Data();
}

}  // namespace StupidRecorder
}  // namespace grix
