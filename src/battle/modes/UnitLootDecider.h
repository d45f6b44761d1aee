#pragma once

#include <memory>
#include <optional>

#include "content/loot/LootResult.h"

namespace grix {

struct LootCalculatorContext;
struct MaxLootConfigDto;
struct UnitLootNodeOverrides;
struct UnitTypeConfig;

/// Decides what each killed enemy of a battle drops, and adds it all up. One per level start.
class UnitLootDecider {
public:
    UnitLootDecider(int unitLootSeed, const std::optional<LootCalculatorContext>& lootCalculatorContext,
                    const std::optional<MaxLootConfigDto>& maxLoot,
                    std::shared_ptr<const UnitLootNodeOverrides> unitLootNodeOverrides);

    /// The loot of one killed unit, which is also added to the total.
    LootResult UnitKilled(const UnitTypeConfig& unitType, int unitLevel);
    const LootResult& GetEnemiesKilledLoot() const { return enemiesKilledLoot; }

private:
    LootResult enemiesKilledLoot;
};

}  // namespace grix
