/*
 * Looks up a hero level's reward tier, capping levels beyond the table.
 */
#include "content/store/HeroRewardTiers.h"

#include "core/collections/ListExtensions.h"

namespace grix {

int HeroRewardTiers::GetHeroRewardTier(int heroLevel) const {
    return GetCapped(rewardTiers, heroLevel);
}

}  // namespace grix
