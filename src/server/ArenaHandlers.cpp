// The arena, without opponents: the player's own standing and no encounters to choose from.

#include "base/Json.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"

namespace grix {
namespace {

GameEventOutcome GetPvps(GameEventContext& context, const GameEvent& /*event*/) {
    const std::optional<GameModesDto>& modes = context.player.hero->progress->gameModes;
    GetPvpEncountersResponseDto answer;
    answer.pvpState = modes && modes->pvp ? *modes->pvp : PvpStateDto();
    answer.pvpState->pvpEncounters.clear();
    return GameEventOutcome::Success(ToJson(answer));
}

}  // namespace

void AddArenaHandlers(GameEventHandlers& handlers) {
    handlers.Add("GET_PVPS_3", GetPvps);
}

}  // namespace grix
