#pragma once

#include <functional>
#include <memory>

#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct PeriodResultProgressionData;
struct RewardResult;

/// Claims the arena's period (daily) results, strictly oldest first and one at a time.
class PvpPeriodProgression : public Tracked {
public:
    /// (the result as chosen before sending, the reward result or null, the error or none).
    using OnClaim =
        std::function<void(const PeriodResultProgressionData&, std::shared_ptr<RewardResult>, const MaybeError&)>;

    PvpPeriodProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    bool CanClaim() const;
    /// False, with an error and without calling back, when no claim may go out now.
    bool ClaimNextClaimablePeriod(OnClaim callback);
    void Cheat_SetPeriodResultEndTime();

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;

private:
    bool claimingReward = false;
};

}  // namespace grix
