#pragma once

#include <string>
#include <vector>

#include "base/Tracked.h"
#include "content/catalogue/LocationLevelOverrider.h"
#include "progress/ftue/FtueStep.h"

namespace grix {

class GameConfig;
class GameServices;
class Settings;
class UserProgression;
class UserProgressionData;
enum class LiveEventType;
struct Encounter;
struct EncounterEndData;
struct FtueProgressionData;
struct ItemConfig;
struct Level;
struct Location;
struct LocationConfig;
struct SimpleLock;
struct Universe;

/// The first-time experience: which tutorial steps the player has completed, and for every tutorial, hint, one-off
/// popup and feature introduction whether it is due now. A step completes once, is saved with the player record and
/// is reported to the server, so that a tutorial runs once per player, on every device.
class FtueProgression : public Tracked {
public:
    FtueProgression(UserProgression& userProgression, GameServices& gameServices, const Universe& universe,
                    const GameConfig& gameConfig, const Settings& settings);

    /// Follows the completed encounters. Called once, after construction.
    void Init();
    void OnEncounterCompleted(const Encounter& encounter, const EncounterEndData& encounterEndData, bool raid);
    /// On every change of focus, gained or lost.
    void OnAppFocus();

    // Steps

    /// A new step is saved when `save` is set and reported to the server; a completed one changes nothing.
    void SetStepCompleted(FtueStep step, bool save);
    /// A name of FtueStep counts as that step; any other name is kept as text.
    void SetStepCompleted(const std::string& step, bool save);
    bool IsStepCompleted(FtueStep ftueStep) const;
    FtueProgressionData& GetFtueProgress();
    void SetNavigateBackToMap(bool newBackToMap) { backToMap = newBackToMap; }
    bool BackToMap() const { return backToMap; }

    // Feature locks

    bool GameSpeedSettingUnlocked() const;
    bool AutoPlaySettingUnlocked() const;
    bool HasUnlocked2x2() const;
    bool HasUnlockedDeleteUnit() const;
    bool HasUnlockedGuilds() const;
    bool HasUnlockedStore() const;
    bool HasUnlockedWalls() const;
    bool HasUnlockedMoves() const;
    bool HasUnlockedReinforce() const;
    bool HasUnlockedColorBomb() const;
    bool HasUnlockedTL() const;
    bool CanGuildDonate() const;

    // Setters: each completes its step, saving.

    void SetPvpTutorialShown();
    void SetGuildBossTutorialShown();
    void SetFirstBonusLevelTutorialShown();
    void SetBountiesTutorialShown();
    void SetGuildTutorialShown();
    void SetGMSIntroShown();
    void SetHasShownHeroicTutorial();
    void SetHasShownRaidTutorial();
    void SetFreeChestWorldTutorialShown();
    void SetFreeChestStoreTutorialShown();
    void SetCollectionTutorialCompleted();
    void SetDailyQuestTutorialStarted();
    void SetFinishEarlyDailyQuestsCompleted();
    void SetAtRainbowEventLocationShown();
    void SetRainbowEventPreGameTutorialShown();
    void SetRainbowAppearedTutorialShown();
    void SetAtTreasureEventLocationShown();
    void SetTreasureEventPreGameShown();
    void SetTreasureAppearedTutorialShown();
    void SetBountyLiveEventAppearedTutorialShown();
    void SetBountyMobOverviewMenuTutorialShown();
    void SetBountyMobMenuTutorialShown();
    void SetBossArenaReachedTutorialShown();
    void SetPregameCreatureRestrictionTutorialShown();
    void SetGuildBossPregameTutorialShown();
    void SetCrusadeFromMapTutorialShown();
    void SetCrusadeMenuTutorialShown();
    void SetCanCraftIdolTutorialShown();
    void SetCanRankUpAbilityTutorialShown();
    void SetAbilityDustForMigratedUsersShown();
    void SetPvpMenuStoreTutorialShown();
    void SetPvpGameModeStoreTutorialShown();
    void SetGuildMenuStoreTutorialShown();
    void SetGuildGameModeStoreTutorialShown();
    void SetTreasureCavesMenuStoreTutorialShown();
    void SetTreasureCavesGameModeStoreTutorialShown();
    void SetHeroChallengeOnGmsTutorialShown();
    void SetHeroChallengeEnterTutorialShown();
    void SetPreGameCollectionLockTutorialShown();
    void SetPreGameCollectionLockUnlockedTutorialShown();
    void CompleteSwitchToStrongerUnit();
    void SetGuildChallengeNoActiveEventTutorialShown();
    void SetGuildChallengeActiveEventSpectatorTutorialShown();
    void SetGuildChallengeActiveEventTutorialShown();
    void SetGuildChallengeBoutMenuTutorialShown();
    void SetGuildChallengeOpponentDefeatedTutorialShown();
    void SetHeroSpellPostGameTutorialShown();
    void SetHeroSpellUpgradeTutorialShown();
    void SetHeroSpellCraftAndEquipTutorialShown();
    void SetHeroSpellChargesUsedIngameTutorialShown();
    void SetHeroSpellMoonSpellUnlockedTutorialShown();
    void SetHeroGearFirstItemTutorialShown();
    void SetHeroGearGearLevelTutorialShown();
    /// In the record only: neither saved nor reported.
    void SetDiskLevelUpPopUpShown();
    /// Not saved here.
    void CompleteRealMoneyPurchase();
    /// Counts a showing of the move-counter hint; the last one completes its step.
    void ShowMoveCounterTutorial();

