#pragma once

#include <string>

namespace grix {

/// What the game does with full player states from the server. Implemented by the game's state sync.
class IGameStateSynchronizer {
public:
    virtual ~IGameStateSynchronizer() = default;

    /// Replaces the local progress by the server's player record. Returns false when the state could not be read or
    /// applied, so that the SDK asks for it again after a wait rather than at once.
    virtual bool SetProgression(const std::string& playerState) = 0;
    virtual void ResetProgression() = 0;
    /// A full-state answer arrived; called right before SetProgression.
    virtual void OnAnyServerGameResponse() = 0;
};

/// What the game does with whole answers to batches of game events.
class IBatchResponseProcessor {
public:
    virtual ~IBatchResponseProcessor() = default;

    /// Applies the answer received last.
    virtual void ProcessBatchResponse() = 0;
    /// Takes the text of an accepted batch's answer, and tells whether applying it will replace the player state.
    virtual void ReceiveBatchResponse(const std::string& batchResponseString, bool& willUpdatePlayerState) = 0;
};

}  // namespace grix
