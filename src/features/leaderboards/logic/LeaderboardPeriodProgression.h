#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct LeaderboardProgressionData;
struct PeriodResultProgressionData;
struct RewardResult;

/// Claims the period (daily) results of live-event leaderboards, strictly oldest first and one at a time.
class LeaderboardPeriodProgression : public Tracked {
public:
    /// (the result as chosen before sending, the reward result or null, the error or none).
    using OnClaim =
        std::function<void(const PeriodResultProgressionData&, std::shared_ptr<RewardResult>, const MaybeError&)>;

    LeaderboardPeriodProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    bool CanClaim(const LeaderboardProgressionData* leaderboard) const;
    /// False, with an error and without calling back, when no claim may go out now.
    bool ClaimNextClaimablePeriod(const LeaderboardProgressionData* leaderboard, OnClaim callback);
    void Cheat_SetPeriodResultEndTime(const std::string& leaderboardId);

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;

private:
    bool claimingReward = false;
};

}  // namespace grix
