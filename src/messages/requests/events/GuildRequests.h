/*
 * Declares the guild requests as plain structs: the caller fills the members, then Describe hands
 * them to an Archive. Nothing here checks the values, so an id left unfilled is simply an empty
 * string. Numbers and flags have initial values, which makes a default-constructed request well
 * defined. The definitions of Describe must name each member that is to reach the archive.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

// A forward declaration is enough because Describe takes the archive by reference; the source file
// that defines the methods includes the full class.
class Archive;

struct CreateGuildRequestDto {
    std::string name;
    std::string description;
    std::string icon;
    std::string language;
    std::string countryCode;
    /// The lowest level that may join.
    int minLevelCriteria = 0;

    void Describe(Archive& archive);
};

struct EditGuildRequestDto {
    std::string guildId;
    std::string name;
    std::string description;
    std::string icon;
    std::string language;
    std::string countryCode;
    int minLevelCriteria = 0;
    /// "Easy", "Medium" or "Hard".
    std::string guildChallengeLevel;

    void Describe(Archive& archive);
};

struct GetGuildStateRequestDto {
    std::string guildId;

    void Describe(Archive& archive);
};

struct ApplyJoinGuildRequestDto {
    std::string guildId;

    void Describe(Archive& archive);
};

struct SetGuildBulletinRequestDto {
    std::string guildId;
    std::string message;

    void Describe(Archive& archive);
};

struct ClaimGuildRewardPointsRequestDto {
    std::string guildId;
    std::string guildChallengeId;

    void Describe(Archive& archive);
};

struct ClaimGuildChallengeScoreRequestDto {
    std::string guildId;

    void Describe(Archive& archive);
};

// Identified by the set alone, unlike the bomb request, which also names the guild and the
// encounter.
struct ClaimGuildBossRewardRequestDto {
    /// The guild-boss set.
    std::string setId;

    void Describe(Archive& archive);
};

struct UseGuildBossBombRequestDto {
    std::string guildId;
    std::string setId;
    std::string encounterId;

    void Describe(Archive& archive);
};

struct GetGuildChallengeStateRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

struct GetGuildChallengeGuildStateRequestDto {
    std::string guildId;

    void Describe(Archive& archive);
};

/// One defensive line-up.
struct MatchSetupDto {
    /// Its unit ids in order.
    std::vector<std::string> lineup;
    // Unset and an empty list are different states here, so assign a value only when the buffs are
    // meant to be stated.
    std::optional<std::vector<std::string>> buffIds;

    void Describe(Archive& archive);
};

struct SetDefensiveLineupRequestDto {
    std::string liveEventId;
    // The order of the setups is kept, as in any vector.
    std::vector<MatchSetupDto> matchSetups;

    void Describe(Archive& archive);
};

struct ClaimGuildChallengeWipeRequestDto {
    std::string liveEventId;
    // The initial 0 is also a possible index, so a forgotten assignment cannot be told from a
    // choice of 0.
    int wipeIndex = 0;

    void Describe(Archive& archive);
};

struct SetGuildChallengeOptInRequestDto {
    // Starts as false, so a request left unfilled states an opt-out.
    bool optIn = false;

    void Describe(Archive& archive);
};

struct StartBattlePhaseRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

struct ClaimChallengeEndRewardRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

}  // namespace grix
