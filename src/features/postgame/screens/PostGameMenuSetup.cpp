/*
 * Hands the fields of the timing asset and of its per-rarity blocks to an archive, and picks the
 * block for a given rarity. A member that is missing from these lists is not passed to the
 * archive, so a field added to the struct needs its entry here as well.
 */
#include "features/postgame/screens/PostGameMenuSetup.h"

#include "base/Archive.h"
#include "content/Rarity.h"
#include "engine/scene/Node.h"

namespace grix {

void PostGameMenuSetup::RarityBasedSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enabled, scaleInCurve, scaleInDuration, timeBetweenGems, spawnToShowProgressBarDelay,
                effectBlueprint);
}

void PostGameMenuSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enableTest, initialDelay, spawnToShowProgressBarDelay, spawnToShowUnit,
                progressBarCountupDelay, shardsPerSecond, bigShardsPerSecond, waitForCountup, scaleInCurve,
                scaleInDuration, timeBetweenGems, timeBetweenItems, timeBetweenGemsAndItems, timeBetweenItemsAndRewards,
                timeBetweenRewards, timeToLevelUp, timeToEnd, spawnToShowRewardDelay, timeBetweenRewardsAndDiskXp);
    GRIX_FIELDS(archive, commonSetup, rareSetup, epicSetup, legendarySetup, mythicalSetup);
    GRIX_FIELDS(archive, thStartDelay, thBetweenDelay, thComponentAppearTime, thTimeBetweenEffectAndLevelUp,
                thTimeBetweenCountUpAndAttempts, thTimeBeforeRemovingAttempt, thTimeBeforeShowingLevelDown,
                thTimeBeforeShowingBonus, thBonusCountupTime);
    GRIX_FIELDS(archive, buffTresholdAnimScaleUpCurve, buffTresholdAnimScaleDownCurve, buffThresholdAnimScale);
}

// Returns the block whether or not it is `enabled`; the caller has to check that. All five setups
// share one type, so swapping two would still compile: the common one goes last.
const PostGameMenuSetup::RarityBasedSetup& PostGameMenuSetup::GetSetup(Rarity rarity) const {
    return RarityExtension::ByRarity(rarity, rareSetup, epicSetup, legendarySetup, mythicalSetup, commonSetup);
}

}  // namespace grix
