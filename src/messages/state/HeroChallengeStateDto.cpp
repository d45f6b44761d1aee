/*
 * Passes a player's tournament run through an Archive, one Describe per record.
 * HeroChallengeStateDto is the root; its list names the current bout, the past results and the
 * rules, and those records list their own members in turn. None of the values is converted or
 * checked here, so a rule between fields has to be enforced by the code that uses them.
 */
#include "messages/state/HeroChallengeStateDto.h"

#include "base/Archive.h"

namespace grix {

void HeroChallengeBoutPreviewDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, maxPointReward, boutPower, level, userId, avatar, pvpTitleId);
}

void HeroChallengeOpponentDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, avatar, pvpTitleId, level, equipment);
}

void HeroChallengeEncounterOpponentDto::Describe(Archive& archive) {
    // This one list describes both sides of a match, so a member added for the opponent is carried
    // for the player too.
    GRIX_FIELDS(archive, units, spells, buffIds);
}

void HeroChallengeEncounterDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounterStatus, gameRoundId, clientInstallId, encounterPower, pointsReward, score, opponent,
                player);
}

void BoutDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, opponent, encounters, encounterSetId, pointReward, opponentIndex);
}

void BoutResultDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, opponent, matchesPlayed, matchesWon, score);
}

void BoutEncounterConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lineupRestrictions);
}

void BoutConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numMatches, playAllMatchesInBout, streakBonusFactors, boutEncounters);
}

void DraftConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, draftMode);
}

void TournamentEndConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numBoutsLost, highestRewardReached);
}

void HeroChallengeStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, possibleOpponents, tier, bout, lineup, lineupSpells, boutResults, pickBoutCooldown, boutConfig,
                draftConfig, endCriteriaConfig);
}

}  // namespace grix
