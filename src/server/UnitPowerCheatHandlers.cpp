// The developer queries of units that the test suites send: the weight that the loot roller gives each unit's
// stones. Each needs the cheat flag of a developer build and changes nothing.

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/loot/LootNode.h"
#include "messages/responses/DeveloperResponses.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"

namespace grix {
namespace {

using Handler = GameEventOutcome (*)(GameEventContext&, const GameEvent&);

/// The cheat and the config checks before a handler.
template <Handler handler>
GameEventOutcome Cheat(GameEventContext& context, const GameEvent& event) {
    if (auto refusal = GameEventRefusals::UnlessCheat(event)) {
        return *refusal;
    }
    if (auto refusal = GameEventRefusals::UnlessConfig(context)) {
        return *refusal;
    }
    return handler(context, event);
}

/// The weight of every creature stone of the content, by its item id, as the loot roller takes it for a roll that
/// names the stone: the item's weight factor, or 0 for a stone that cannot drop. The rewards of this back end are
/// rolled without a player context, so the factor is the same for every player.
GameEventOutcome DebugUnitWeights(GameEventContext& context, const GameEvent& /*event*/) {
    UnitWeightsResponseDto answer;
    for (const ItemConfig* stone : context.content->GetItemsOfType(ItemType::CreatureStone)) {
        LootRoll roll;
        roll.result.item = stone;
        const bool drops = roll.CanDropRandom(nullptr);
        answer.weightMap.TOTAL[stone->id] = drops ? static_cast<int>(roll.GetItemWeight(nullptr)) : 0;
    }
    return GameEventOutcome::Success(ToJson(answer));
}

}  // namespace

void AddUnitPowerCheatHandlers(GameEventHandlers& handlers) {
    handlers.Add("CHEAT__DEBUG_UNIT_WEIGHTS", Cheat<DebugUnitWeights>);
}

}  // namespace grix
