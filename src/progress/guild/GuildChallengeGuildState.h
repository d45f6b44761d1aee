#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/guild/Participation.h"

namespace grix {

class GameConfig;
struct ParticipationRewardTiersConfigs;
struct Reward;

/// The points that the guild won in one finished challenge, waiting to be claimed into a chest.
struct GuildChallengeProgressionScoreEntry {
    std::string guildChallengeId;
    std::string opponentGuildId;
    /// The player's part in that challenge.
    std::optional<Participation> participation;
    bool victory = false;
    int points = 0;
};

/// One chest of the guild's long-term track, filled by the points of finished challenges.
struct GuildChallengeRewardState {
    int currentScore = 0;
    int scoreNeeded = 0;
    /// Fixed once the chest is full, by the player's participation and hero level.
    std::shared_ptr<const Reward> reward;
    /// Summed over the challenges claimed into this chest.
    std::optional<Participation> participation;
    std::string challengeRewardConfigId;
    std::vector<std::shared_ptr<GuildChallengeProgressionScoreEntry>> unclaimedChallengePoints;

    bool IsClaimable() const { return currentScore >= scoreNeeded; }
    const ParticipationRewardTiersConfigs* GetParticipationRewardConfig(const GameConfig& gameConfig) const;
    bool HasUnclaimedChallenges() const { return !unclaimedChallengePoints.empty(); }
    bool HasUnclaimedChallengePoints(const std::string& guildChallengeId) const;
    std::shared_ptr<GuildChallengeProgressionScoreEntry> GetFirstNonEmptyGuildChallengeScoreEntry() const;
    void AddParticipation(const std::optional<Participation>& addParticipation);
    void UpdateReward(const GameConfig& gameConfig, int heroLevel);
    /// The points of the first unclaimed entry go to `unclaimedPoints`.
    int GetScore(int& unclaimedPoints) const;
    /// What claiming the first unclaimed entry would add goes to `unclaimedParticipationPercentage`.
    int GetParticipation(int& unclaimedParticipationPercentage) const;
};

/// The guild's chests of guild-challenge points, oldest first. Part of the guild snapshot, never saved.
struct GuildChallengeGuildState {
    /// Null when the server sent no rewards.
    std::optional<std::vector<std::shared_ptr<GuildChallengeRewardState>>> guildChallengeRewardStates;

    GuildChallengeRewardState* GetOldestGuildChallengeRewardState() const;
    GuildChallengeRewardState* GetCurrentGuildChallengeRewardState() const;
    bool HasUnclaimedGuildChallengePoints(const std::string& guildChallengeId) const;
    std::optional<std::string> GetGuildChallengeIdOfNextClaimablePointsInAnyScoreState() const;
    std::optional<std::string> GetGuildChallengeIdOfNextClaimablePointsInOldestScoreState() const;
    bool WouldClaimingNextPointsReachOrExceedScoreNeededForReward(const std::string& guildChallengeId) const;
    bool WouldClaimingNextPointsReachOrExceedScoreNeededForReward() const;
    /// Moves the challenge's points into every chest that holds them, and answers the first entry claimed.
    std::shared_ptr<GuildChallengeProgressionScoreEntry> ClaimPointsForGuildChallenge(
        const std::optional<std::string>& guildChallengeId, const GameConfig& gameConfig, int heroLevel);
    /// After the oldest chest was opened through the server.
    void ClearNextClaimableChallengeScoreReward();
};

}  // namespace grix
