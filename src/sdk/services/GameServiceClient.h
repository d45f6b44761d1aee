#pragma once

#include <cstdint>
#include <string>

#include "sdk/events/PlayerEventSender.h"

namespace grix {

class IServiceEndpointData;
class WebSender;

/// A full-state request carries no fields.
struct GetPlayerRequestDto {
    void Describe(Archive& archive);
};

struct GetPlayerResponseDto {
    /// The whole player state, kept as its text for the game's state synchroniser.
    RawJson player;

    void Describe(Archive& archive);
};

/// Posts batches of game events, and asks for the full player state as a player event.
class GameServiceClient {
public:
    GameServiceClient(WebSender& webSender, const IServiceEndpointData& serviceEndpointData,
                      PlayerEventSender& playerEventSender, bool getPlayer2);

    void GameEventBatch(const std::string& gameEventBatchData, const std::string& userId, const std::string& sessionId,
                        int timeoutMs, RawWebCallback callback);

    /// −1 when it was not sent.
    int64_t GetPlayerState(const PlayerEventVersions& versions, EventCallback<GetPlayerResponseDto> callback);

    void GetGameConfig(const std::string& gameConfigVersion, RawWebCallback callback);

private:
    WebSender& webSender;
    const IServiceEndpointData& serviceEndpointData;
    PlayerEventSender& playerEventSender;
    bool getPlayer2;
};

}  // namespace grix
