// The arena, without opponents: the player's own standing and no encounters to choose from, and the developers'
// league.

#include <fmt/format.h>

#include "base/Json.h"
#include "messages/requests/events/DeveloperRequests.h"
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

/// The developers' league: with no season to climb, the player's standing is put in that league.
GameEventOutcome CheatSetHighestLeague(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetPvpLeagueRequestDto>(event.eventData.text);
    if (request.leagueIndex < 0) {
        return GameEventRefusals::BadRequest(fmt::format("No league has the index {}", request.leagueIndex));
    }
    std::optional<GameModesDto>& modes = context.player.hero->progress->gameModes;
    if (!modes) {
        modes.emplace();
    }
    if (!modes->pvp) {
        modes->pvp.emplace();
    }
    modes->pvp->leagueIndex = request.leagueIndex;
    return GameEventOutcome::Success();
}

}  // namespace

void AddArenaHandlers(GameEventHandlers& handlers) {
    handlers.Add("GET_PVPS_3", GetPvps);
    handlers.AddCheats({{"CHEAT__SET_PVP_HIGHEST_LEAGUE", CheatSetHighestLeague}});
}

}  // namespace grix
