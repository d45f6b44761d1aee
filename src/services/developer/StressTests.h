#pragma once

#include <optional>
#include <string>

#include "base/Tracked.h"
#include "messages/state/PlayerStateDto.h"

namespace grix {

class GameEventService;
class GameStateSynchronizer;
class IClientAPI;
class IClientSaveData;
class IRoutineStarter;
class IServiceEndpointData;
class WebSender;

/// Applies the last full state again every fourth frame while on.
class FullSyncStressTest : public Tracked {
public:
    explicit FullSyncStressTest(GameStateSynchronizer& gameStateSynchronizer);

    /// The new state.
    bool Toggle() { return syncErrorLoop = !syncErrorLoop; }
    void Update();

private:
    void OnFullSync(const PlayerStateDto& state);

    GameStateSynchronizer& gameStateSynchronizer;
    std::optional<PlayerStateDto> lastPlayerState;
    bool syncErrorLoop = false;
    int count = 0;
};

/// Keeps one live-event start that the server refuses in flight while on.
class SyncErrorStressTest : public Tracked {
public:
    static constexpr const char* liveEventId = "sync_error_loop";

    explicit SyncErrorStressTest(GameEventService& gameEventService) : gameEventService(gameEventService) {}

    bool Toggle() { return syncErrorLoop = !syncErrorLoop; }
    void Update();

private:
    GameEventService& gameEventService;
    bool syncErrorLoop = false;
    bool sending = false;
};

/// Queues a game event that makes the server fail, and lets the queue retry it without waiting while on.
class ServerExceptionStressTest {
public:
    static constexpr int defaultSize = 51200;

    ServerExceptionStressTest(GameEventService& gameEventService, IClientAPI& clientApi)
        : gameEventService(gameEventService), clientApi(clientApi) {}

    /// Switching off clears the whole game-event queue, other events included.
    bool Toggle();
    void Start(int inputSize, int outputSize);
    void Update();

private:
    GameEventService& gameEventService;
    IClientAPI& clientApi;
    bool loop = false;
};

/// Keeps one long poll of a made-up channel in flight while on, trying each second.
class LongPollerStressTest : public Tracked {
public:
    LongPollerStressTest(IClientSaveData& clientSaveData, WebSender& webSender,
                         const IServiceEndpointData& serviceEndpointData, IRoutineStarter& routineStarter)
        : clientSaveData(clientSaveData),
          webSender(webSender),
          serviceEndpointData(serviceEndpointData),
          routineStarter(routineStarter) {}

    /// Starts the polling the first time; returns the new state.
    bool Toggle();

private:
    void Poll();

    IClientSaveData& clientSaveData;
    WebSender& webSender;
    const IServiceEndpointData& serviceEndpointData;
    IRoutineStarter& routineStarter;
    bool started = false;
    bool sending = false;
    bool enabled = false;
};

/// Collects the first-time-experience steps of the run, for developers to read after a session.
namespace StupidRecorder {

inline constexpr const char* fileName = "ftuesteps.txt";

void AppendLineToData(const std::string& line);
/// Appends every line recorded since the start of the run to the file in the cache folder.
void FlushToFile();

}  // namespace StupidRecorder
}  // namespace grix
