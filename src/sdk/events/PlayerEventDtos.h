#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Archive.h"

namespace grix {

struct FailureDataDto {
    std::string type;
    std::string message;
    std::string debugMessage;
    /// The server asks the client not to upload its logs for this failure.
    bool skipUploadLogs = false;

    void Describe(Archive& archive);
};

/// Why the server refused an event.
struct FailureDto {
    /// The error code.
    std::string failureType;
    std::optional<FailureDataDto> failureData;

    void Describe(Archive& archive);
};

/// The server's answer to one player event or one game event of a batch.
struct EventResultDto {
    std::string eventId;
    /// "SUCCESS", or a failure word such as "FAILURE" or "FAILURE_RECONCILE".
    std::string eventResultType;
    std::optional<FailureDto> failure;
    /// The typed answer, kept as its text until the caller's type is known. Empty when absent or null.
    RawJson eventResponseData;

    void Describe(Archive& archive);
};

struct PlayerEventResultWrapper {
    std::optional<EventResultDto> eventResult;

    void Describe(Archive& archive);
};

/// The answer to a batch of game events: one result for each event that the server handled.
struct GameEventResults {
    std::optional<std::vector<EventResultDto>> eventResults;

    void Describe(Archive& archive);
};

/// The JSON body of a failing HTTP answer.
struct ErrorResponse {
    std::string errorCode;
    std::string message;

    void Describe(Archive& archive);
};

/// The developer flags that travel with game events and player events. False flags are left out.
struct CheatData {
    CheatData() = default;
    CheatData(bool cheatEnabled, bool trackingEnabled, bool overrideGameConfig, bool overrideMultiConfig)
        : cheatEnabled(cheatEnabled),
          trackingEnabled(trackingEnabled),
          overrideGameConfig(overrideGameConfig),
          overrideMultiConfig(overrideMultiConfig) {}

    bool cheatEnabled = false;
    bool trackingEnabled = false;
    bool overrideGameConfig = false;
    bool overrideMultiConfig = false;

    void Describe(Archive& archive);
};

/// One player event as the server reads it. The typed request travels as its JSON.
struct PlayerEventRequest {
    std::string playerEventType;
    RawJson playerEventData;
    std::string universeVersion;
    std::string gameConfigVersion;
    /// Milliseconds since 1970 as decimal text.
    std::string createdOn;
    std::string multiConfigVersion;
    std::optional<CheatData> cheatData;

    void Describe(Archive& archive);
};

/// The body of a player event's POST.
struct PlayerEventWrapper {
    PlayerEventRequest playerEvent;
    std::string builtInMultiConfigVersion;
    std::string installId;

    void Describe(Archive& archive);
};

}  // namespace grix
