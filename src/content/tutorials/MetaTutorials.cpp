/*
 * Hands the slots of the game's tutorial set to an Archive, and looks up a single slot through the
 * universe. Describe names the slots in groups. Find goes from the universe to the set, and from
 * the set to the slot that the caller picked, and gives null when there is no set to read.
 */
#include "content/tutorials/MetaTutorials.h"

#include "base/Archive.h"
#include "content/catalogue/Universe.h"

namespace grix {

void MetaTutorials::Describe(Archive& archive) {
    // Nothing here loops over the members: one that is missing from these lists isn't passed to
    // the archive by this method, so a new slot needs its own entry.
    GRIX_FIELDS(archive, collectionTutorial, navigateAwayFromCollectionTutorial, goToCollectionTutorial,
                abilityTutorial, abilityTutorial_slu1LessTutorials_bear, abilityTutorial_slu1LessTutorials_generic);
    // Names that differ only in their ending, such as upgradeUnitTutorial and
    // upgradeUnitTutorial2, are separate slots, and neither stands in for the other here.
    GRIX_FIELDS(archive, upgradeUnitTutorial, upgradeUnitTutorialWithoutClosePrompt, upgradeUnitTutorial2,
                rankUpUnitTutorial, tryUnitInBattleTutorial, tryUnitInBattleTutorial2);
    // The slot for going to the collection exists once per flow: goToCollectionTutorial above, one
    // here for idols and one in the next list for abilities.
    GRIX_FIELDS(archive, canCraftIdolGoToCollectionTutorial, canCraftIdolGoToIdolsTutorial,
                canCraftIdolGoOpenMoldTutorial, canCraftIdolCraftIdolTutorial);
    GRIX_FIELDS(archive, canRankUpAbilityGoToCollectionTutorial, canRankUpAbilityOnCollectionTutorial,
                canRankUpAbilityOnUnitProfileTutorial, canRankUpAbilityOnAbilityCardTutorial,
                hasRankedUpAbilityTutorial);
    GRIX_FIELDS(archive, abilityDustSpecialOfferTutorial, migratedUserDustOnCollectionTutorial,
                migratedUserDustGoToAbilityTutorial, migratedUserDustOnAbilityTutorial);

    GRIX_FIELDS(archive, locationMarkerTutorial1, locationMarkerTutorial2, goToFreeChestTutorial, bonusLevelTutorial1,
                pvpTutorial, guildBossTutorial, heroicLevelTutorial, raidTutorial);
    // gmsIntroOnMap is not the same slot as gmsIntroInGms, which comes in a later list.
    GRIX_FIELDS(archive, goToBountiesTutorial, sunburstTutorial, gmsIntroOnMap, goToCrusadeTutorial);
    GRIX_FIELDS(archive, rainbowAppearedOnMapTutorial, rainbowAppearedOnMapOnScreenTutorial,
                atRainbowEventLocationTutorial, treasureAppearedOnMapTutorial, treasureAppearedOnMapOnScreenTutorial,
                atTreasureEventLocationTutorial);

    // The names mix Gms and GMS, and have to match the members letter for letter.
    GRIX_FIELDS(archive, gmsIntroInGms, rainbowAppearedOnGmsTutorial, treasureAppearedOnGmsTutorial,
                bountyLiveEventAppearedOnGmsTutorial, heroChallengeOnGMS, heroChallengeEnterChallenge);
    GRIX_FIELDS(archive, bossArenaMenuTutorial, bossArenaMenuFailedTutorial, bossArenaMenuNoEventTutorial,
                bossArenaMenuMissedTutorial);
    GRIX_FIELDS(archive, festivalBossArenaStartedTutorial, festivalBossArenaBossDefeatedTutorial,
                festivalEventStartedTutorial);
    // Each lock has three slots: a plain one, Unlockable and CantUnlock. The pre-game lock further
    // down follows the same pattern.
    GRIX_FIELDS(archive, bountyCollectionLockTutorial, bountyCollectionLockUnlockableTutorial,
                bountyCollectionLockCantUnlockTutorial, treasureCavesCollectionLockTutorial,
                treasureCavesCollectionLockUnlockableTutorial, treasureCavesCollectionLockCantUnlockTutorial);
    GRIX_FIELDS(archive, bountyMobOverviewMenuTutorial, bountyLiveEventTutorial, treasureCavesCoinTutorial,
                crusadeMenuTutorial);

    GRIX_FIELDS(archive, heroSpells_UpgradeToHeroProfileTutorial, heroSpells_UpgradeOnHeroProfileTutorial,
                heroSpells_UpgradeOnSpellListTutorial, heroSpells_UpgradeDoUpgradeTutorial);
    GRIX_FIELDS(archive, heroSpells_CraftOnPreGameTutorial, heroSpells_CraftOnSpellListCraftTutorial,
                heroSpells_CraftOnSpellListSelectTutorial, heroSpells_FirstMoonSpellOnPreGameTutorial);
    GRIX_FIELDS(archive, heroGearFirstItemTutorial_ToHeroProfile, heroGearFirstItemTutorial_ToEquipMenu,
                heroGearFirstItemTutorial_SelectItem, heroGearFirstItemTutorial_EquipItem, heroGearGearLevelTutorial);
    GRIX_FIELDS(archive, heroSpells_PostGameTutorial, abilityCardTutorial);

    GRIX_FIELDS(archive, preGameCollectionLockTutorial, preGameCollectionLockUnlockableTutorial,
                preGameCollectionLockCantUnlockTutorial, treasureEventPreGameTutorial, rainbowEventPreGameTutorial,
                festivalBossArenaPreGameTutorial);

    GRIX_FIELDS(archive, guildTutorial, guildMenuStoreTutorial, guildBossMenuBossTutorial,
                guildBossMenuCrystalTutorial);
    GRIX_FIELDS(archive, gameModeStoreTutorial, guildGameModeStoreTutorial, treasureCavesGameModeStoreTutorial);
    GRIX_FIELDS(archive, pvpMenuStoreTutorial);
    GRIX_FIELDS(archive, guildChallenge_NoActiveEventTutorialShown, guildChallenge_ActiveEventSpectatorTutorialShown,
                guildChallenge_ActiveEventTutorialShown, guildChallenge_BoutMenuTutorialShown,
                guildChallenge_OpponentDefeatedTutorialShown);

    GRIX_FIELDS(archive, freeChestTutorial, lootRewardNavigationPromptTutorial, postGameMenuNavigationPromptTutorial,
                goToQuestMenuTutorial);
    GRIX_FIELDS(archive, dailyQuestTutorialInfo, dailyQuestClaimTutorial2, questsSwitchedForBattlePass);
    GRIX_FIELDS(archive, goToTutorialTabTutorial, dailyQuestStartTutorial, dailyQuestClaimTutorial);
}

// The slot is chosen by a pointer to member: Find(universe, &MetaTutorials::pvpTutorial) reads
// pvpTutorial from the set. A misspelt slot therefore fails to compile instead of giving null at
// run time.
const MetaTutorial* MetaTutorials::Find(const Universe* universe, LazyAsset<MetaTutorial> MetaTutorials::* tutorial) {
    // A null universe and a set that resolves to null end in the same result, so a caller needs
    // one test for both.
    const MetaTutorials* set = universe != nullptr ? universe->GetMetaTutorials().Get() : nullptr;
    // The set has to be tested before the member pointer is applied, as reading through a null set
    // is undefined. What the slot's own Get gives is returned as it is.
    return set != nullptr ? (set->*tutorial).Get() : nullptr;
}

}  // namespace grix
