#pragma once

#include "content/ZTContentAsset.h"

namespace grix {

/// The tuning of the rules of a battle. There is one, in the global data.
struct GameLogicConfig : ZTContentAsset {
    /// For the levels that set none.
    int defaultNumMovesPerTurn = 0;

    // The formations that generated reinforcements may come in
    bool allowRowsPopulating = false;
    bool allowColumnsPopulating = false;
    bool allow2x2Populating = false;

    /// The enemies of one column attack in the same tick.
    bool enemyTogetherAttackInColumn = false;

    // What a unit of each form takes from its side's reinforcement pool
    int wallPopulationCost = 0;
    int unmatchedPopulationCost = 0;
    int matchedPopulationCost = 0;
    int large2x2PopulationCost = 0;

    bool allowCritOnBaseline = false;
    bool allowLuckOnBaseline = false;

    /// A reinforcement may complete only a match that the player has prepared.
    bool onlyAllowPreparedReinforceMatches = false;
    bool usePreparedMatchCorrectElementChance = false;
    /// The percent chance that a prepared match gets the element it needs.
    int preparedMatchCorrectElementChance = 50;

    void Describe(Archive& archive) override;
};

}  // namespace grix
