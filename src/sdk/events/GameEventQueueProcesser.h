#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Routine.h"
#include "sdk/events/GameEvent.h"
#include "sdk/events/PlayerEventSender.h"
#include "sdk/web/RetryTracker.h"

namespace grix {

class GameServiceClient;
struct GetPlayerResponseDto;
class IBatchResponseProcessor;
class IClientSaveData;
class IGameStateSynchronizer;
class IRoutineStarter;

/// A game event that came back with an error, with what the queue knew of it.
struct GameEventErrorWrapper {
    std::string eventResultType;
    Error error;
    std::string eventId;
    /// Empty when the event was not among those sent.
    std::string eventType;
    std::string eventTimestamp;
    bool skipUploadLogs = false;
};

/// The error of one result of a batch: none for "SUCCESS", else its failure, else an error with an empty code.
namespace GameEventErrorExtractor {
std::optional<Error> GetError(const EventResultDto& result);
}

/// The answer to a game event that was loaded from the queue's file, whose callback went with the run that queued it:
/// the event, the answer's text and its error.
using RestoredGameEventAnswer = Event<const GameEvent&, const std::string&, const MaybeError&>;

/// Calls every callback of a sent batch, in batch order, with its event's first result and that result's error.
/// Events without a result are left for the next batch. An event loaded from the queue's file has no callback: its
/// answer goes to `restored`, when given.
namespace GameEventBatchCallbackDispatcher {
void DispatchCallbacks(const std::vector<GameEvent>& gameEventsSent, const std::vector<EventResultDto>& results,
                       RestoredGameEventAnswer* restored = nullptr);
}

/// A developers' aid that loses the first answer to each event once, so that it is sent again.
struct GameEventResponseIgnorer {
    std::vector<std::string> gameEventsToIgnore;
    bool enabled = false;

    void Offer(const GameEvent& gameEvent);
    /// Takes the first result of each listed id out of the answer.
    void Apply(std::vector<EventResultDto>& results);
};

/// The warning about one event of an accepted batch: id, error, type, creation time, and whether to skip the log
/// upload.
using GameEventWarning = Event<const std::string&, const Error&, const std::string&, const std::string&, bool>;

/// The saved, ordered queue of game events: sends them in batches that shrink as failures pile up, reads the answer
/// to each event, runs its callback once, hands the whole answer to the game, and fetches the full player state when
/// asked or when the answers call for it. What is queued survives a restart and is sent again until the server has
/// answered it.
class GameEventQueueProcesser : public Tracked {
public:
    static constexpr int queuePollTimeMillis = 50;
    static constexpr int queueFlushThreshold = 20;

    struct Setup {
        GameServiceClient& gameServiceClient;
        IBatchResponseProcessor& batchResponseProcessor;
        IGameStateSynchronizer& gameStateSynchronizer;
        IRoutineStarter& routineStarter;
        IClientSaveData& saveData;
        std::string installId;
        std::string universeVersion;
        std::string gameConfigVersion;
        std::string multiConfigVersion;
        std::string builtInMultiConfigVersion;
        bool cheatOverrideGameConfig = false;
        bool cheatOverrideMultiConfig = false;
        bool devSizedBatches = false;
        bool persistGameEventQueue = true;
    };

    explicit GameEventQueueProcesser(Setup setup);
    ~GameEventQueueProcesser();

    Event<const Error&> gameEventBatchError;
    Event<const Error&> fullSyncError;
    GameEventWarning gameEventWarning;
    /// An event of an earlier run was answered.
    RestoredGameEventAnswer restoredEventAnswered;

    /// Returns the event's queue index.
    int64_t AddToQueue(GameEvent gameEvent);
    void ForceQueueFlush();
    void SyncGameState();
    void ResetRetryTimer() { retryTracker.ResetRetryTimer(); }
    /// The schedule only; the count, and so the batch size, stays.
    void ResetRetryTrackerSchedule() { retryTracker.ResetRetryTimer(); }

    int GetGameEventQueueSize() const { return static_cast<int>(gameEventQueue.gameEvents.size()); }
    bool IsMyMessageSent(int64_t queueEventIndex) const;
    /// Takes a queued event out before it is sent, as if it had never been queued. False when it is not queued, or
    /// is on its way in the batch being sent.
    bool WithdrawUnsentEvent(const std::string& eventId);