    // Shown once

    bool ShowGuildsTutorial() const;
    bool ShowCrusadeMenuTutorial() const;
    bool ShowBossArenaMenuTutorial() const;
    bool ShowBossArenaMenuFailedTutorial() const;
    bool ShowBossArenaMenuMissedTutorial() const;
    bool ShowBossArenaMenuNoEventTutorial() const;
    bool ShowPreGameCreatureRestrictionTutorial() const;
    bool ShowGuildBossPreGameMenuTutorial() const;
    bool ShowPvpGameModeStoreTutorial() const;
    bool ShowGuildGameModeStoreTutorial() const;
    bool ShowTreasureCavesGameModeStoreTutorial() const;
    bool ShowHeroChallengeEnterTutorial() const;
    bool ShowPreGameCollectionLockTutorial() const;
    bool ShowPreGameCollectionLockUnlockedTutorial() const;
    bool ShowGuildChallengeNoActiveEventTutorial() const;
    bool ShowGuildChallengeActiveEventTutorial() const;
    bool ShowGuildChallengeBoutMenuTutorial() const;
    bool ShowGuildChallengeOpponentDefeatedTutorial() const;
    bool CanShowHeroSpellChargesUsedIngameTutorial() const;
    bool ShowDiamondGiveAway() const;
    bool ShowGuildChallengeActiveEventSpectatorTutorial() const { return false; }

    // In battle, with the location of the running encounter

    bool CanShowEnemyLowHpTutorial() const;
    bool CanShowDynamicMoveCounterTutorial() const;
    bool CanShowDynamicHeroSpellTutorial1() const;
    bool CanShowDynamicHeroSpellTutorial2() const;
    bool CanShowDynamicRainbowEventTutorial(const LocationConfig* location) const;
    bool CanShowDynamicTreasureEventTutorial(const LocationConfig* location) const;
    bool CanShowDynamicBossArenaEventTutorial(const LocationConfig* location) const;
    bool CanShowDynamicCrusadeFirstBattleTutorial(const LocationConfig* location) const;
    bool CanShowDynamicCrusadeTombstonesTutorial(const LocationConfig* location) const;
    bool CanShowDynamicCrusadeSacrificeTutorial(const LocationConfig* location) const;
    bool CanShowDynamicCrusadeCreatureBoxTutorial(const LocationConfig* location) const;
    bool CanShowDynamicCrusadeRaraTutorial(const LocationConfig* location) const;
    bool CanShowDynamicCrusadePlayerReviveTutorial(const LocationConfig* location) const;
    bool CanShowGuildChallengeIngameTutorial(const LocationConfig* location, FtueStep ftueStep) const;
    bool IsLevelALocationTutorialLevel(const Level* level) const;

    // Reached on the map. Each completes its step instead once the location has been started.

    bool ShowMapLocationReachedTutorial(const LocationConfig* location, FtueStep step);
    bool ShowPvpTutorial();
    bool ShowGuildBossTutorial();
    bool ShowTreasureCavesTutorial();
    bool ShowBountiesTutorial();
    bool ShowBossArenaReachedTutorial();

    // Live events. An out value is none unless the answer is true.

    bool ShowRainbowAppearedTutorial(const LocationConfig*& eventLocation) const;
    bool ShowAtRainbowEventLocationTutorial(const LocationConfig*& eventLocation) const;
    bool ShowRainbowEventPreGameTutorial() const;
    bool ShowTreasureAppearedTutorial(const LocationConfig*& eventLocation) const;
    bool ShowAtTreasureEventLocationTutorial(const LocationConfig*& eventLocation) const;
    bool ShowTreasureEventPreGameTutorial() const;
    bool ShouldShowBountyLiveEventTutorial(bool ignoreLinkedEvent) const;
    bool ShowBountyLiveEventAppearedTutorial(bool ignoreLinkedEvent) const;
    bool ShowBountyMobOverviewMenuTutorial() const;
    bool ShowBountyMobMenuTutorial() const;
    bool ShowHeroChallengeOnGmsTutorial() const;
    const LocationConfig* GetRainbowAppearedLocation() const;
    const LocationConfig* GetTreasureHuntAppearedLocation() const;
    const LocationConfig* GetEventTypeAppearedLocation(LiveEventType eventType) const;

    // Mode stores and menus

    bool ShowPvpMenuStoreTutorial() const;
    bool ShowGuildMenuStoreTutorial() const;
    bool ShowTreasureCavesMenuStoreTutorial(const ItemConfig* currency) const;
    bool ShowCrusadeFromMapTutorial() const;
    bool ShowGMSIntro(bool userEnteredGMS) const;
    bool ShowGuildBossMenuBossTutorial() const;
    bool ShowGuildBossMenuCrystalTutorial() const;

