#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class GameConfig;
class GameEventService;
class UserProgression;
class UserProgressionData;
struct ClaimScheduledRewardResponseDto;
struct RewardResult;
struct RewardScheduleProgressionData;

/// Reward schedules such as the daily login bonus: each frame an ended period is dropped and the next one asked for,
/// and the reward of the current slot is claimed from the server, which decides it. Owned by UserProgression.
class RewardScheduleProgression : public Tracked {
public:
    enum class ClaimState { None = 0, InProgress = 1, Success = 2, Fail = 3 };

    using ClaimScheduleRewardCallback =
        std::function<void(const std::optional<ClaimScheduledRewardResponseDto>& responseDto,
                           const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error)>;

    RewardScheduleProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                              GameEventService& gameEventService, const GameConfig& gameConfig);

    void Update();
    ClaimState GetClaimState() const { return claimState; }
    /// True when the period had ended and the next was asked for.
    bool RequestNewScheduleIfItHasEnded(const std::string& rewardScheduleId, RewardScheduleProgressionData& schedule);
    void RequestRewardSchedule(const std::string& rewardScheduleId);
    bool ClaimAvailableScheduledReward(ClaimScheduleRewardCallback callback);
    /// False when nothing was sent: a claim is on its way, the schedule is missing or nothing can be claimed now.
    bool ClaimScheduledReward(const std::string& rewardScheduleId, ClaimScheduleRewardCallback callback, bool cheat);
    void Cheat_NextScheduledReward(const std::string& rewardScheduleId);
    void Cheat_ResetRewardSchedule(const std::string& rewardScheduleId);

private:
    UserProgressionData& userProgressionData;
    UserProgression& userProgression;
    GameEventService& gameEventService;
    const GameConfig& gameConfig;
    ClaimState claimState = ClaimState::None;
};

}  // namespace grix
