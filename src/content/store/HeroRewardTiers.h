#pragma once

#include <vector>

namespace grix {

/// The reward tier of each hero level, which picks a product's content tier. Owned by the content load.
struct HeroRewardTiers {
    /// By hero level; the last entry holds for every higher level.
    std::vector<int> rewardTiers;

    void Clear() { rewardTiers.clear(); }

    /// 0 without any tiers.
    int GetHeroRewardTier(int heroLevel) const;
};

}  // namespace grix
