/*
 * Declares three sets of named pointers to content assets, so that code can reach a particular
 * location, unit or item through a member instead of an id. The sets do not own what they point to
 * and have no lookups of their own. Every pointer starts as null, and `Describe` is what exposes
 * it to an archive.
 */
#pragma once

#include "content/ZTContentAsset.h"

// The content's own records of these names are in grix::standard.
namespace grix {

// Declarations are enough here because the sets hold only pointers. Code that reads through one
// needs the header of the full type.
struct Item;
struct Location;
struct UnitType;

/// The locations that the code names.
struct StandardLocations : ZTContentAsset {
    // Null until it is filled, like the members below, so a default-constructed set names no
    // location.
    const Location* firstChestLocation = nullptr;
    const Location* locationMarkerTutorialStopLocation = nullptr;
    const Location* lastTrackMovesLocation = nullptr;
    const Location* switchUnitTutorialLocation = nullptr;
    const Location* autoConnectToGoogleLocation = nullptr;
    const Location* requestRatingLocation = nullptr;
    const Location* sunburstTutorialLocation = nullptr;
    const Location* emptyTestLevelLocation = nullptr;
    const Location* abilityTutorialLocation = nullptr;
    const Location* firstGreenUnitLocation = nullptr;

    // Has to name every member above; the lists are in the source file.
    void Describe(Archive& archive) override;
};

/// The creatures that the code names.
struct StandardUnits : ZTContentAsset {
    const UnitType* bear = nullptr;
    const UnitType* elfling = nullptr;

    void Describe(Archive& archive) override;
};

/// The looks of what is shown as an item without being one of the content: "some rare idol", experience, a stat bonus.
struct StandardItems : ZTContentAsset {
    const Item* xpItem = nullptr;
    const Item* sunGemsItem = nullptr;
    // Five gem fields, one for each rarity from common to mythical. The set has no lookup by
    // rarity, so a caller has to choose the member itself.
    const Item* commonGemItem = nullptr;
    const Item* rareGemItem = nullptr;
    const Item* epicGemItem = nullptr;
    const Item* legendaryGemItem = nullptr;
    const Item* mythicalGemItem = nullptr;
    const Item* treasureCavesEnergyItem = nullptr;
    const Item* bountyEnergyItem = nullptr;
    const Item* bountyMobEnergyItem = nullptr;
    const Item* crusadeEnergyItem = nullptr;
    const Item* pvpEnergyItem = nullptr;
    const Item* extraGemsPlusItem = nullptr;
    // The molds, idols and runes each have a generic field followed by five for the rarities.
    const Item* genericMoldItem = nullptr;
    const Item* commonIdolMold = nullptr;
    const Item* rareIdolMold = nullptr;
    const Item* epicIdolMold = nullptr;
    const Item* legendaryIdolMold = nullptr;
    const Item* mythicalIdolMold = nullptr;
    const Item* genericIdolItem = nullptr;
    const Item* commonIdol = nullptr;
    const Item* rareIdol = nullptr;
    const Item* epicIdol = nullptr;
    const Item* legendaryIdol = nullptr;
    const Item* mythicalIdol = nullptr;
    const Item* materials = nullptr;
    const Item* abilityDust = nullptr;
    const Item* heroChallengeTicket = nullptr;
    const Item* loyaltyPointsItem = nullptr;
    const Item* genericRuneItem = nullptr;
    const Item* commonRune = nullptr;
    const Item* rareRune = nullptr;
    const Item* epicRune = nullptr;
    const Item* legendaryRune = nullptr;
    const Item* mythicalRune = nullptr;
    // This family starts at epic: unlike the runes above, it has no generic, common or rare field,
    // so code that maps a rarity to a member must handle those cases.
    const Item* epicRunin = nullptr;
    const Item* legendaryRunin = nullptr;
    const Item* mythicalRunin = nullptr;
    const Item* genericIdolCoreMaterialItem = nullptr;
    const Item* genericIdolMineralMaterialItem = nullptr;
    const Item* genericIdolRoleMaterialItem = nullptr;
    // The same pattern without a family: one item for no particular rarity, then one for each of
    // the five.
    const Item* genericItem = nullptr;
    const Item* genericCommonItem = nullptr;
    const Item* genericRareItem = nullptr;
    const Item* genericEpicItem = nullptr;
    const Item* genericLegendaryItem = nullptr;
    const Item* genericMythicalItem = nullptr;
    const Item* playpassesItem = nullptr;
    const Item* atunementXpItem = nullptr;
    const Item* genericHeroSpellMaterialItem = nullptr;
    // Three separate items for stat bonuses, told apart by the last part of the name.
    const Item* statBuffItemEquipmentLevel = nullptr;
    const Item* statBuffItemHeroLevel = nullptr;
    const Item* statBuffItemEncounter = nullptr;

    void Describe(Archive& archive) override;
};

}  // namespace grix