    bool IsSending() const { return isSending; }
    bool FailedLastSend() const { return failedLastSend; }
    bool FailedToGetResponse() const { return failedToGetResponse; }
    bool IsFullSyncDue() const { return doFullSync; }
    const RetryTracker& GetRetryTracker() const { return retryTracker; }
    const std::vector<GameEvent>& QueuedEvents() const { return gameEventQueue.gameEvents; }

    void SetGameConfigVersion(std::string version) { gameConfigVersion = std::move(version); }
    void SetMultiConfigVersion(std::string version) { multiConfigVersion = std::move(version); }
    void SetBuiltInMultiConfigVersion(std::string version) { builtInMultiConfigVersion = std::move(version); }
    void SetCheatOverrideGameConfig(bool value) { cheatOverrideGameConfig = value; }
    void SetCheatOverrideMultiConfig(bool value) { cheatOverrideMultiConfig = value; }

    void SetProcessGameEvents(bool processGameEvents) { debug_processGameEvents = processGameEvents; }
    void Debug_ClearMessages();
    void Debug_ClearUserId() { userId.clear(); }
    bool Debug_FailToReadResponseOfNextBatch();
    bool Debug_IsIgnoringFirstGameEventResponse() const { return gameEventResponseIgnorer.enabled; }
    void Debug_SetIgnoringFirstGameEventResponse(bool ignoring) { gameEventResponseIgnorer.enabled = ignoring; }

    /// The user id followed by "_game_event_queue.json"; nothing for an id that is no plain file name.
    static std::optional<std::string> QueueFileName(const std::string& userId);

private:
    Routine ProcessQueue();
    void Pass();
    bool ShouldDoFullSync() const;
    bool ShouldSendEvent() const;
    void SendBatchOfEvents(std::vector<GameEvent> batch);
    void SetAges(std::vector<GameEvent>& batch) const;
    void HandleGameEventResponse(MaybeError error, const std::vector<GameEvent>& gameEventsSent,
                                 const std::optional<std::string>& gameEventResultData, const std::string& sentUserId);
    void HandleAcceptedBatch(const std::vector<GameEvent>& gameEventsSent, const std::string& gameEventResultData);
    void FailSend(const Error& error);
    void RaiseWarnings(const std::vector<GameEventErrorWrapper>& errors);
    void DoFullSync();
    void OnFullSync(std::optional<GetPlayerResponseDto> answer, MaybeError error, const std::string& sentUserId);
    void ApplyFullSync(std::optional<GetPlayerResponseDto> answer, MaybeError error);
    /// A full state that did not arrive or could not be applied: asked for again after a wait.
    void FailFullSync(const Error& error);
    void OnUserDataSaved(const std::string& savedUserId);

    GameEventQueue LoadQueue(const std::string& forUserId) const;
    void SaveQueue(const std::string& forUserId, const GameEventQueue& queue) const;

    GameServiceClient& gameServiceClient;
    IBatchResponseProcessor& batchResponseProcessor;
    IGameStateSynchronizer& gameStateSynchronizer;
    IClientSaveData& saveData;
    std::string installId;
    std::string universeVersion;
    std::string gameConfigVersion;
    std::string multiConfigVersion;
    std::string builtInMultiConfigVersion;
    bool cheatOverrideGameConfig = false;
    bool cheatOverrideMultiConfig = false;
    GameEventQueue gameEventQueue;
    RetryTracker retryTracker;
    bool devSizedBatches = false;
    bool persistGameEventQueue = true;
    int numberOfEventsToFlush = 0;
    bool isSending = false;
    /// The events of the batch on its way.
    std::vector<std::string> eventIdsInFlight;
    bool debug_processGameEvents = true;
    bool failedLastSend = false;
    bool failedToGetResponse = false;
    bool doFullSync = false;
    bool fullSyncInterrupted = false;
    bool isSendingFullSync = false;
    std::string userId;
    int64_t currentGameEventQueueIndex = 0;
    GameEventResponseIgnorer gameEventResponseIgnorer;
    bool debug_failToReadResponseOfNextBatch = false;
    ScopedRoutine sendRoutine;
};

}  // namespace grix
