/*
 * Answers three questions about the arena from designed lists: the enemy's reinforcement pool for
 * a tier, the difficulty of a tournament bout, and the trophy for a visual id. The pool lookup
 * relies on the order of its list, and the bout lookup uses the win streak as a position in one of
 * three lists.
 */
#include "content/catalogue/modes/PvpConfiguration.h"

#include <algorithm>

#include "battle/definitions/UnitType.h"
#include "content/catalogue/FindEntry.h"

namespace grix {
namespace {

constexpr int kDefaultEnemyReinforcementPool = 10;

}  // namespace

void AvatarEntry::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, sprite, blueprint);
}

void TournamentBoutDifficulty::Describe(Archive& archive) {
    GRIX_FIELDS(archive, reinforcementPool, aiConfigId);
}

void PvpReinforcePoolThreshold::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minTier, reinforcementPool);
}

void PvpTrophy::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, blueprint, blueprintSmall);
}

// Takes the last threshold that the tier reaches and stops at the first one above it, so the list
// must be sorted by `minTier`. With thresholds 5 -> 20 and 10 -> 30, tier 7 gives 20 and tier 3
// gives the default of 10.
int PvpConfiguration::GetEnemyReinforcementPool(int tier) const {
    int pool = kDefaultEnemyReinforcementPool;
    for (const PvpReinforcePoolThreshold& threshold : enemyReinforcePoolThresholds) {
        if (threshold.minTier > tier) {
            break;
        }
        pool = threshold.reinforcementPool;
    }
    return pool;
}

const TournamentBoutDifficulty& PvpConfiguration::GetTournamentBoutDifficulty(int opponentIndex, int winStreak) const {
    // Any index other than 0 and 1 means the hard list.
    const std::vector<TournamentBoutDifficulty>* difficulties = &tournamentHardBoutDifficulties;
    if (opponentIndex == 0) {
        difficulties = &tournamentEasyBoutDifficulties;
    } else if (opponentIndex == 1) {
        difficulties = &tournamentMediumBoutDifficulties;
    }
    // An empty list would give the clamp below an upper bound of -1, under its lower bound, and
    // leave no entry to refer to.
    Require(!difficulties->empty(), "every tournament opponent has a difficulty");
    // With three entries, a streak of 5 gives entry 2 and a negative streak gives entry 0. The
    // reference points into the configuration's own list.
    return (*difficulties)[std::clamp(winStreak, 0, static_cast<int>(difficulties->size()) - 1)];
}

const PvpTrophy* PvpConfiguration::GetTrophy(std::string_view trophyVisualId) const {
    return FindEntry(trophies, &PvpTrophy::id, trophyVisualId);
}

void PvpConfiguration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, suddenDeathUnit, gcSuddenDeathUnit, suddenDeathUnitTurn, tournamentEasyBoutDifficulties);
    GRIX_FIELDS(archive, tournamentMediumBoutDifficulties, tournamentHardBoutDifficulties);
    GRIX_FIELDS(archive, enemyReinforcePoolThresholds, avatars, defaultPlayerAvatarEntry, defaultOpponentAvatarEntry);
    GRIX_FIELDS(archive, trophies);
}

}  // namespace grix
