#pragma once

#include "base/OrderedMap.h"
#include "battle/definitions/BattleEnums.h"
#include "content/tuning/AiConfig.h"

namespace grix {

class MatchGrid;
struct Match;

/// The points that the battle AI gives each kind of match: the tuning's table, and tables of single elements that take
/// precedence over it. One per search object.
class AiScoresWrapper {
public:
    /// In the treasure caves walls are worth nothing, unless an element's own table says otherwise.
    AiScoresWrapper(const AiConfig* aiConfig, bool treasureCaves);

    int GetScore(AiScoreReason reason, UnitElement element) const;
    /// `enemyColumnAttackDelays` holds, per column, the attack delay of the enemy charging there, or -1.
    int GetMatchScore(const Match& match, const std::vector<int>& enemyColumnAttackDelays, const MatchGrid& grid) const;
    /// Only one table per element: a second one for the same element is ignored.
    void AddElementScores(UnitElement element, const OrderedMap<AiScoreReason, int>& elementTable);

    const AiConfig* data = nullptr;
    OrderedMap<AiScoreReason, int> scores;
    OrderedMap<UnitElement, OrderedMap<AiScoreReason, int>> elementScores;

private:
    int CountAdjacentAttackers(const Match& match, const MatchGrid& grid) const;
};

}  // namespace grix
