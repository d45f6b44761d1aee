#pragma once

#include <memory>
#include <string>

#include "base/Tracked.h"
#include "sdk/events/IGameStateSynchronizer.h"

namespace grix {

class GameStateSynchronizer;
struct EventBatchResponseDto;

/// The game's side of an accepted batch of game events: keeps its view of the answer, and applies it when the SDK
/// asks. Main thread only.
class BatchResponseProcessor : public IBatchResponseProcessor, public Tracked {
public:
    explicit BatchResponseProcessor(GameStateSynchronizer& gameStateSynchronizer);
    ~BatchResponseProcessor() override;

    /// Keeps the answer, in place of any earlier one that was not applied. An answer that cannot be read throws
    /// to the caller, and leaves the one kept before.
    void ReceiveBatchResponse(const std::string& batchResponseString, bool& willUpdatePlayerState) override;
    /// Applies the kept answer, if any, and forgets it.
    void ProcessBatchResponse() override;

    bool HasBatchResponse() const { return currentEventBatchResponse != nullptr; }

private:
    GameStateSynchronizer& gameStateSynchronizer;
    std::unique_ptr<EventBatchResponseDto> currentEventBatchResponse;
};

}  // namespace grix
