/*
 * Reaches the back end by two routes. Event batches and game configs go straight through the web
 * sender, which hands the answer's raw text to the callback, while the full player state travels
 * as a player event, whose answer is parsed into a response struct. No state changes after
 * construction, so calls can come in any order.
 */
#include "sdk/services/GameServiceClient.h"

#include "base/Archive.h"
#include "sdk/services/IServiceEndpointData.h"

namespace grix {

void GetPlayerRequestDto::Describe(Archive&) {}

void GetPlayerResponseDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, player);
}

GameServiceClient::GameServiceClient(WebSender& webSender, const IServiceEndpointData& serviceEndpointData,
                                     PlayerEventSender& playerEventSender, bool getPlayer2)
    : webSender(webSender),
      serviceEndpointData(serviceEndpointData),
      playerEventSender(playerEventSender),
      getPlayer2(getPlayer2) {}

// The ids become path segments: user 42 in session abc posts to "/game3/userId/42/sessionId/abc"
// under the game event service.
void GameServiceClient::GameEventBatch(const std::string& gameEventBatchData, const std::string& userId,
                                       const std::string& sessionId, int timeoutMs, RawWebCallback callback) {
    webSender.PostRawResponse(
        serviceEndpointData.GameEventService() + "/game3/userId/" + userId + "/sessionId/" + sessionId,
        gameEventBatchData, std::move(callback),
        {
            .timeoutMs = timeoutMs,
            .contentType = "application/json",
            .requestLogLevel = RequestLogLevel::Full,
            .responseLogLevel = ResponseLogLevel::Full,
            .requestCompressionMode = RequestCompressionMode::GzipSendAndReceive,
        });
}

int64_t GameServiceClient::GetPlayerState(const PlayerEventVersions& versions,
                                          EventCallback<GetPlayerResponseDto> callback) {
    // The flag given at construction changes only the event's name; either answer is read into the
    // same struct.
    return playerEventSender.SendTypedPlayerEvent<GetPlayerResponseDto>(
        getPlayer2 ? "GET_PLAYER_2" : "GET_PLAYER", GetPlayerRequestDto(), std::move(callback), versions,
        {.requestLogLevel = RequestLogLevel::Full, .endpoint = PlayerEventSender::PlayerEventEndpoint::Session});
}

void GameServiceClient::GetGameConfig(const std::string& gameConfigVersion, RawWebCallback callback) {
    webSender.GetRawResponse(serviceEndpointData.PlayerService() + "/config/game/" + gameConfigVersion,
                             std::move(callback));
}

}  // namespace grix
