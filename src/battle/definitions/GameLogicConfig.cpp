/*
 * Moves the battle rule settings between the data and the config's fields, one listing serving
 * both reading and writing.
 */
#include "battle/definitions/GameLogicConfig.h"

#include "base/Archive.h"

namespace grix {

void GameLogicConfig::Describe(Archive& archive) {
    // The base class goes first, so its own fields come before the ones listed here.
    ZTContentAsset::Describe(archive);
    GRIX_FIELDS(archive, defaultNumMovesPerTurn, allowRowsPopulating, allowColumnsPopulating, allow2x2Populating,
                enemyTogetherAttackInColumn, wallPopulationCost, unmatchedPopulationCost, matchedPopulationCost,
                large2x2PopulationCost, allowCritOnBaseline, allowLuckOnBaseline, onlyAllowPreparedReinforceMatches,
                usePreparedMatchCorrectElementChance, preparedMatchCorrectElementChance);
}

}  // namespace grix
