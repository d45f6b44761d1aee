/*
 * Finds the reward for a position and keeps the period results by end time, relying on rewards
 * sorted by rising position and results sorted oldest first.
 */
#include "progress/leaderboards/PeriodProgressionData.h"

#include <algorithm>

#include "core/collections/ListExtensions.h"

namespace grix {

int PeriodProgressionData::GetRewardTierForPosition(int64_t position) const {
    // Walks down from the highest tier, so the list must stay sorted. With rewards from positions
    // 0, 10 and 100, position 50 passes over tier 2 and stops at tier 1. An empty list gives -1.
    int tier = static_cast<int>(positionRewards.size()) - 1;
    while (tier >= 0 && positionRewards[tier].position > position) {
        --tier;
    }
    return tier;
}

std::shared_ptr<const Reward> PeriodProgressionData::GetRewardForRewardTier(int tier) const {
    return Get(positionRewards, tier).reward;
}

std::shared_ptr<const Reward> PeriodProgressionData::GetRewardForPosition(int64_t position) const {
    return GetRewardForRewardTier(GetRewardTierForPosition(position));
}

const PeriodResultProgressionData* PeriodProgressionData::GetFirstPeriodResult() const {
    return results.empty() ? nullptr : &results.front();
}

const PeriodResultProgressionData* PeriodProgressionData::GetLastPeriodResult() const {
    return results.empty() ? nullptr : &results.back();
}

const PeriodResultProgressionData* PeriodProgressionData::GetNextClaimablePeriodResult(DateTime serverNow) const {
    const PeriodResultProgressionData* first = GetFirstPeriodResult();
    // A period whose end equals serverNow has already ended, so one result is never both claimable
    // and current.
    return first != nullptr && first->HasEnded(serverNow) ? first : nullptr;
}

const PeriodResultProgressionData* PeriodProgressionData::GetCurrentPeriodResult(DateTime serverNow) const {
    const PeriodResultProgressionData* last = GetLastPeriodResult();
    return last != nullptr && !last->HasEnded(serverNow) ? last : nullptr;
}

void PeriodProgressionData::UpdatePeriodResult(const std::optional<PeriodResultProgressionData>& result) {
    if (!result) {
        return;
    }

    // The end time identifies a period, so a result sent again overwrites its entry instead of
    // adding a second one.
    const auto known = std::ranges::find(results, result->endTime, &PeriodResultProgressionData::endTime);
    if (known != results.end()) {
        known->Set(*result);
    } else {
        results.push_back(*result);
    }
}

}  // namespace grix
