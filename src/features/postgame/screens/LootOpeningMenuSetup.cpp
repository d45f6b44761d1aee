#include "features/postgame/screens/LootOpeningMenuSetup.h"

#include "base/Archive.h"

namespace grix {

LootOpeningMenuSetup::TestRewardItem LootOpeningMenuSetup::testItem{};

void LootOpeningMenuSetup::RarityBasedSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enabled, delayBeforeSpawning, customBackground, topBackgroundColor, middleBackgroundColor,
                bottomBackgroundColor, chestTrigger, overridePopupCurve, popUpCurve, popUpDuration, chestScalePunch,
                shardShowDuration, blockTapToFastForward);
}

void LootOpeningMenuSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, commonSetup, rareSetup, epicSetup, legendarySetup, mythicalSetup);
    GRIX_FIELDS(archive, customBackgroundFadeInDuration, chestUpgradeDelay, chestUpgradedDissapearDelay,
                chestUpgradeAppearDelay, itemShowDuration, gearLevelUpExtraDuration, shardToSummonShowDuration,
                chestScalePunchMagnitude, chestScalePunchDuration, chestPunchCurve, defaultPopUpCurve,
                defaultPopUpDuration, summaryIconRotation);
    GRIX_FIELDS(archive, itemPickedDuration, itemPickedPositionCurve, itemNotPickedDuration, itemNotPickedPositionCurve,
                maxedOutMinCountupTime, maxedOutMaxCountupTime, timeUntilGearLevelIsShown,
                timeUntilNewGearLevelIsShown);
    GRIX_FIELDS(archive, chestInOutDuration, shardShowDuration, itemShowOverlap, timeBeforeUnit, timeToKeepUnit,
                maxedOutCountupTimePerGem, maxedOutNonCountupDuration);
}

const LootOpeningMenuSetup::RarityBasedSetup& LootOpeningMenuSetup::GetSetup(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Rare:
            return rareSetup;
        case Rarity::Epic:
            return epicSetup;
        case Rarity::Legendary:
            return legendarySetup;
        case Rarity::Mythical:
            return mythicalSetup;
        default:
            return commonSetup;
    }
}

}  // namespace grix
