// The hero's own properties, which the client keeps as text by name.

#include "base/Json.h"
#include "messages/requests/events/CollectionRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"

namespace grix {
namespace {

GameEventOutcome SetHeroProperty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<SetHeroPropertyRequestDto>(event.eventData.text);
    for (const auto& [name, value] : request.data) {
        if (name.empty()) {
            return GameEventOutcome::Refuse(GameEventHandlers::kBadRequest, "A hero property needs a name");
        }
    }
    for (const auto& [name, value] : request.data) {
        context.player.hero->clientProperties.insert_or_assign(name, value);
    }
    return GameEventOutcome::Success();
}

GameEventOutcome RemoveHeroProperty(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<RemoveHeroPropertyRequestDto>(event.eventData.text);
    for (const std::string& name : request.properties) {
        context.player.hero->clientProperties.erase(name);
    }
    return GameEventOutcome::Success();
}

}  // namespace

void AddHeroHandlers(GameEventHandlers& handlers) {
    handlers.Add("SET_HERO_PROPERTY", SetHeroProperty);
    handlers.Add("REMOVE_HERO_PROPERTY", RemoveHeroProperty);
}

}  // namespace grix
