#pragma once

#include "sdk/events/GameEventQueueProcesser.h"

namespace grix {

/// The game's only way into the queue.
class GameEventManager {
public:
    GameEventManager(GameEventQueueProcesser& processor, GameServiceClient& gameServiceClient);

    /// Returns the event's queue index; with `forceFlushBuffer` the queue is sent on its next pass.
    int64_t GameEvent(grix::GameEvent gameEvent, bool forceFlushBuffer);
    int GetGameEventQueueSize() const { return processor.GetGameEventQueueSize(); }
    bool IsMyMessageSent(int64_t queueEventIndex) const { return processor.IsMyMessageSent(queueEventIndex); }
    bool WithdrawUnsentEvent(const std::string& eventId) { return processor.WithdrawUnsentEvent(eventId); }
    void SyncGameState() { processor.SyncGameState(); }
    void ForceQueueFlush() { processor.ForceQueueFlush(); }
    void ResetRetryTimer() { processor.ResetRetryTimer(); }
    void SetProcessGameEvents(bool processGameEvents) { processor.SetProcessGameEvents(processGameEvents); }
    void Debug_ClearMessages() { processor.Debug_ClearMessages(); }
    bool Debug_FailToReadResponseOfNextBatch() { return processor.Debug_FailToReadResponseOfNextBatch(); }
    bool Debug_IsIgnoringFirstGameEventResponse() const { return processor.Debug_IsIgnoringFirstGameEventResponse(); }
    void Debug_SetIgnoringFirstGameEventResponse(bool ignoring) {
        processor.Debug_SetIgnoringFirstGameEventResponse(ignoring);
    }

    Event<const Error&>& GameEventBatchError() { return processor.gameEventBatchError; }
    Event<const Error&>& FullSyncError() { return processor.fullSyncError; }
    GameEventWarning& SyncWarning() { return processor.gameEventWarning; }
    RestoredGameEventAnswer& RestoredEventAnswered() { return processor.restoredEventAnswered; }

private:
    GameEventQueueProcesser& processor;
    [[maybe_unused]] GameServiceClient& gameServiceClient;
};

}  // namespace grix
