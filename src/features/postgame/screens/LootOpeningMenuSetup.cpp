/*
 * Lists the loot setup's fields for the archive and picks the look for an item's rarity.
 */
#include "features/postgame/screens/LootOpeningMenuSetup.h"

#include "base/Archive.h"
#include "content/Rarity.h"

namespace grix {

// Defined outside the class because the nested type's default member initialisers cannot be used
// until the enclosing class is complete.
LootOpeningMenuSetup::TestRewardItem LootOpeningMenuSetup::testItem{};

void LootOpeningMenuSetup::RarityBasedSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enabled, delayBeforeSpawning, customBackground, topBackgroundColor, middleBackgroundColor,
                bottomBackgroundColor, chestTrigger, overridePopupCurve, popUpCurve, popUpDuration, chestScalePunch,
                shardShowDuration, blockTapToFastForward);
}

// Covers each per-asset field, including those the screens do not read. The static developer
// switches are left out, as they belong to no single asset. A new field has to be added here too.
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
    // The common setup goes last, after the four rarer ones. All five have the same type, so a
    // swapped pair would still compile and show the wrong look.
    return RarityExtension::ByRarity(rarity, rareSetup, epicSetup, legendarySetup, mythicalSetup, commonSetup);
}

}  // namespace grix
