#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messages/state/PvpStateDto.h"
#include "progress/ProgressRecord.h"
#include "progress/leaderboards/PeriodProgressionData.h"

namespace grix {

struct BuffConfig;
struct PvpEncounter;

struct PvpSeasonState {
    int season = 0;
    int topTierStartRating = 0;
    std::optional<DateTime> seasonStartedOn;
    std::optional<DateTime> seasonEndOn;
    std::optional<DateTime> nextSeasonStartOn;

    void Reset() { *this = {}; }
    void Describe(Archive& archive);
};

struct PvpSeasonResult {
    int season = 0;
    int newRating = 0;
    int finalRating = 0;
    int finalTier = 0;
    int finalPoints = 0;
    int64_t finalPosition = 0;
    int64_t numPlayers = 0;
    std::string trophyId;
    std::string finalTitleId;
    bool titleUpgraded = false;
    std::optional<RewardConfigDto> rewardConfig;
    int finalLeagueIndex = 0;
    int newLeagueIndex = 0;
    bool hasClaimed = false;

    void Describe(Archive& archive);
};

/// A tier of the league as a range of scores. The end belongs to the next tier.
struct ExtendedPvpTier {
    int startScore = 0;
    int endScore = 0;
    bool isLastTier = false;
};

/// The player's standing in the arena. The server owns these values; between two synchronisations the player's own
/// duels change them here. A gain stays "unclaimed", and out of the visible values, until a screen has shown it.
struct PvpProgressionData : ProgressRecord {
    int rating = 0;
    int highestRating = 0;
    /// Within `highestLeague`; -1 for none.
    int highestClaimedTierForLeague = 0;
    /// In which a tier's reward was claimed.
    int highestLeague = 0;
    std::string titleId;
    int leagueIndex = 0;
    std::optional<int64_t> playerPosition;
    std::string group;
    int actualGroupSize = 0;
    /// This season's, which climbs through the tiers.
    int score = 0;
    /// -1 for none.
    int eligibleForTierRewardIndex = 0;
    std::optional<RewardConfigDto> eligibleForRewardConfig;
    PvpSeasonState season;
    /// Oldest first.
    std::vector<PvpSeasonResult> seasonResults;

    // Not saved.
    PeriodProgressionData period;
    std::vector<PvpLeagueDto> pvpLeagues;
    std::string leaguesVersion;
    int unclaimedRating = 0;
    int unclaimedScore = 0;
    bool hasTieredUp = false;
    bool didGetEncounters = false;
    /// When the last duel began.
    std::optional<int64_t> lastSeenPosition;

    void Describe(Archive& archive);
    void Reset(bool resetNonSyncedData, bool keepLeaguesCache);
    /// Lays out the current league's tiers. Until then every tier reads as empty.
    void InitExtendedPvpTiers(const std::vector<PvpTierConfigDto>& tiers);

    // Rating, score and position

    int GetActualRating() const { return rating; }
    int GetActualScore() const { return score; }
    int GetVisibleRating() const;
    int GetVisibleScore() const;
    bool HasUnclaimedRating() const { return unclaimedRating != 0; }
    std::optional<int64_t> GetCurrentPosition() const { return playerPosition; }
    std::optional<int64_t> GetVisiblePosition() const { return lastSeenPosition ? lastSeenPosition : playerPosition; }
    int64_t GetUnclaimedPositionChange() const;
    const BuffConfig* GetCurrentPositionBuff() const;

    // Tiers. An index past the last reads the last.

    int GetActualTierIndex() const { return tierIndex; }
    int GetVisibleTierIndex() const { return hasTieredUp ? tierIndex - 1 : tierIndex; }
    int GetVisibleTierNumber() const { return GetVisibleTierIndex() + 1; }
    int GetNextTierScore() const { return visibleTier.endScore; }
    int GetStartScore(int tier) const;
    int GetEndScore(int tier) const;
    int GetScoreDelta(int tier) const { return GetEndScore(tier) - GetStartScore(tier); }
    int GetTopTierScore() const;
    bool AllTiersCompleted() const;
    bool SecondLastTierCompleted() const;
    bool HasUnclaimedTierUpReward() const { return eligibleForRewardConfig.has_value(); }
    int GetUnclaimedTierRewardIndex() const { return eligibleForTierRewardIndex; }
    std::shared_ptr<const Reward> GetUnclaimedTierUpReward() const;
    std::optional<RewardConfigDto> GetPvpTierRewardDto(int tier, int league) const;
    /// Null unless the league has exactly that tier.
    std::shared_ptr<const Reward> GetPvpTierReward(int tier, int league) const;

    // Leagues

    const PvpLeagueDto* GetPvpLeagueConfigData(int index) const;
    const PvpLeagueDto* GetCurrentPvpLeagueConfigData() const { return GetPvpLeagueConfigData(leagueIndex); }
    bool HasLeagueData() const { return !pvpLeagues.empty(); }
    int GetNumPvpLeagues() const { return static_cast<int>(pvpLeagues.size()); }
    int GetCurrentLeagueIndex() const { return leagueIndex; }
    std::string GetCurrentLeagueVisualId() const;
    /// Always above 0.
    int GetGroupSize() const;

    // Seasons

    const PvpSeasonState& GetSeasonState() const { return season; }
    int GetActualSeasonNumber() const { return season.season; }
    /// Still the last season's while its result is unclaimed.
    int GetVisibleSeasonNumber() const;
    const PvpSeasonResult* GetLastSeasonResult() const;
    const PvpSeasonResult* GetUnclaimedSeasonResult() const;
    /// The newest result with a reward, claimed or not.
    const PvpSeasonResult* GetUnclaimedSeasonWithReward() const;
    bool HasUnclaimedSeasonReset() const { return GetUnclaimedSeasonResult() != nullptr; }
    void SetAllSeasonsAsClaimed();
    static bool IsSeasonBoosted() { return false; }
    /// In the pause between two seasons.
    bool IsSeasonEnding() const;

    // Duels

    void CompletePvpEncounter(const PvpEncounter* encounter, bool victory, bool reducedRatingLoss);
    /// An aborted duel costs nothing until the server says so.
    static void AbortPvpEncounter(const PvpEncounter*) {}
    void AddRatingAndScore(int ratingGain, int scoreGain);
    void UpdateHighestRating();
    void CheckForTierUp();

    // The reward sequence shows the gains through these.

    int ClaimRating();
    /// The part of the gain to show now: during a tier-up, that up to the end of the visible tier.
    int ClaimScore();
    void ClaimTierUp();
    void ClaimTierUpReward();
    void ClaimPositionChange() { lastSeenPosition.reset(); }
    /// The gains of a duel whose end the server refused go unshown: its state brings the standing back as it was.
    void DropUnclaimedGains();

    void Cheat_SetRating(int newRating);
    void Cheat_SetScore(int newScore);
    void Cheat_SetTier(int tier);
    void Cheat_NextSeason();
    void Cheat_PreviousSeason();

private:
    void ClearTierReward();
    void MoveToTier(int index);

    std::vector<ExtendedPvpTier> extendedPvpTiers;
    /// Of the tier that holds `score`.
    int tierIndex = 0;
    ExtendedPvpTier currentTier;
    /// The tier that holds the visible score.
    ExtendedPvpTier visibleTier;
};

}  // namespace grix
