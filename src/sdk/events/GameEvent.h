#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Archive.h"
#include "sdk/events/PlayerEventDtos.h"
#include "sdk/web/Error.h"

namespace grix {

/// The answer text of a game event, or the error.
using EventCallbackRaw = std::function<void(const std::string& response, const MaybeError& error)>;

/// One change of the player's progress that the server must confirm, as queued, saved and sent. Its digest is made
/// once, when it is made, and travels unchanged through saves.
struct GameEvent {
    /// The four characters that the digest starts with, shared with the server. A deployment value.
    static std::string& IntegrityText();

    GameEvent() = default;
    GameEvent(std::string eventData, std::string eventId, std::string gameEventType, std::string createdOn,
              std::string universeVersion, std::string gameConfigVersion, std::string multiConfigVersion, bool canAge,
              std::optional<CheatData> cheatData, EventCallbackRaw callback);

    std::string gameEventType;
    /// The typed request, embedded as JSON.
    RawJson eventData;
    std::string eventId;
    /// Milliseconds since the event was made, set before each send.
    int64_t age = 0;
    bool canAge = false;
    /// Milliseconds since 1970 as decimal text.
    std::string createdOn;
    std::string universeVersion;
    std::string gameConfigVersion;
    std::string multiConfigVersion;
    std::optional<CheatData> cheatData;
    /// The integrity digest, under the key "d".
    std::string eventDataHash;
    /// Loaded from the queue's file.
    bool oldEvent = false;
    /// Never written.
    EventCallbackRaw callback;

    void Describe(Archive& archive);
};

/// The saved form of the queue.
struct GameEventQueue {
    std::vector<GameEvent> gameEvents;

    void Describe(Archive& archive);
};

}  // namespace grix
