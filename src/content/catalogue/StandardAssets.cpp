/*
 * Hands the fixed sets of locations, units and items to an archive, member by member. The members
 * are plain pointers, and the includes supply the full types that the header only declares. Each
 * set is independent of the others, and its fields are listed in the order of their declaration.
 */
#include "content/catalogue/StandardAssets.h"

#include "battle/definitions/UnitType.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Location.h"

namespace grix {

// A location added to the struct has to be added to one of these lists too, or the archive never
// sees it and the pointer keeps its null default.
void StandardLocations::Describe(Archive& archive) {
    GRIX_FIELDS(archive, firstChestLocation, locationMarkerTutorialStopLocation, lastTrackMovesLocation);
    GRIX_FIELDS(archive, switchUnitTutorialLocation, autoConnectToGoogleLocation, requestRatingLocation);
    GRIX_FIELDS(archive, sunburstTutorialLocation, emptyTestLevelLocation, abilityTutorialLocation);
    GRIX_FIELDS(archive, firstGreenUnitLocation);
}

void StandardUnits::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bear, elfling);
}

// The list is spread over several calls on the same archive, which together cover the struct. The
// breaks fall by line length, not by family: the idol molds, for one, begin in one call and end in
// the next.
void StandardItems::Describe(Archive& archive) {
    GRIX_FIELDS(archive, xpItem, sunGemsItem, commonGemItem, rareGemItem, epicGemItem, legendaryGemItem);
    GRIX_FIELDS(archive, mythicalGemItem, treasureCavesEnergyItem, bountyEnergyItem, bountyMobEnergyItem);
    GRIX_FIELDS(archive, crusadeEnergyItem, pvpEnergyItem, extraGemsPlusItem, genericMoldItem, commonIdolMold);
    GRIX_FIELDS(archive, rareIdolMold, epicIdolMold, legendaryIdolMold, mythicalIdolMold, genericIdolItem, commonIdol);
    GRIX_FIELDS(archive, rareIdol, epicIdol, legendaryIdol, mythicalIdol, materials, abilityDust, heroChallengeTicket);
    GRIX_FIELDS(archive, loyaltyPointsItem, genericRuneItem, commonRune, rareRune, epicRune, legendaryRune);
    GRIX_FIELDS(archive, mythicalRune, epicRunin, legendaryRunin, mythicalRunin, genericIdolCoreMaterialItem);
    GRIX_FIELDS(archive, genericIdolMineralMaterialItem, genericIdolRoleMaterialItem, genericItem, genericCommonItem);
    GRIX_FIELDS(archive, genericRareItem, genericEpicItem, genericLegendaryItem, genericMythicalItem, playpassesItem);
    GRIX_FIELDS(archive, atunementXpItem, genericHeroSpellMaterialItem, statBuffItemEquipmentLevel);
    GRIX_FIELDS(archive, statBuffItemHeroLevel, statBuffItemEncounter);
}

}  // namespace grix
