#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "content/loot/LootCalculator.h"
#include "content/loot/LootResult.h"

namespace grix {

struct LootNode;
struct MaxLootConfigDto;
struct UnitLootNodeOverrides;
struct UnitTypeConfig;

/// Decides what each killed enemy of a battle drops, and adds it all up. One per level start, seeded by the server,
/// which rolls the same loot; it draws from its own random source and never from the battle's.
class UnitLootDecider {
public:
    UnitLootDecider(int unitLootSeed, const std::optional<LootCalculatorContext>& lootCalculatorContext,
                    const std::optional<MaxLootConfigDto>& maxLoot,
                    std::shared_ptr<const UnitLootNodeOverrides> unitLootNodeOverrides);

    /// The loot of one killed unit, which is also added to the total. Nothing for no type.
    LootResult UnitKilled(const UnitTypeConfig* unitType, int unitLevel);
    /// The overrides of the encounter for that type, else the type's own nodes.
    const std::vector<const LootNode*>& GetLootNodesForUnit(const UnitTypeConfig& unitType) const;
    const LootResult& GetEnemiesKilledLoot() const { return enemiesKilledLoot; }

private:
    LootResult TryDropOnKill(const UnitTypeConfig* unitType, int unitLevel);

    std::shared_ptr<const UnitLootNodeOverrides> unitLootNodeOverrides;
    LootCalculator unitKilledLootCalculator;
    LootResult enemiesKilledLoot;
};

}  // namespace grix
