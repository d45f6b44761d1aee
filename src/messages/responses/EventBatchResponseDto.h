#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "messages/state/PlayerStateDto.h"
#include "sdk/GameConfigStateDto.h"

namespace grix {

class Archive;

/// The game's part of the answer to a batch of game events.
struct EventBatchResponseDto {
    /// State part of a batch answer.
    struct EventBatchResponseStateDto {
        std::optional<GameConfigStateDto> gameConfig;

        void Describe(Archive& archive);
    };

    std::optional<PlayerStateDto> player;
    std::optional<EventBatchResponseStateDto> state;

    void Describe(Archive& archive);
};

/// Any event, seen only by its type.
struct EventDto {
    std::string eventType;

    void Describe(Archive& archive);
};

namespace EventResponseConverter {

/// Reads the type of any event object and drops its other members. Throws when it has no "eventType".
EventDto Read(std::string_view json);

}  // namespace EventResponseConverter

}  // namespace grix
