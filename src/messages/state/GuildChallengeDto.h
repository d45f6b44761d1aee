/*
 * Models a challenge between two guilds, from the whole contest down to a single defending
 * line-up, together with the rewards it earns. GuildChallengeDto holds two teams; each team owns
 * its members and bouts, and each bout owns the encounters of one opponent. Fights, channels and
 * teams that may not exist are held in std::optional, so callers test at each step down. The types
 * only store values: scores, health and fortification at different levels are not derived from one
 * another.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "messages/common/DurationDto.h"
#include "messages/common/EquipmentDto.h"
#include "messages/common/UnitsDto.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/RewardConfigDto.h"

namespace grix {

class Archive;

// One member's share in a team. GuildChallengeTeamDto also has a fortification and a score, stored
// separately, so a change to a member does not update the team.
struct GuildChallengeTeamMemberDto {
    std::string userId;
    int numAttempts = 0;
    int fortification = 0;
    int accumulatedScore = 0;
    bool spectator = false;

    void Describe(Archive& archive);
};

/// A channel to poll, and where to start in it.
struct LongPollingChannelDto {
    std::string channelId;
    // Kept per channel. GuildChallengeDto and each team can hold a channel of their own, so an id
    // taken from one must not be used to continue another.
    int lastEventId = 0;

    void Describe(Archive& archive);
};

// Names the member whose line-ups a bout contains. GuildChallengeBoutDto holds it as an optional,
// so a bout can have encounters without an opponent to show.
struct GuildChallengeOpponentDto {
    std::string userId;
    std::string avatar;
    std::string pvpTitleId;
    int level = 0;
    int boutPower = 0;
    std::optional<EquipmentDto> equipment;

    void Describe(Archive& archive);
};

// The best attack on an encounter so far. It carries its own units, buffs and hero level, so it
// can be read without finding the user in teamMembers.
struct GuildChallengeEncounterMostDamageDto {
    std::string userId;
    std::vector<UnitPlayerStateDto> units;
    std::vector<std::string> buffIds;
    int heroLevel = 0;

    void Describe(Archive& archive);
};

// A fight under way on an encounter. clientInstallId stands beside userId, which lets two installs
// used by one user be told apart.
struct GuildChallengeActiveEncounterDto {
    std::string userId;
    std::string gameRoundId;
    std::string clientInstallId;
    std::string startedOn;
    std::vector<UnitPlayerStateDto> units;

    void Describe(Archive& archive);
};

/// One defending line-up.
struct GuildChallengeEncounterDto {
    /// Missing while the server hides the line-up.
    std::optional<std::vector<UnitPlayerStateDto>> units;
    // Unlike units, this is a plain list. An empty one cannot tell whether the spells are withheld
    // or there are none, so use units to decide whether the line-up is hidden.
    std::vector<SpellPlayerStateDto> spells;
    std::vector<std::string> buffIds;
    int hp = 0;
    int currentHp = 0;
    int duelBonus = 0;
    int duelDamageScore = 0;
    std::optional<GuildChallengeEncounterMostDamageDto> mostDamageEntry;
    // Set independently of mostDamageEntry: an encounter may have both, either or neither.
    std::optional<GuildChallengeActiveEncounterDto> activeEncounter;

    void Describe(Archive& archive);
};

/// The defence of one member, which the other guild attacks.
struct GuildChallengeBoutDto {
    std::string encounterSetId;
    std::optional<GuildChallengeOpponentDto> opponent;
    std::vector<GuildChallengeEncounterDto> encounters;
    int boutBonus = 0;

    void Describe(Archive& archive);
};

// One side of the challenge, used for both team1 and team2.
struct GuildChallengeTeamDto {
    std::string guildId;
    std::string teamName;
    std::string icon;
    int score = 0;
    int numTimesWiped = 0;
    int fortification = 0;
    int startFortification = 0;
    std::vector<GuildChallengeTeamMemberDto> teamMembers;
    std::optional<LongPollingChannelDto> events;
    std::vector<GuildChallengeBoutDto> bouts;

    void Describe(Archive& archive);
};

/// Members taking part.
struct ParticipationDto {
    int current = 0;
    int max = 0;

    void Describe(Archive& archive);
};

// One wipe of a team. The order is given by wipeIndex, so it does not depend on the place in the
// wipes list; the team is named by text.
struct GuildChallengeWipeDto {
    int wipeIndex = 0;
    std::string wipedTeam;
    int scoreReward = 0;
    int offensiveFortificationPercentage = 0;

    void Describe(Archive& archive);
};

/// A running challenge between two guilds.
struct GuildChallengeDto {
    std::string guildChallengeId;
    std::string preparationPhaseEndsOn;
    std::string startDuelEndsOn;
    // Text, like winner and winningTeam, whereas the teams themselves are two separate members.
    // Choosing a side therefore means comparing strings and then picking team1 or team2.
    std::string myTeam;
    // Test each team on its own: a filled myTeam does not prove that the matching team is present.
    std::optional<GuildChallengeTeamDto> team1;
    std::optional<GuildChallengeTeamDto> team2;
    std::optional<LongPollingChannelDto> events;
    std::optional<DurationDto> encounterTimeout;
    bool spectator = false;
    std::string challengeWinRewardConfigId;
    std::string duelWinRewardConfigId;
    std::optional<RewardConfigDto> unclaimedChallengeWinReward;
    std::string winner;
    std::string winningTeam;
    int winPoints = 0;
    int lossPoints = 0;
    std::optional<ParticipationDto> participation;
    std::string defensiveFortificationConfigId;
    std::string offensiveFortificationConfigId;
    std::vector<GuildChallengeWipeDto> wipes;
    int wipeIndexSeen = 0;
    int numDuelsWonByGuild = 0;
    bool useLowestDefensiveTier = false;

    void Describe(Archive& archive);
};

/// One unclaimed challenge.
struct GuildChallengeProgressionRewardEntryDto {
    std::string guildChallengeId;
    std::string opponentGuildId;
    std::optional<ParticipationDto> participation;
    bool victory = false;
    int points = 0;

    void Describe(Archive& archive);
};

/// One guild-challenge reward track.
struct GuildChallengeProgressionRewardDto {
    int currentScore = 0;
    int scoreNeeded = 0;
    std::optional<RewardConfigDto> reward;
    std::string challengeRewardConfigId;
    std::vector<GuildChallengeProgressionRewardEntryDto> unclaimedChallenges;
    // The track's own participation, separate from the one in each unclaimed challenge. Nothing
    // here adds those up.
    std::optional<ParticipationDto> participation;

    void Describe(Archive& archive);
};

/// Guild-challenge rewards of the guild.
struct GuildChallengeGameModeDto {
    std::vector<GuildChallengeProgressionRewardDto> rewards;

    void Describe(Archive& archive);
};

/// Whether the player wants to, and may, take part in guild challenges.
struct GuildChallengePlayerStateDto {
    bool optIn = false;
    // Checked apart from optIn: a player may have opted in and still be held back by a lock.
    std::optional<LockConfigDto> eligibilityLock;
    int minEligibleGuildMembers = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
