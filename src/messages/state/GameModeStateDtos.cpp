/*
 * Gives the archive the player's progress in treasure caves, crusades and treasure hunts along
 * with the high scores, and looks up one high score by its id. Caves, crusades and hunts each have
 * a wrapper struct for their list. The wrappers for caves and crusades also carry a
 * startEncounterCooldown, apart from the one inside each entry.
 */
#include "messages/state/GameModeStateDtos.h"

#include "base/Archive.h"

namespace grix {

void TreasureCaveStateDto::Describe(Archive& archive) {
    // highestTierClaimed and highestSetClaimed are optional ints, so an absent value stays
    // distinct from index 0.
    GRIX_FIELDS(archive, treasureCaveProgressId, tierIndex, setIndex, encounterIndex, highestScoreOnCurrentSet,
                highestTierClaimed, highestSetClaimed, startEncounterCooldown);
}

void TreasureCavesStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureCaves, startEncounterCooldown);
}

void TreasureCavesSetStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bestHarvest);
}

void TreasureCavesTierStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sets, bestHarvest);
}

void SacrificerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, hp, posX, attackDelay, deaths);
}

void CrusadePersistentUnitData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitId, posX, posY, hp);
}

void CrusadeStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId, tierIndex, setIndex, encounterIndex, rewardSeed, spinCounter, playerHp,
                sideQuest, eligibleForSetReward);
    // Continues the list above: nine fields there and nine here make up the eighteen members, so
    // dropping either call leaves out half of the crusade.
    GRIX_FIELDS(archive, tierCompleted, startCrusadeCooldown, startEncounterLockCooldown, startEncounterCooldown,
                sacrificedUnits, lineup, lineupPlayerHpContribution, sacrificerState, enemies);
}

void CrusadesStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusades, startEncounterCooldown);
}

void TreasureHuntStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHuntProgressId, tier, highestTier, numConsecutiveLosses, highestClaimedTier);
}

void TreasureHuntStatesDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHunts);
}

void HighScoreDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, score, visualId);
}

const HighScoreDto* HighScoresDto::GetHighScore(std::string_view id) const {
    // Passes on the pointer that Find returns, without copying the entry or making up a default
    // score for an unknown id.
    return highScores.Find(id);
}

void HighScoresDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, highScores);
}

}  // namespace grix
