/*
 * Turns a match into points for the battle AI. GetMatchScore picks a base reason by the kind of
 * match and, for attacks and walls, adds bonuses for an enemy in the match's columns; attacks also
 * gain from attacking units nearby. Points for a reason come from GetScore, which asks the
 * element's own table first and the general one second. The element is that of the unit at the
 * match's origin.
 */
#include "battle/ai/AiScoresWrapper.h"

#include <algorithm>

#include "battle/definitions/UnitRules.h"
#include "battle/matching/Match.h"
#include "battle/matching/MatchGrid.h"
#include "battle/matching/MatchType.h"

namespace grix {

namespace {

// The reasons that the constructor sets to 0 in the treasure caves.
constexpr AiScoreReason kWallReasons[] = {AiScoreReason::MatchWall, AiScoreReason::MergeWalls,
                                          AiScoreReason::MatchWallInSameColumnAsEnemyBonus,
                                          AiScoreReason::MatchWallInSameColumnAsEnemyAboutToAttackBonus};

bool IsWallReason(AiScoreReason reason) {
    return std::ranges::find(kWallReasons, reason) != std::end(kWallReasons);
}

/// Where the enemy opposite a match is charging: (in the same column, about to attack).
std::pair<int, int> EnemyColumnFlags(const Match& match, const std::vector<int>& enemyColumnAttackDelays) {
    // The first cell with a charging enemy in its column decides. With delays {-1, 2, 0} and cells
    // in columns 1 and 2, in that order, the answer is (1, 0).
    for (const Vector2i cell : match.coordsInvolved) {
        if (cell.x < 0 || cell.x >= static_cast<int>(enemyColumnAttackDelays.size())) {
            continue;
        }
        const int delay = enemyColumnAttackDelays[static_cast<size_t>(cell.x)];
        if (delay >= 0) {
            // A delay of 0 sets both flags, so both column bonuses are added for such an enemy.
            return {1, delay == 0 ? 1 : 0};
        }
    }
    return {0, 0};
}

}  // namespace

AiScoresWrapper::AiScoresWrapper(const AiConfig* aiConfig, bool treasureCaves) : data(aiConfig) {
    // Without a config the general table stays empty: reasons score 0 unless an element's table
    // has them, and the fallback score is 0 too.
    if (aiConfig == nullptr) {
        return;
    }
    for (const auto& [reason, score] : aiConfig->baseScores) {
        scores[reason] = treasureCaves && IsWallReason(reason) ? 0 : score;
    }
}

void AiScoresWrapper::AddElementScores(UnitElement element, const OrderedMap<AiScoreReason, int>& elementTable) {
    if (elementScores.contains(element)) {
        return;
    }
    elementScores[element] = elementTable;
}

int AiScoresWrapper::GetScore(AiScoreReason reason, UnitElement element) const {
    // An element's table need not be complete: a reason it lacks falls through to the general
    // table. An entry of 0 is an answer, though, and hides the general score.
    if (const OrderedMap<AiScoreReason, int>* table = elementScores.Find(element)) {
        if (const int* score = table->Find(reason)) {
            return *score;
        }
    }
    return scores.GetOr(reason, 0);
}

int AiScoresWrapper::CountAdjacentAttackers(const Match& match, const MatchGrid& grid) const {
    const MatchKind kind = match.matchType->kind;
    // The scan covers a ring around the origin, diagonals included. A 2x2 match extends one cell
    // further, so from origin (3, 4) it scans x 2 to 5 and y 3 to 6. Other kinds get the 3x3 block
    // around the origin, however long they are.
    const int reach = kind == MatchKind::Large2x2 || kind == MatchKind::Fuse2X2 ? 2 : 1;
    int count = 0;
    for (int x = match.origin.x - 1; x <= match.origin.x + reach; ++x) {
        for (int y = match.origin.y - 1; y <= match.origin.y + reach; ++y) {
            const Vector2i cell{x, y};
            // The bounds test comes first, so that GetUnit is asked only about cells on the grid.
            // The match's own cells are not neighbors.
            if (!grid.IsWithinBounds(cell) ||
                std::ranges::find(match.coordsInvolved, cell) != match.coordsInvolved.end()) {
                continue;
            }
            const MatchUnit& unit = grid.GetUnit(cell);
            // Counts cells: each cell whose unit is occupied and attacking adds one.
            if (unit.occupied && UnitCalculator::FormIsAttacking(unit.form)) {
                ++count;
            }
        }
    }
    return count;
}

int AiScoresWrapper::GetMatchScore(const Match& match, const std::vector<int>& enemyColumnAttackDelays,
                                   const MatchGrid& grid) const {
    const UnitElement element = grid.GetUnit(match.origin).element;
    const auto [sameColumn, aboutToAttack] = EnemyColumnFlags(match, enemyColumnAttackDelays);
    // Saves the scan when the bonus is below 1. A negative bonus therefore has no effect.
    const int adjacent = GetScore(AiScoreReason::MatchAdjacentToAnotherUnitBonus, element) >= 1
                             ? CountAdjacentAttackers(match, grid)
                             : 0;
    const auto score = [&](AiScoreReason reason) { return GetScore(reason, element); };
    const auto attackScore = [&](AiScoreReason reason) {
        // With a base of 10, three attackers at 2 each, and column bonuses of 5 and 4 for an enemy
        // about to attack, the result is 10 + 6 + 5 + 4 = 25.
        return score(reason) + adjacent * score(AiScoreReason::MatchAdjacentToAnotherUnitBonus) +
               aboutToAttack * score(AiScoreReason::MatchInSameColumnAsEnemyAboutToAttackBonus) +
               sameColumn * score(AiScoreReason::MatchInSameColumnAsEnemyBonus);
    };

    switch (match.matchType->kind) {
        case MatchKind::Large2x2:
            return attackScore(AiScoreReason::Match2x2);
        case MatchKind::Column:
            return attackScore(AiScoreReason::MatchColumn);
        case MatchKind::Fuse2X2:
            return attackScore(AiScoreReason::Fuse2x2);
        case MatchKind::FuseColumn:
            return attackScore(AiScoreReason::Fuse);
        case MatchKind::TL:
            return attackScore(AiScoreReason::MatchTL);
        case MatchKind::Row:
            // Walls have column bonuses of their own and gain nothing from adjacent attackers.
            return score(AiScoreReason::MatchWall) +
                   aboutToAttack * score(AiScoreReason::MatchWallInSameColumnAsEnemyAboutToAttackBonus) +
                   sameColumn * score(AiScoreReason::MatchWallInSameColumnAsEnemyBonus);
        case MatchKind::MergeColumn:
            // From here on the enemy's column and the neighbors no longer matter.
            return score(AiScoreReason::Merge);
        case MatchKind::MergeWalls:
            return score(AiScoreReason::MergeWalls);
        case MatchKind::Row5:
            return score(AiScoreReason::MatchSunBurst);
        case MatchKind::PrepColumn:
            return score(AiScoreReason::PreparedColumn);
        case MatchKind::PrepFuseColumn:
            return score(AiScoreReason::PreparedFuseColumn);
        case MatchKind::Prep2x2:
            return score(AiScoreReason::Prepared2x2);
        case MatchKind::PrepFuse2x2:
            return score(AiScoreReason::PreparedFuse2x2);
        case MatchKind::BaseAdjacentToMatchedOfSameElement:
            // Paid per cell: three cells at 4 points give 12.
            return score(AiScoreReason::BaseAdjacentToMatchedOfSameElement) *
                   static_cast<int>(match.coordsInvolved.size());
        default:
            return data != nullptr ? data->fallbackMatchScore : 0;
    }
}

}  // namespace grix
