/*
 * Archives three fields; `cachedReward` is absent, so reading leaves it untouched.
 */
#include "content/loot/ClaimableReward.h"

#include "base/Archive.h"

namespace grix {

void ClaimableReward::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardId, reward, claimed);
}

}  // namespace grix
