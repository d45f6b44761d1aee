#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/Tracked.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progress/leaderboards/PvpTrophyLeaderboard.h"
#include "sdk/events/PlayerEventSender.h"
#include "sdk/web/RetryTracker.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct AvatarEntry;
struct PvpEncounterProgressionData;
struct PvpLeaderboardDto;
struct PvpProgressionData;
struct PvpTrophy;
struct PvpTrophyLeaderboardDto;
struct PvpTrophyLeaderboardPlayerDto;
struct Reward;
struct RewardResult;
struct Universe;

/// The asynchronous arena: asks for the player's PvP state and the opponents on offer, keeps the rating and trophy
/// leaderboards of the PvP screens, claims the season-end and tier-up rewards, and carries the developer operations
/// that set rating, score, league and tier.
class PvpProgression : public Tracked {
public:
    using ClaimCallback = std::function<void(bool success, const std::shared_ptr<RewardResult>& rewardResult)>;

    PvpProgression(UserProgression& userProgression, const Universe& universe, const GameConfig& gameConfig);

    /// After a rating leaderboard arrived.
    Event<> onGetLeaderboard;
    /// After a trophy leaderboard arrived.
    Event<> onGetTrophyLeaderboard;
    /// When a PvP data request ends: success, the encounters on offer and their set id.
    Event<bool, const std::vector<PvpEncounterProgressionData>*, const std::string*> onGetPvpData;
    /// A warning for testers, with the seconds to show it: the toasts show it in Qa builds.
    Event<const std::string&, float> onQaNotification;

    void RequestPvpData(bool force, bool showDevErrorOnNoLineupSet);
    bool IsWaitingForPvpData() const { return numGetPvpDataRequests > 0; }
    bool ValidateFullCampaignLineupSet(bool showNotification) const;

    void RequestLeaderboard(const GameConfig& leaderboardGameConfig, EmptyEventCallback callback,
                            bool useFakeLeaderboard);
    const PvpLeaderboard& GetLeaderboard() const { return leaderboard; }
    bool IsWaitingForLeaderboard() const { return waitingForLeaderboard; }
    void RequestTrophyLeaderboard(EmptyEventCallback callback);
    const PvpTrophyLeaderboard& GetTrophyLeaderboard() const { return trophyLeaderboard; }
    void UpdateTrophyLeaderboard(const PvpTrophyLeaderboardDto& pvpLeaderboardDto);

    /// Nothing while a season claim is in flight.
    void ClaimSeasonReset(ClaimCallback onSeasonResetClaimed, std::shared_ptr<const Reward> rewardToClaim);
    void ClaimTierUpReward(ClaimCallback claimTierUpRewardCallback);
    bool HasReducedRatingLoss() const;

    void Cheat_SetRating(int rating);
    void Cheat_SetScore(int score);
    void Cheat_SetTier(int tierIndex);
    void Cheat_SetLeague(int leagueIndex, EmptyEventCallback eventCallback);
    void Cheat_SetHighestLeague(int leagueIndex, EmptyEventCallback eventCallback);
    void Dev_ChangeTopTierStartOffset(int offset);
    int GetTopTierStartOffset() const { return topTierStartOffset; }

    /// The developers' stand-in for the rating leaderboard.
    void FillFakeLeaderboard();

private:
    PvpTrophyLeaderboardPlayer ToTrophyPlayer(const PvpTrophyLeaderboardPlayerDto& entry,
                                              const std::string& myUserId) const;

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const Universe& universe;
    const GameConfig& gameConfig;
    PvpProgressionData& pvpProgressionData;
    PvpLeaderboard leaderboard;
    PvpTrophyLeaderboard trophyLeaderboard;
    RetryTracker leaderboardRetryTracker;
    RetryTracker trophyLeaderboardRetryTracker;
    bool claimingTierUpReward = false;
    bool claimingSeasonResetReward = false;
    int numGetPvpDataRequests = 0;
    bool waitingForLeaderboard = false;
    bool waitingForTrophyLeaderboard = false;
    int topTierStartOffset = 100;
};

}  // namespace grix
