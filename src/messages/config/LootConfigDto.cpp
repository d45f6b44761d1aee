/*
 * Lists the fields that an Archive visits for loot nodes, their rolls and chests.
 */
#include "messages/config/LootConfigDto.h"

#include "base/Archive.h"

namespace grix {

// `weight` and `weights`, like `itemId` and `lootNodeId`, are passed on side by side; choosing
// between them is left to the code that rolls.
void LootRollConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rollId, weight, weights, weightsStartIndex, normalize, minRolls, maxRolls, minLevel, maxLevel,
                itemId, lootNodeId, minAmount, maxAmount);
}

void LootNodeConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minRolls, maxRolls, rolls, draft);
}

void LootConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, nodes);
}

void ChestConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, displayName, visualId);
}

void ChestsConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chests);
}

}  // namespace grix
