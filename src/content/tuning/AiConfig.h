#pragma once

#include <string>

#include "base/Enum.h"
#include "base/OrderedMap.h"

namespace grix {

/// Why the battle AI likes a move.
GRIX_ENUM(AiScoreReason, MatchColumn, MatchWall, MatchTL, Match2x2, MatchSunBurst, Fuse, Fuse2x2, Merge, MergeWalls,
          ActivateSunBurstPerUnit, Reinforce, ReinforceWithSunBurst, ReinforceWithPreparedPercent, PreparedColumn,
          Prepared2x2, PreparedOnFinalMove, MatchWithExtraUnitBonus, MatchInSameColumnAsEnemyBonus,
          MatchInSameColumnAsEnemyAboutToAttackBonus, MatchWallInSameColumnAsEnemyBonus,
          MatchWallInSameColumnAsEnemyAboutToAttackBonus, MatchAdjacentToAnotherUnitBonus, PreparedFuseColumn,
          PreparedFuse2x2, BaseAdjacentToMatchedOfSameElement);

/// One tuning of the battle AI. Owned by the content load.
struct AiConfig {
    std::string aiConfigId;

    /// A simple bot plays in place of the scored move search.
    bool stupidAi = false;

    int recursionDepth = 0;

    /// Every unit's own scores count, not only those of the units marked to always use them.
    bool useUnitScoreOverrides = false;

    /// For a match of a kind that has no score reason.
    int fallbackMatchScore = 0;

    OrderedMap<AiScoreReason, int> baseScores;
};

}  // namespace grix
