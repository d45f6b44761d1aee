// The developer queries of units that the test suites send: the power of units as the client computes it, and the
// weight that the loot roller gives each unit's stones. Each needs the cheat flag of a developer build; neither
// changes the player.

#include <algorithm>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/loot/LootNode.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitTypeConfig.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitTranslation.h"
#include "sdk/events/GameEvent.h"
#include "server/GameEventHandlers.h"
#include "services/sync/GameStateSynchronizer.h"

namespace grix {
namespace {

/// The player's own buffs that count now in the campaign, read as the client reads them from this state. Guild and
/// live-event buffs are not served, so the client has none of them either.
std::vector<const BuffConfig*> RunningBuffs(const GameEventContext& context) {
    const std::optional<BuffsStateDto>& state = context.player.hero->buffs;
    std::vector<BuffProgressionData> entries;
    GameStateSynchronizer::GetBuffs(entries, state ? &*state : nullptr);
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    std::vector<const BuffConfig*> running;
    for (const BuffProgressionData& entry : entries) {
        const BuffConfig* buff = context.content->GetBuff(entry.buffId);
        if (BuffsProgressionData::IsBuffAvailableOnThisLocationOrGameMode(buff, &entry, nullptr, GameMode::Campaign,
                                                                          now)) {
            running.push_back(buff);
        }
    }
    return running;
}

/// Each unit as the request gives it, owned or not, with its power figure as the client shows it outside a battle:
/// with its hero-stat contributions, its abilities and the player's buffs.
GameEventOutcome GetUnitPower(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<UnitPowerRequestDto>(event.eventData.text);
    const GameConfig& content = *context.content;
    std::vector<const UnitTypeConfig*> types;
    for (const UnitPlayerStateDto& unit : request.units) {
        const UnitTypeConfig* type = content.GetUnit(unit.unitId, false);
        if (type == nullptr) {
            return GameEventRefusals::BadRequest(fmt::format("No unit is called {}", unit.unitId));
        }
        if (unit.rank < 0 || unit.attackLevel < 0 || unit.spellLevel < 0 ||
            std::ranges::any_of(unit.filledRuneSlots, [](int slot) { return slot < 0; })) {
            return GameEventRefusals::BadRequest(
                fmt::format("{} cannot have a rank, an ability level or a rune slot below zero", unit.unitId));
        }
        types.push_back(type);
    }

    const std::vector<const BuffConfig*> buffs = RunningBuffs(context);
    UnitPowerResponseDto answer;
    for (size_t index = 0; index < request.units.size(); ++index) {
        const UnitPlayerStateDto& unit = request.units[index];
        const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(unit);
        const UnitConfig config =
            UnitConfigFactory::CreateFromProgression(*types[index], &info, content, buffs, {}, {}, true);
        answer.units.push_back(UnitPowerDto{
            .unitId = unit.unitId,
            .rank = unit.rank,
            .filledRuneSlots = unit.filledRuneSlots,
            .statues = unit.statues,
            .attackLevel = unit.attackLevel,
            .spellLevel = unit.spellLevel,
            .power = UnitCalculator::GetUnitPower(config, content, true, true, true),
        });
    }
    return GameEventOutcome::Success(ToJson(answer));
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
    handlers.AddCheats({
        {"CHEAT__GET_UNIT_POWER", GetUnitPower},
        {"CHEAT__DEBUG_UNIT_WEIGHTS", DebugUnitWeights},
    });
}

}  // namespace grix
