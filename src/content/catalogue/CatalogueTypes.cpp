// What the catalogue's file holds, and the classes that it may name.

#include "battle/definitions/BaselineDefinition.h"
#include "battle/definitions/GameChangerDefinition.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SkillTutorialOverrides.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/CutSceneDialog.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/ItemVisualVariants.h"
#include "content/catalogue/LevelBackground.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/LocationLevelOverrider.h"
#include "content/catalogue/MenuTutorials.h"
#include "content/catalogue/PlayerLevelUnlockDataTable.h"
#include "content/catalogue/PromotionalAssets.h"
#include "content/catalogue/ReplayDataAsset.h"
#include "content/catalogue/RuneTable.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/UnicodeRangeSelection.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/catalogue/modes/LiveEventConfiguration.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/catalogue/modes/TreasureCavesConfiguration.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/tutorials/MetaTutorials.h"
#include "progress/ftue/FtueStep.h"

namespace grix {

// Describe names the members that the archive works on, so a member added to World reaches the
// archive only once it is listed here too. The method is not const: an archive can fill the
// members as well as look at them. The same goes for the records below.
void Universe::World::Describe(Archive& archive) {
    GRIX_FIELDS(archive, name, crestBlueprint, subTitle, description, descriptionElite);
}

// All three calls go to the same archive, so the members form one flat record however the calls
// divide them.
void Universe::OfferTrigger::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, triggerLocation, triggerHeroLevel, triggerPvpRank);
    GRIX_FIELDS(archive, triggerTreasureCavesRarity, triggerTreasureCavesTier, triggerBountyRarity, triggerBountyTier);
    GRIX_FIELDS(archive, text, icon);
}

void Universe::CreatureUnlock::Describe(Archive& archive) {
    GRIX_FIELDS(archive, unitShard, duration, requirements, featureArt, storeLocation);
}

void Universe::RateMeTrigger::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, triggerLocation);
}

void Universe::NamedSprite::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, sprite);
}

void Universe::NamedBlueprint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, blueprint);
}

void Universe::UnitUpgradeToItem::Describe(Archive& archive) {
    GRIX_FIELDS(archive, upgrade, element, item);
}

void Universe::SpawnerModifierTable::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spawnerTag, units);
}

void Universe::SpawnerModifierConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, modifierLists);
}

void Universe::UnitTypeList::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, units);
}

// The member names match those of NamedBlueprint, but the two are separate types: a change to one
// does not carry over to the other.
void Universe::IdToResourceBlueprintReference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, blueprint);
}

void Universe::Describe(Archive& archive) {
    // The levels are held to a stricter rule than the items and locations. LevelDatabase throws
    // for a null entry or a repeated id, while ItemDatabase and LocationDatabase pass over null
    // entries, and on a repeated id log an error and keep the first.
    GRIX_FIELDS(archive, universeId, units, locations, levels, items, invisibleItems);
    GRIX_FIELDS(archive, itemVisualVariants, itemVariants, defaultItemVisualVariants, chests, worlds, unitGems);
    GRIX_FIELDS(archive, standardItems, standardGameChangers, standardUnits);

    // Six members from here to metaTutorials2 have a twin whose name ends in Test. Both of a pair
    // are described under their own names, so they stand side by side and neither replaces the
    // other here. A new pair needs both names listed.
    GRIX_FIELDS(archive, unlocks, unlocksTest, standardLocations, standardLocationsTest);
    GRIX_FIELDS(archive, playerLevelUnlockTable, playerLevelUnlockTableTest);
    GRIX_FIELDS(archive, rankUpTutorialUnits, rankUpTutorialUnitsTest);
    GRIX_FIELDS(archive, forcedAbilityTutorialUnits, forcedAbilityTutorialUnitsTest);
    // The level overrides have no such twin. LocationLevelOverrider accepts a universe without a
    // table and then finds no override.
    GRIX_FIELDS(archive, metaTutorials2, metaTutorials2Test, locationLevelOverrides2, introReplayAsset, introSetup);
    GRIX_FIELDS(archive, menuTutorials, worldCompletedTutorials, worldCompletedFtueSteps);
    GRIX_FIELDS(archive, skillTutorialOverrides);

    GRIX_FIELDS(archive, defaultPlayerBaseline, defaultEnemyBaseline, treasureHuntBaseline);
    GRIX_FIELDS(archive, spawnerModifierConfigs, unitTypeLists, randomFiresToOwnBoardSkill);

    GRIX_FIELDS(archive, bounties, crusadeConfiguration, treasureCavesConfiguration, treasureCavesEventConfiguration);
    GRIX_FIELDS(archive, pvpConfiguration, liveEventConfiguration, pvpGmsNotifications, guildBossGmsNotifications);
    GRIX_FIELDS(archive, heroChallengeGmsNotifications, guildChallengeGmsNotifications);

    GRIX_FIELDS(archive, offerTriggers, fallbackOfferTrigger, timedOfferTrigger);
    GRIX_FIELDS(archive, rateMeTriggers, diamondGiveAwayTriggers, creatureUnlocks);

    GRIX_FIELDS(archive, namedSprites, namedBlueprints, effectPackages, validUnicodeRanges, productVisuals);
    GRIX_FIELDS(archive, productItemAmountTextBlueprints, productVisualTemplates, leaderboardElementVisualTemplates);
    GRIX_FIELDS(archive, promotionalAssets, heroGearConfig);
}

// The outer record around a universe: dataVersion and hash stand beside it and are not members of
// Universe itself.
void Multiverse::Describe(Archive& archive) {
    GRIX_FIELDS(archive, universe, dataVersion, hash);
}

// Makes the asset classes known to the engine, so it has to run before a catalogue that names them
// is read. A new asset class that the catalogue may name needs a place in one of these lists as
// well as its own Describe.
void RegisterCatalogueTypes() {
    // Records held by value inside an asset are not listed, because they come with their owner:
    // EquipmentData with Item, ItemVisualVariant with ItemVisualVariants, LocationLevelOverride
    // with LocationLevelOverrides.
    engine::RegisterDataAssets<Multiverse, Universe, Item, ItemVisualVariants, Chest, Chests, Location, LevelBackground,
                               StandardItems, StandardLocations, StandardUnits, ProductVisualConfig,
                               PromotionalAssets>();
    engine::RegisterDataAssets<Unlocks, PlayerLevelUnlockDataTable, LocationLevelOverrides, MenuTutorials,
                               MenuMetaTutorial, MenuEncounterTutorial, CutSceneDialog, ReplayDataAsset, RuneTable,
                               MetaTutorial, MetaTutorials>();
    engine::RegisterDataAssets<BountyConfiguration, BountyVillain, CrusadeConfiguration, LiveEventConfiguration,
                               PvpConfiguration, TreasureCavesConfiguration, TreasureCavesEventConfiguration>();
    engine::RegisterDataAssets<UnicodeRangeSelection>();
}

}  // namespace grix
