#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class GameConfig;
class ILeaderboardSynchronizer;
class UserProgressionData;
struct LeaderboardRewardScheduleData;
struct LeaderboardsProgressionData;
struct PvpLeaderboard;
struct RewardResult;
struct Universe;

/// The leaderboards of ranked live events: pages and states on request, schedule-reward claims, and a fetch of a
/// leaderboard's state by itself once one of its reward schedules has ended, so that the final position and the
/// reward arrive without a screen being opened.
class LeaderboardProgression : public Tracked {
public:
    LeaderboardProgression(std::unique_ptr<ILeaderboardSynchronizer> leaderboardSynchronizer,
                           UserProgressionData& userProgressionData, const GameConfig& gameConfig);
    virtual ~LeaderboardProgression();

    /// Server time; every freshness test of this class reads it.
    virtual DateTime GetNow() const;
    /// Once a frame: the background state requests of ended schedules.
    void Update();
    /// Sent unless the record holds a fresh enough state; without a duration it is always sent.
    void RequestLeaderboardState(const std::string& leaderboardId, std::optional<TimeSpan> cacheDuration = {});
    /// Raises onGetLeaderboard with the answer, or at once with the cached page when no request may go out.
    void RequestLeaderboard(const std::string& leaderboardId, std::optional<TimeSpan> cacheDuration = {});
    /// The callback is never called when the claim is refused here (one pending, unknown leaderboard or schedule).
    void ClaimLeaderboardReward(const std::string& leaderboardId, const std::string& rewardScheduleId,
                                std::function<void(MaybeError, std::shared_ptr<RewardResult>)> onSeasonResetClaimed);
    TimeSpan GetTimeUntilLeaderboardRewardReadyToClaim(DateTime serverNow,
                                                       const LeaderboardRewardScheduleData* schedule) const;
    /// For developers: answers locally from then on.
    void SetMockSynchronizer(const Universe& universe);

    /// A page arrived, or a request was held back: (leaderboard id, page or null).
    Event<const std::string&, const std::shared_ptr<PvpLeaderboard>&> onGetLeaderboard;

    LeaderboardsProgressionData& leaderboardsProgressionData;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;

private:
    std::unique_ptr<ILeaderboardSynchronizer> leaderboardSynchronizer;
    bool claimingLeaderboardReward = false;
};

}  // namespace grix
