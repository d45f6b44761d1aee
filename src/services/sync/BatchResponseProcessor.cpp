/*
 * Takes a batch answer in two steps, first parsing and holding it, then handing it to the
 * synchronizer, so that a caller can learn in between whether the player state will change.
 */
#include "services/sync/BatchResponseProcessor.h"

#include "core/files/Json.h"
#include "messages/responses/EventBatchResponseDto.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix {

BatchResponseProcessor::BatchResponseProcessor(GameStateSynchronizer& gameStateSynchronizer)
    : gameStateSynchronizer(gameStateSynchronizer) {}

BatchResponseProcessor::~BatchResponseProcessor() = default;

void BatchResponseProcessor::ReceiveBatchResponse(const std::string& batchResponseString, bool& willUpdatePlayerState) {
    auto response = std::make_unique<EventBatchResponseDto>(
        Json::DeserializeObject<EventBatchResponseDto>(batchResponseString, "DeserializeBatchResponse"));
    willUpdatePlayerState = response->player.has_value();
    // Holds one answer at a time: a second one received before processing replaces the first.
    currentEventBatchResponse = std::move(response);
}

void BatchResponseProcessor::ProcessBatchResponse() {
    if (currentEventBatchResponse == nullptr) {
        return;
    }
    // Forgotten first, so that an answer whose state cannot be applied is not applied again.
    const std::unique_ptr<EventBatchResponseDto> response = std::move(currentEventBatchResponse);
    gameStateSynchronizer.ApplyEventBatchResponseData(*response);
    gameStateSynchronizer.OnAnyServerGameResponse();
    // Progression is set last, and only if the answer carries a player, the same test that filled
    // willUpdatePlayerState.
    if (response->player) {
        gameStateSynchronizer.SetProgression(*response->player);
    }
}

}  // namespace grix
