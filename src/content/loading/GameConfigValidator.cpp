/*
 * Checks that the gem of each available player unit is dropped by the core loot nodes of the
 * unit's rarity. A fixed table lists groups of nodes per rarity; for each group the dropped item
 * ids are gathered and compared with the gems of the matching units. Findings are only logged:
 * nothing is returned, thrown or changed.
 */
#include "content/loading/GameConfigValidator.h"

#include <set>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootNode.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// The nodes of one row are taken together: a gem has to be dropped by at least one of them.
struct CoreLootNodes {
    Rarity rarity;
    std::vector<std::string> nodeIds;
};

// A rarity may have several rows, and each must cover the rarity by itself. Legendary has three,
// of one, two and three nodes, so a legendary gem missing from all of them is logged three times.
const std::vector<CoreLootNodes>& GetCoreLootNodes() {
    static const std::vector<CoreLootNodes> table = {
        {Rarity::Common, {"lootnode_unitgem_common"}},
        {Rarity::Rare, {"lootnode_unitgem_rare"}},
        {Rarity::Rare, {"lootnode_unitgem_rare1", "lootnode_unitgem_rare2"}},
        {Rarity::Epic, {"lootnode_unitgem_epic"}},
        {Rarity::Epic, {"lootnode_unitgem_epic1", "lootnode_unitgem_epic2"}},
        {Rarity::Legendary, {"lootnode_unitgem_legendary"}},
        {Rarity::Legendary, {"lootnode_unitgem_legendary1", "lootnode_unitgem_legendary2"}},
        {Rarity::Legendary,
         {"lootnode_unitgem_legendary3_1", "lootnode_unitgem_legendary3_2", "lootnode_unitgem_legendary3_3"}},
        {Rarity::Mythical, {"lootnode_unitgem_mythical"}},
        {Rarity::Mythical, {"lootnode_unitgem_mythical_1", "lootnode_unitgem_mythical_2"}},
        {Rarity::Mythical,
         {"lootnode_unitgem_mythical3_1", "lootnode_unitgem_mythical3_2", "lootnode_unitgem_mythical3_3"}},
    };
    return table;
}

/// The ids of the items that the nodes drop; each roll must give exactly one item, always.
std::set<std::string> GatherDroppedItems(const GameConfig& gameConfig, const std::vector<std::string>& nodeIds) {
    std::set<std::string> items;
    for (const std::string& nodeId : nodeIds) {
        const LootNode* node = gameConfig.lootNodes.GetOr(nodeId);
        // An unknown node adds nothing. If that goes for a whole row, the set stays empty and each
        // unit concerned is logged as missing.
        if (node == nullptr) {
            continue;
        }
        for (const LootRoll& roll : node->rolls) {
            // These checks only log. An item from a roll with a wrong weight or amount still
            // counts as dropped, so one fault does not cause a second message about a missing gem.
            if (roll.weight != 1) {
                ZTLogger::LogError("Weight is not 1 in {}", nodeId);
            }
            if (roll.result.min != 1) {
                ZTLogger::LogError("Result.min is not 1 in {}", nodeId);
            }
            if (roll.result.max != 1) {
                ZTLogger::LogError("Result.max is not 1 in {}", nodeId);
            }
            if (roll.result.item == nullptr) {
                ZTLogger::LogError("Result missing item {}", nodeId);
            } else {
                items.insert(roll.result.item->id);
            }
        }
    }
    return items;
}

}  // namespace

void GameConfigValidator::Validate(const GameConfig& gameConfig) {
    GameConfigValidator(gameConfig).Validate();
}

void GameConfigValidator::Validate() const {
    ValidateAllCreaturesDroppedInCoreLootNodes();
}

void GameConfigValidator::ValidateAllCreaturesDroppedInCoreLootNodes() const {
    for (const CoreLootNodes& row : GetCoreLootNodes()) {
        const std::set<std::string> dropped = GatherDroppedItems(gameConfig, row.nodeIds);
        for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
            // Units that are not available or have no gem need no drop, and those of another
            // rarity are covered by their own rows.
            if (!unit->available || unit->gem == nullptr || unit->rarity != row.rarity) {
                continue;
            }
            if (!dropped.contains(unit->gem->id)) {
                ZTLogger::LogError("Missing item {} in loot node {}", unit->gem->id, Join(row.nodeIds, " ") + " ");
            }
        }
    }
}

}  // namespace grix
