#pragma once

#include "content/ZTContentAsset.h"
#include "content/tutorials/MetaTutorial.h"
#include "engine/assets/LazyAsset.h"

namespace grix {

struct Universe;

/// The designed popup sequences of the menus, one field per tutorial; the code that shows a tutorial names its field.
/// A field left empty shows nothing: its owner logs that and goes on as if the player had closed it.
struct MetaTutorials : ZTContentAsset {
    // The collection and the units
    LazyAsset<MetaTutorial> collectionTutorial;
    /// After the first unit was inspected: leave the collection for the map.
    LazyAsset<MetaTutorial> navigateAwayFromCollectionTutorial;
    LazyAsset<MetaTutorial> goToCollectionTutorial;
    LazyAsset<MetaTutorial> abilityTutorial;
    LazyAsset<MetaTutorial> abilityTutorial_slu1LessTutorials_bear;
    LazyAsset<MetaTutorial> abilityTutorial_slu1LessTutorials_generic;
    LazyAsset<MetaTutorial> upgradeUnitTutorial;
    LazyAsset<MetaTutorial> upgradeUnitTutorialWithoutClosePrompt;
    LazyAsset<MetaTutorial> upgradeUnitTutorial2;
    LazyAsset<MetaTutorial> rankUpUnitTutorial;
    LazyAsset<MetaTutorial> tryUnitInBattleTutorial;
    LazyAsset<MetaTutorial> tryUnitInBattleTutorial2;
    LazyAsset<MetaTutorial> canCraftIdolGoToCollectionTutorial;
    LazyAsset<MetaTutorial> canCraftIdolGoToIdolsTutorial;
    LazyAsset<MetaTutorial> canCraftIdolGoOpenMoldTutorial;
    LazyAsset<MetaTutorial> canCraftIdolCraftIdolTutorial;
    LazyAsset<MetaTutorial> canRankUpAbilityGoToCollectionTutorial;
    LazyAsset<MetaTutorial> canRankUpAbilityOnCollectionTutorial;
    LazyAsset<MetaTutorial> canRankUpAbilityOnUnitProfileTutorial;
    LazyAsset<MetaTutorial> canRankUpAbilityOnAbilityCardTutorial;
    /// The ability card opened by a forced tutorial: only its try-it button leads on.
    LazyAsset<MetaTutorial> abilityCardTutorial;
    LazyAsset<MetaTutorial> hasRankedUpAbilityTutorial;
    LazyAsset<MetaTutorial> abilityDustSpecialOfferTutorial;
    LazyAsset<MetaTutorial> migratedUserDustOnCollectionTutorial;
    LazyAsset<MetaTutorial> migratedUserDustGoToAbilityTutorial;
    LazyAsset<MetaTutorial> migratedUserDustOnAbilityTutorial;

    // The world map
    LazyAsset<MetaTutorial> locationMarkerTutorial1;
    LazyAsset<MetaTutorial> locationMarkerTutorial2;
    LazyAsset<MetaTutorial> goToFreeChestTutorial;
    LazyAsset<MetaTutorial> bonusLevelTutorial1;
    LazyAsset<MetaTutorial> pvpTutorial;
    LazyAsset<MetaTutorial> guildBossTutorial;
    LazyAsset<MetaTutorial> heroicLevelTutorial;
    LazyAsset<MetaTutorial> raidTutorial;
    LazyAsset<MetaTutorial> goToBountiesTutorial;
    LazyAsset<MetaTutorial> sunburstTutorial;
    LazyAsset<MetaTutorial> gmsIntroOnMap;
    LazyAsset<MetaTutorial> goToCrusadeTutorial;
    LazyAsset<MetaTutorial> rainbowAppearedOnMapTutorial;
    LazyAsset<MetaTutorial> rainbowAppearedOnMapOnScreenTutorial;
    LazyAsset<MetaTutorial> atRainbowEventLocationTutorial;
    LazyAsset<MetaTutorial> treasureAppearedOnMapTutorial;
    LazyAsset<MetaTutorial> treasureAppearedOnMapOnScreenTutorial;
    LazyAsset<MetaTutorial> atTreasureEventLocationTutorial;

    // The game-modes screen and the mode menus
    LazyAsset<MetaTutorial> gmsIntroInGms;
    LazyAsset<MetaTutorial> rainbowAppearedOnGmsTutorial;
    LazyAsset<MetaTutorial> treasureAppearedOnGmsTutorial;
    LazyAsset<MetaTutorial> bountyLiveEventAppearedOnGmsTutorial;
    LazyAsset<MetaTutorial> heroChallengeOnGMS;
    LazyAsset<MetaTutorial> heroChallengeEnterChallenge;
    LazyAsset<MetaTutorial> bossArenaMenuTutorial;
    LazyAsset<MetaTutorial> bossArenaMenuFailedTutorial;
    LazyAsset<MetaTutorial> bossArenaMenuNoEventTutorial;
    LazyAsset<MetaTutorial> bossArenaMenuMissedTutorial;
    LazyAsset<MetaTutorial> festivalBossArenaStartedTutorial;
    LazyAsset<MetaTutorial> festivalBossArenaBossDefeatedTutorial;
    LazyAsset<MetaTutorial> festivalEventStartedTutorial;
    LazyAsset<MetaTutorial> bountyCollectionLockTutorial;
    LazyAsset<MetaTutorial> bountyCollectionLockUnlockableTutorial;
    LazyAsset<MetaTutorial> bountyCollectionLockCantUnlockTutorial;
    LazyAsset<MetaTutorial> treasureCavesCollectionLockTutorial;
    LazyAsset<MetaTutorial> treasureCavesCollectionLockUnlockableTutorial;
    LazyAsset<MetaTutorial> treasureCavesCollectionLockCantUnlockTutorial;
    LazyAsset<MetaTutorial> bountyMobOverviewMenuTutorial;
    LazyAsset<MetaTutorial> bountyLiveEventTutorial;
    LazyAsset<MetaTutorial> treasureCavesCoinTutorial;
    LazyAsset<MetaTutorial> crusadeMenuTutorial;

