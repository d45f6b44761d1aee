/*
 * Holds the typed bodies of guild events, which stay unread in a ChannelEventDto until the
 * receiver picks one of these structs. The choice is made at compile time, as in
 * GetEventData<BuffAddedGuildEventDto>(), because the shared base is empty and Describe is not
 * virtual. A pointer to the base therefore cannot be used to read or tell apart the bodies. Users
 * and some nested records are optional, so receivers must test them before use.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/channels/ChannelEventDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/state/GuildChallengeDto.h"

namespace grix {

// Declaring the name is enough because Describe takes a reference; the optional and vector members
// need the full types from the includes above.
class Archive;

/// A member started a guild-boss encounter.
struct BossEncounterStartedGuildEventDto : ChannelEventDataDto {
    // Empty when the event names no member, so check it before reading a name from it.
    std::optional<SocialPlayerDto> user;
    std::string setId;
    std::string encounterId;
    std::string gameRoundId;

    void Describe(Archive& archive);
};

/// A member finished a guild-boss encounter.
struct BossEncounterCompletedGuildEventDto : ChannelEventDataDto {
    std::optional<SocialPlayerDto> user;
    std::string setId;
    std::string encounterId;
    std::string guildBossEncounterType;
    // Text, unlike currentHp below.
    std::string enemyHp;
    std::string levelId;
    // Numbers and flags start at 0 or false, so a default-built record has defined values, but a 0
    // here does not prove that one was sent.
    int damageDealt = 0;
    int currentHp = 0;
    std::string damageType;
    bool maxTurnsReached = false;
    std::string gameRoundId;

    void Describe(Archive& archive);
};

/// A guild-boss encounter was defeated.
struct BossEncounterKilledGuildEventDto : ChannelEventDataDto {
    // This event has no user, so it cannot tell who struck the last blow; only the encounter is
    // identified.
    std::string setId;
    std::string encounterId;
    std::string guildBossEncounterType;
    std::string levelId;

    void Describe(Archive& archive);
};

/// A member added a guild buff.
struct BuffAddedGuildEventDto : ChannelEventDataDto {
    std::optional<SocialPlayerDto> user;
    std::string buffId;
    int numUsagesLeft = 0;
    std::string start;
    std::string end;

    void Describe(Archive& archive);
};

/// A challenge began.
struct ChallengeStartedGuildChatEventDto : ChannelEventDataDto {
    std::string enemyGuildName;

    void Describe(Archive& archive);
};

/// A challenge ended.
struct ChallengeEndedGuildChatEventDto : ChannelEventDataDto {
    // Carries just the opponent's name. The result and points are in ChallengeEndedGuildEventDto,
    // a separate record despite the similar name.
    std::string enemyGuildName;

    void Describe(Archive& archive);
};

/// A member started a guild-challenge duel.
struct ChallengeEncounterStartedGuildEventDto : ChannelEventDataDto {
    std::string liveEventId;
    std::optional<SocialPlayerDto> user;
    std::string enemyUserId;
    int encounterIndex = 0;
    std::vector<UnitPlayerStateDto> units;

    std::string ToString() const;

    void Describe(Archive& archive);
};

/// A member finished a guild-challenge duel.
struct ChallengeEncounterEndedGuildEventDto : ChannelEventDataDto {
    std::string liveEventId;
    std::optional<SocialPlayerDto> user;
    std::string enemyUserId;
    int encounterIndex = 0;
    int currentHP = 0;
    int damage = 0;
    int defensiveFortification = 0;
    int offensiveFortification = 0;
    int defensiveFortificationDamage = 0;
    int offensiveFortificationDamage = 0;
    int numDuelsWonByGuild = 0;
    std::string winningTeam;
    bool wipe = false;
    // Optional on its own, whatever the values of damage and wipe, so test it separately.
    std::optional<GuildChallengeEncounterMostDamageDto> mostDamageEntry;

    std::string ToString() const;

    void Describe(Archive& archive);
};

/// A member's defensive line-up for the guild challenge changed.
struct ChallengeDefensiveLineupUpdatedGuildEventDto : ChannelEventDataDto {
    // A smaller user than SocialPlayerDto, with no display name or avatar. It has to come before
    // the optional member that holds it.
    struct UserDto {
        std::string userId;
        int level = 0;

        void Describe(Archive& archive);
    };

    std::string liveEventId;
    std::string guildChallengeId;
    std::optional<UserDto> user;
    int boutPower = 0;
    std::vector<GuildChallengeEncounterDto> encounters;

    void Describe(Archive& archive);
};

/// The guild's challenge ended.
struct ChallengeEndedGuildEventDto : ChannelEventDataDto {
    std::string guildChallengeId;
    std::string opponentGuildId;
    // May be empty even when victory and points are filled in, as nothing here ties them together.
    std::optional<ParticipationDto> participation;
    bool victory = false;
    int points = 0;

    void Describe(Archive& archive);
};

/// A member opted in or out of the guild challenge.
struct GuildMemberOptedGuildChallengeEventDto : ChannelEventDataDto {
    // Holds only an id, and is a different type from the UserDto of the line-up event, so the two
    // cannot be assigned to each other.
    struct UserDto {
        std::string userId;

        void Describe(Archive& archive);
    };

    std::optional<UserDto> user;
    // Independent of eligible: the struct accepts any mix of the two flags, so receivers should
    // read both.
    bool optedIn = false;
    bool eligible = false;

    void Describe(Archive& archive);
};

}  // namespace grix
