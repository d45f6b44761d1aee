/*
 * Lists the members of each guild-challenge record that pass through an Archive, with one list for
 * both reading and writing. GuildChallengeDto leads to the teams, a team to its bouts, and a bout
 * to its encounters; each level names only its direct members, since the nested types have their
 * own Describe. The reward tracks and the player's opt-in state are separate roots. Members keep
 * their names here, so nothing is renamed or converted on the way.
 */
#include "messages/state/GuildChallengeDto.h"

#include "base/Archive.h"

namespace grix {

void GuildChallengeTeamMemberDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, numAttempts, fortification, accumulatedScore, spectator);
}

void LongPollingChannelDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, channelId, lastEventId);
}

void GuildChallengeOpponentDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, avatar, pvpTitleId, level, boutPower, equipment);
}

void GuildChallengeEncounterMostDamageDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, units, buffIds, heroLevel);
}

void GuildChallengeActiveEncounterDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, gameRoundId, clientInstallId, startedOn, units);
}

void GuildChallengeEncounterDto::Describe(Archive& archive) {
    // units is passed as the optional itself, not as its content. That keeps an absent line-up
    // distinct from one that is present but has no units.
    GRIX_FIELDS(archive, units, spells, buffIds, hp, currentHp, duelBonus, duelDamageScore, mostDamageEntry,
                activeEncounter);
}

void GuildChallengeBoutDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounterSetId, opponent, encounters, boutBonus);
}

void GuildChallengeTeamDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildId, teamName, icon, score, numTimesWiped, fortification, startFortification, teamMembers,
                events, bouts);
}

void ParticipationDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, current, max);
}

void GuildChallengeWipeDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, wipeIndex, wipedTeam, scoreReward, offensiveFortificationPercentage);
}

void GuildChallengeDto::Describe(Archive& archive) {
    // The members are split over this call and the next one, and both go to the same archive. A
    // new member belongs in one of the two lists, not in both.
    GRIX_FIELDS(archive, guildChallengeId, preparationPhaseEndsOn, startDuelEndsOn, myTeam, team1, team2, events,
                encounterTimeout, spectator, challengeWinRewardConfigId, duelWinRewardConfigId);
    GRIX_FIELDS(archive, unclaimedChallengeWinReward, winner, winningTeam, winPoints, lossPoints, participation,
                defensiveFortificationConfigId, offensiveFortificationConfigId, wipes, wipeIndexSeen,
                numDuelsWonByGuild, useLowestDefensiveTier);
}

void GuildChallengeProgressionRewardEntryDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildChallengeId, opponentGuildId, participation, victory, points);
}

void GuildChallengeProgressionRewardDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, currentScore, scoreNeeded, reward, challengeRewardConfigId, unclaimedChallenges,
                participation);
}

void GuildChallengeGameModeDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewards);
}

void GuildChallengePlayerStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, optIn, eligibilityLock, minEligibleGuildMembers);
}

}  // namespace grix
