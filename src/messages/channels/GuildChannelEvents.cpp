/*
 * Lists, for each guild event body, the fields that are handed to an Archive, and formats two of
 * the duel events as text. The Describe methods are what reading a body through
 * ChannelEventDto::GetEventData relies on. Each list is written by hand, so a member added to a
 * struct in the header has to be added to its list here as well.
 */
#include "messages/channels/GuildChannelEvents.h"

#include <fmt/format.h>

#include "base/Archive.h"

namespace grix {

void BossEncounterStartedGuildEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, user, setId, encounterId, gameRoundId);
}

// enemyHp is passed as text but currentHp and damageDealt as integers, so enemyHp needs parsing
// before it can be compared with them.
void BossEncounterCompletedGuildEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, user, setId, encounterId, guildBossEncounterType, enemyHp, levelId, damageDealt, currentHp,
                damageType, maxTurnsReached, gameRoundId);
}

void BossEncounterKilledGuildEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, setId, encounterId, guildBossEncounterType, levelId);
}

// start and end go through as plain text; nothing here parses them or checks their order.
void BuffAddedGuildEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, user, buffId, numUsagesLeft, start, end);
}

void ChallengeStartedGuildChatEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enemyGuildName);
}

void ChallengeEndedGuildChatEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enemyGuildName);
}

// A missing user prints as nothing, giving "user: , enemyUserId: ...", while a present one prints
// its whole SocialPlayerDto text. The units are left out.
std::string ChallengeEncounterStartedGuildEventDto::ToString() const {
    return fmt::format(
        "ChallengeEncounterStartedGuildEventDto(liveEventId: {}, user: {}, enemyUserId: {}, encounterIndex: {})",
        liveEventId, user ? user->ToString() : "", enemyUserId, encounterIndex);
}

void ChallengeEncounterStartedGuildEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, user, enemyUserId, encounterIndex, units);
}

// Prints only part of the record: damage, both fortification damage values, winningTeam, wipe and
// mostDamageEntry are left out, so their absence from the text says nothing about their values.
std::string ChallengeEncounterEndedGuildEventDto::ToString() const {
    return fmt::format(
        "ChallengeEncounterEndedGuildEventDto(liveEventId: {}, user: {}, enemyUserId: {}, encounterIndex: {}, "
        "currentHP: {}, defensiveFortification: {}, offensiveFortification: {}, numDuelsWonByGuild: {})",
        liveEventId, user ? user->ToString() : "", enemyUserId, encounterIndex, currentHP, defensiveFortification,
        offensiveFortification, numDuelsWonByGuild);
}

void ChallengeEncounterEndedGuildEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, user, enemyUserId, encounterIndex, currentHP, damage, defensiveFortification,
                offensiveFortification, defensiveFortificationDamage, offensiveFortificationDamage, numDuelsWonByGuild,
                winningTeam, wipe, mostDamageEntry);
}

// The nested user types have their own field lists, separate from SocialPlayerDto's, so a change
// to that one does not reach them.
void ChallengeDefensiveLineupUpdatedGuildEventDto::UserDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, level);
}

void ChallengeDefensiveLineupUpdatedGuildEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventId, guildChallengeId, user, boutPower, encounters);
}

void ChallengeEndedGuildEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, guildChallengeId, opponentGuildId, participation, victory, points);
}

void GuildMemberOptedGuildChallengeEventDto::UserDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId);
}

void GuildMemberOptedGuildChallengeEventDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, user, optedIn, eligible);
}

}  // namespace grix
