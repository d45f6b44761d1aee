/*
 * Rolls the loot of killed units and keeps a running total. A kill goes from UnitKilled to
 * TryDropOnKill, which picks the loot nodes, passes them with the unit's level to the calculator
 * and adds the result to the total. One calculator, built from the seed in the constructor, serves
 * all kills.
 */
#include "battle/modes/UnitLootDecider.h"

#include <string>
#include <utility>

#include "content/loot/UnitLootNodeOverrides.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "messages/state/LiveEventsPlayerStateDto.h"

namespace grix {

namespace {

LootCalculator MakeCalculator(int unitLootSeed, const std::optional<LootCalculatorContext>& context,
                              const std::optional<MaxLootConfigDto>& maxLoot) {
    if (maxLoot) {
        return LootCalculator(unitLootSeed, context, maxLoot->groups);
    }
    return LootCalculator(unitLootSeed, context);
}

// Logs nothing when the context has no list of units; a list that is present but empty still logs
// the bare heading.
void LogAvailableUnits(const std::optional<LootCalculatorContext>& context) {
    if (!context || !context->availableUnitItemIds) {
        return;
    }
    std::string line = "Available units:";
    for (const std::string& id : *context->availableUnitItemIds) {
        line += " ";
        line += id;
    }
    GrixLogger::LogDebug(line);
}

}  // namespace

UnitLootDecider::UnitLootDecider(int unitLootSeed, const std::optional<LootCalculatorContext>& lootCalculatorContext,
                                 const std::optional<MaxLootConfigDto>& maxLoot,
                                 std::shared_ptr<const UnitLootNodeOverrides> unitLootNodeOverrides)
    : unitLootNodeOverrides(std::move(unitLootNodeOverrides)),
      unitKilledLootCalculator(MakeCalculator(unitLootSeed, lootCalculatorContext, maxLoot)) {
    LogAvailableUnits(lootCalculatorContext);
}

LootResult UnitLootDecider::UnitKilled(const UnitTypeConfig* unitType, int unitLevel) {
    return TryDropOnKill(unitType, unitLevel);
}

LootResult UnitLootDecider::TryDropOnKill(const UnitTypeConfig* unitType, int unitLevel) {
    LootResult drop;
    // A null type skips the calculator altogether, so the drop stays empty and adds nothing to the
    // total.
    if (unitType != nullptr) {
        drop = unitKilledLootCalculator.GenerateLoot(GetLootNodesForUnit(*unitType), unitLevel);
    }
    enemiesKilledLoot.Add(drop);
    return drop;
}

const std::vector<const LootNode*>& UnitLootDecider::GetLootNodesForUnit(const UnitTypeConfig& unitType) const {
    if (unitLootNodeOverrides && !unitLootNodeOverrides->unitLootNodeOverrides.empty()) {
        const auto& overrides = unitLootNodeOverrides->unitLootNodeOverrides;
        // An override that is found wins even if its list is empty, in which case the type's own
        // nodes are not used. The returned reference points into the overrides or the unit type
        // and must not outlive them.
        if (auto found = overrides.find(unitType.id); found != overrides.end()) {
            return found->second;
        }
    }
    return unitType.lootNodes;
}

}  // namespace grix