    // Collection, third unit and free chest

    bool IsWaitingForLoot() const;
    bool InCollectionTutorial();
    bool CollectionTutorialCompleted();
    bool HasSlottedThirdUnit() const;
    bool BackToMapAfterCollectionTutorial();
    bool ThirdUnitCanBeUnlocked() const;
    bool WaitingToUnlockThirdUnit() const;
    bool SlotThirdUnit() const;
    bool HasCompletedFreeChestWorldTutorial() const;
    bool InFreeChestWorldTutorial() const;
    bool HasCompletedFreeChestStoreTutorial() const;
    bool InFreeChestStoreTutorial() const;

    // Campaign guidance

    bool FollowDragon() const;
    /// -1 for no hint, else the stage of the hint: 1 or 2.
    int ShowNextLocationMarkerTutorial() const;
    /// The first progress tutorial that is due, or -1.
    bool ShowTutorialLocation(int& tutorialLocationIndex) const;
    /// The world whose end message is due, or -1; marks it as shown.
    int ShowCompletedWorldMessage(const std::vector<FtueStep>& steps);
    /// The world whose cut scene is due, or -1; marks it, and those of worlds already entered, as seen.
    int ShowWorldCutScene(const std::vector<FtueStep>& steps, bool cheatEnable);
    bool HasCompletedOneHeroicLevel() const;
    bool ShowPlayHeroicTutorial();
    bool HasRaidedOneLevel() const;
    bool ShowRaidTutorial(const LocationConfig*& location);
    bool ShowBackupSunBurstTutorial() const;
    bool SwitchUnitAt(const Encounter& encounter) const;
    bool ShowSwitchToBetterUnitTutorial() const;
    bool LevelUpTutorial() const;
    bool IsLocationUnlockedByHeroLevel(const LocationConfig* location) const;
    bool HasUpgradedFtueUnits() const;

    // Abilities, idols, hero spells and hero gear

    bool HasRankedUpAbility() const;
    bool ShowCanRankUpAbilityTutorial() const;
    bool ShowDustOffer() const;
    bool ShowAbilityDustForMigratedUsersTutorial() const;
    bool ShowCanCraftIdolTutorial(const ItemConfig*& craftableIdol) const;
    bool ShowHeroSpellPostGameTutorial() const;
    bool ShowHeroSpellUpgradeTutorial() const;
    bool ShowHeroSpellUpgradeTutorialInWorld() const;
    bool ShowHeroSpellFreeUpgradeOffer() const;
    bool ShowHeroSpellFreeCraftOffer() const;
    bool ShowHeroSpellCraftAndEquipTutorial() const;
    bool ShowHeroSpellMoonSpellUnlockedTutorial() const;
    bool ShowHeroGearFirstItemTutorial(const ItemConfig*& newItem) const;
    bool ShowHeroGearGearLevelTutorial() const;

    // Daily quests and the tutorial menu

    bool DailyQuestTutorialStart() const { return false; }
    bool DailyQuestTutorialCompleted() const;
    bool DailyQuestTutorialClaimTime() const;
    bool DoneWithEarlyDailyQuests() const;
    bool ReadyToDismissEarlyDailyQuests() const;
    bool TutorialMenuIntroTutorial() const;
    bool TutorialMenuTutorialButton() const;

    // Prompts and platform sign-in

    bool ShowEditProfilePrompt();
    bool ShowGoldGiveAway();
    bool ShowReviewRequest();
    bool CanAutoConnectToGoogleOrGameCenter() const;
    bool ShowGoogleConnectHint() const;
    bool ShowGameCenterConnectHint() const;

    /// What the level overrides still have to teach: each feature that is unlocked and whose override level has not
    /// been completed.
    LocationLevelOverrider::PendingLessons GetPendingLessons() const;

    // For developers

    /// One step forward through the tutorials; false unless tutorial cheats are on.
    bool CheatFtue(bool cheat);
    void CheatCompleteAbilityRankUpTutorial();
    void CheatCompleteIdolCraftingTutorial();

    UserProgression& userProgression;
    GameServices& gameServices;
    const Universe& universe;
    const GameConfig& gameConfig;
    FtueProgressionData& ftueProgressionData;
    const Settings& settings;
    UserProgressionData& userProgressionData;

private:
    bool IsSuppressed() const;
    bool IsOpen(const SimpleLock& lock) const;
    /// Whether the location of the catalogue has had its first encounter completed.
    bool IsCompletedOnce(const Location* location) const;
    bool IsCompletedOnce(const LocationConfig* location) const;
    bool IsLiveEventActiveAndStartedOn(const LocationConfig* location) const;
    bool IsHeroSpellsFeatureUnlocked() const;
    bool IsGuildBossSeasonWithoutClaims() const;

    bool backToMap = false;
};

namespace LockProgression {

/// Opens a mode's collection lock: completes its step, saving.
void UnlockCollectionLock(UserProgression& userProgression, FtueStep collectionLockId);

}  // namespace LockProgression
}  // namespace grix
