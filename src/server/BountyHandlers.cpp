// The bounties, whose battles this back end does not serve: the player holds no bounty here, so the fetch answers
// none, and the developers' tier of a bounty finds none to set.

#include <algorithm>

#include <fmt/format.h>

#include "base/Json.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"

namespace grix {
namespace {

/// The player's bounties as the state holds them, which is none unless a stored state brought some.
BountyStatesDto BountiesOf(const GameEventContext& context) {
    const std::optional<GameModesDto>& modes = context.player.hero->progress->gameModes;
    return modes && modes->bounties ? *modes->bounties : BountyStatesDto();
}

GameEventOutcome GetBounties(GameEventContext& context, const GameEvent& /*event*/) {
    GetBountiesResponseDto answer;
    answer.bounties = BountiesOf(context);
    return GameEventOutcome::Success(ToJson(answer));
}

GameEventOutcome CheatGetAllBounties(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refusal;
    }
    return GetBounties(context, event);
}

/// The tier and set of the player's bounty of that id; a bounty that the player does not hold stays unheld.
GameEventOutcome CheatSetBountyData(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessCheatsAllowed(context, event)) {
        return *refusal;
    }
    const auto request = FromJson<SetBountyDataRequestDto>(event.eventData.text);
    if (request.tier < 0 || request.set < 0) {
        return GameEventRefusals::BadRequest(
            fmt::format("A bounty has no tier {} or set {}", request.tier, request.set));
    }
    std::optional<GameModesDto>& modes = context.player.hero->progress->gameModes;
    if (!modes || !modes->bounties) {
        return GameEventOutcome::Success();
    }
    std::vector<BountyStateDto>& bounties = modes->bounties->bounties;
    const auto found = std::ranges::find(bounties, request.bountyId, &BountyStateDto::bountyId);
    if (found != bounties.end()) {
        found->tier = request.tier;
        found->setIndex = request.set;
    }
    return GameEventOutcome::Success();
}

}  // namespace

void AddBountyHandlers(GameEventHandlers& handlers) {
    handlers.Add("GET_BOUNTIES_2", GetBounties);
    // The client sends these two without the cheat flag of its other cheats.
    handlers.Add("CHEAT__GET_ALL_BOUNTIES", CheatGetAllBounties);
    handlers.Add("CHEAT__SET_BOUNTY_DATA", CheatSetBountyData);
}

}  // namespace grix
