/*
 * Plain data holders for the competitive and live-event requests, which a caller fills in before
 * Describe hands the members to an archive. Many of them have the same shape, such as a lone
 * liveEventId, yet each is a type of its own, so one request cannot be passed by mistake where
 * another is expected. Plain numbers start at 0 and vectors start empty.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"

namespace grix {

class Archive;

struct GetPvpEncountersRequestDto {
    /// The version of the PvP leagues that the client holds.
    std::string leaguesVersion;

    void Describe(Archive& archive);
};

struct ClaimPeriodResultRequestDto {
    std::string leaderboardId;

    void Describe(Archive& archive);
};

// Names both the leaderboard and the reward schedule, while ClaimPeriodResultRequestDto needs the
// leaderboard alone.
struct ClaimLeaderboardRewardRequestDto {
    std::string leaderboardId;
    std::string rewardScheduleId;

    void Describe(Archive& archive);
};

struct GetLeaderboardStateRequestDto {
    std::string leaderboardId;

    void Describe(Archive& archive);
};

struct GetBoutOpponentsRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

struct GetHeroChallengeStateRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

struct SelectBoutOpponentRequestDto {
    std::string liveEventId;
    // Starts at 0, so an index that was never set cannot be told from a chosen 0.
    int opponentIndex = 0;

    void Describe(Archive& archive);
};

struct UpdateHeroChallengeLineupRequestDto {
    std::string liveEventId;
    // The vector keeps the caller's order and any duplicates, and nothing here limits its length.
    std::vector<std::string> unitIds;

    void Describe(Archive& archive);
};

struct UpdateHeroChallengeLineupSpellsRequestDto {
    std::string liveEventId;
    std::vector<std::string> spellItemIds;

    void Describe(Archive& archive);
};

struct ClaimBoutRequestDto {
    std::string liveEventId;
    /// The bout.
    std::string encounterSetId;

    void Describe(Archive& archive);
};

struct GetLiveEventsRequestDto {
    std::vector<std::string> liveEventIds;

    void Describe(Archive& archive);
};

struct StartLiveEventRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

struct ClaimLiveEventRequestDto {
    std::string liveEventId;

    void Describe(Archive& archive);
};

struct ClaimScoreRewardRequestDto {
    std::string liveEventId;
    std::string scoreTierRewardId;

    void Describe(Archive& archive);
};

// With toTier = 3 the request covers the tiers up to and including 3, where
// ClaimScoreRewardRequestDto has no such bound.
struct ClaimAllScoreRewardRequestDto {
    std::string liveEventId;
    std::string scoreTierRewardId;
    /// Every tier up to this one.
    int toTier = 0;

    void Describe(Archive& archive);
};

struct ClaimRewardRequestDto {
    std::string liveEventId;
    std::string rewardId;

    void Describe(Archive& archive);
};

struct SetLiveEventPropertyRequestDto {
    std::string liveEventId;
    /// Null takes the property away.
    OrderedMap<std::string, std::optional<std::string>> data;

    void Describe(Archive& archive);
};

// guildDonationLevel is a plain int, so a crusade started without setting it carries level 0
// rather than no level.
struct StartCrusadeRequestDto {
    std::string crusadeProgressId;
    int guildDonationLevel = 0;

    void Describe(Archive& archive);
};

struct UpdateCrusadeLineupRequestDto {
    std::string crusadeProgressId;
    std::vector<std::string> units;

    void Describe(Archive& archive);
};

struct ClaimCrusadeSetRewardRequestDto {
    std::string crusadeProgressId;

    void Describe(Archive& archive);
};

struct ClaimCrusadeSpinRequestDto {
    std::string crusadeProgressId;

    void Describe(Archive& archive);
};

// Has the same members as UpdateCrusadeLineupRequestDto but claims boxes instead of changing the
// line-up; the type alone tells the two apart.
struct ClaimCrusadeCreatureBoxesRequestDto {
    std::string crusadeProgressId;
    std::vector<std::string> units;

    void Describe(Archive& archive);
};

// Stays without members on purpose of its type: Describe is still there, so it can be used like
// the other requests.
struct GetBountiesRequestDto {
    void Describe(Archive& archive);
};

struct ClaimBountySetRequestDto {
    /// The bounty's progress id.
    std::string bountyId;
    int setIndex = 0;

    void Describe(Archive& archive);
};

// tierIndex and setIndex are both ints and stand side by side, so an initializer list of 2, 5
// means tier 2 and set 5, and the reverse order compiles just as well.
struct ClaimTreasureCavesSetRequestDto {
    int tierIndex = 0;
    int setIndex = 0;
    std::string treasureCaveProgressId;

    void Describe(Archive& archive);
};

struct SimulateTreasureCavesRunRequestDto {
    std::string treasureCaveProgressId;
    std::string liveEventId;

    void Describe(Archive& archive);
};

}  // namespace grix
