#include "sdk/events/GameEventManager.h"

namespace grix {

GameEventManager::GameEventManager(GameEventQueueProcesser& processor, GameServiceClient& gameServiceClient)
    : processor(processor), gameServiceClient(gameServiceClient) {}

int64_t GameEventManager::GameEvent(grix::GameEvent gameEvent, bool forceFlushBuffer) {
    const int64_t index = processor.AddToQueue(std::move(gameEvent));
    if (forceFlushBuffer) {
        processor.ForceQueueFlush();
    }
    return index;
}

}  // namespace grix