    // The hero, its spells and its gear
    LazyAsset<MetaTutorial> heroSpells_UpgradeToHeroProfileTutorial;
    LazyAsset<MetaTutorial> heroSpells_UpgradeOnHeroProfileTutorial;
    LazyAsset<MetaTutorial> heroSpells_UpgradeOnSpellListTutorial;
    LazyAsset<MetaTutorial> heroSpells_UpgradeDoUpgradeTutorial;
    LazyAsset<MetaTutorial> heroSpells_CraftOnPreGameTutorial;
    LazyAsset<MetaTutorial> heroSpells_CraftOnSpellListCraftTutorial;
    LazyAsset<MetaTutorial> heroSpells_CraftOnSpellListSelectTutorial;
    LazyAsset<MetaTutorial> heroSpells_FirstMoonSpellOnPreGameTutorial;
    LazyAsset<MetaTutorial> heroGearFirstItemTutorial_ToHeroProfile;
    LazyAsset<MetaTutorial> heroGearFirstItemTutorial_ToEquipMenu;
    LazyAsset<MetaTutorial> heroGearFirstItemTutorial_SelectItem;
    LazyAsset<MetaTutorial> heroGearFirstItemTutorial_EquipItem;
    LazyAsset<MetaTutorial> heroGearGearLevelTutorial;

    // The post-game screen
    LazyAsset<MetaTutorial> heroSpells_PostGameTutorial;

    // The pre-game screen
    LazyAsset<MetaTutorial> preGameCollectionLockTutorial;
    LazyAsset<MetaTutorial> preGameCollectionLockUnlockableTutorial;
    LazyAsset<MetaTutorial> preGameCollectionLockCantUnlockTutorial;
    LazyAsset<MetaTutorial> treasureEventPreGameTutorial;
    LazyAsset<MetaTutorial> rainbowEventPreGameTutorial;
    LazyAsset<MetaTutorial> festivalBossArenaPreGameTutorial;

    // The guild
    LazyAsset<MetaTutorial> guildTutorial;
    LazyAsset<MetaTutorial> guildMenuStoreTutorial;
    // The game modes' coin stores
    LazyAsset<MetaTutorial> gameModeStoreTutorial;
    LazyAsset<MetaTutorial> guildGameModeStoreTutorial;
    LazyAsset<MetaTutorial> treasureCavesGameModeStoreTutorial;
    /// The tournament screen's coin store.
    LazyAsset<MetaTutorial> pvpMenuStoreTutorial;
    LazyAsset<MetaTutorial> guildBossMenuBossTutorial;
    LazyAsset<MetaTutorial> guildBossMenuCrystalTutorial;
    LazyAsset<MetaTutorial> guildChallenge_NoActiveEventTutorialShown;
    LazyAsset<MetaTutorial> guildChallenge_ActiveEventSpectatorTutorialShown;
    LazyAsset<MetaTutorial> guildChallenge_ActiveEventTutorialShown;
    LazyAsset<MetaTutorial> guildChallenge_BoutMenuTutorialShown;
    LazyAsset<MetaTutorial> guildChallenge_OpponentDefeatedTutorialShown;

    // The store and the rewards
    LazyAsset<MetaTutorial> freeChestTutorial;
    LazyAsset<MetaTutorial> lootRewardNavigationPromptTutorial;
    LazyAsset<MetaTutorial> postGameMenuNavigationPromptTutorial;
    LazyAsset<MetaTutorial> goToQuestMenuTutorial;
    // The top menu's quest button.
    LazyAsset<MetaTutorial> goToTutorialTabTutorial;
    LazyAsset<MetaTutorial> dailyQuestStartTutorial;
    LazyAsset<MetaTutorial> dailyQuestClaimTutorial;
    // The daily-quest tutorials of the quest overview.
    LazyAsset<MetaTutorial> dailyQuestTutorialInfo;
    LazyAsset<MetaTutorial> dailyQuestClaimTutorial2;
    LazyAsset<MetaTutorial> questsSwitchedForBattlePass;

    void Describe(Archive& archive) override;

    /// One tutorial of the catalogue's set for the running content's flow; null without a catalogue, a set or that
    /// tutorial.
    static const MetaTutorial* Find(const Universe* universe, LazyAsset<MetaTutorial> MetaTutorials::* tutorial);
};

}  // namespace grix
