/*
 * Decides which tutorials and one-time hints are due and records the finished ones. The decisions
 * combine stored FtueSteps with live progress such as completed locations, unlocks, items and live
 * events. Finished steps normally pass through SetStepCompleted, which stores, saves and reports
 * them. Several Show methods also write: they complete a step when progress makes its tutorial
 * needless, or use the step up while answering, so asking them can change the state. Init connects
 * battle results to the steps, and CheatFtue walks through the same checks to clear tutorials for
 * developers.
 */
#include "features/ftue/logic/FtueProgression.h"

#include <algorithm>

#include "base/Bind.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/LocationLevelOverrider.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/time/TimeManager.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/rating/logic/RatePopupTriggers.h"
#include "features/store/logic/ProductProgression.h"
#include "platform/signin/GameCenterService.h"
#include "platform/signin/GooglePlayService.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/account/TermsOfServiceProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"

namespace grix {

namespace {

// Stands in when no tweak values are available.
constexpr int kDefaultNumTimesToShowMoveCountTutorial = 3;
// An exclusive limit: LevelUpTutorial is true at hero level 2 and false at 3.
constexpr int kLevelUpTutorialBelowHeroLevel = 3;
// An inclusive limit, unlike the one above: the tutorial menu steps are still offered at hero
// level 2.
constexpr int kTutorialMenuMaxHeroLevel = 2;
// Both bounds are inclusive: with 1, 2 or 3 levels played since the app start the intro may come,
// with 0 or 4 it may not.
constexpr int kMinLevelsPlayedForGmsIntro = 1;
constexpr int kMaxLevelsPlayedForGmsIntro = 3;

}  // namespace

// Touches none of the sibling progressions. The subscription to battles is left to Init, which
// needs `encounterProgression` to exist.
FtueProgression::FtueProgression(UserProgression& userProgression, GameServices& gameServices, const Universe& universe,
                                 const GameConfig& gameConfig, const Settings& settings)
    : userProgression(userProgression),
      gameServices(gameServices),
      universe(universe),
      gameConfig(gameConfig),
      ftueProgressionData(userProgression.userProgressionData.ftue),
      settings(settings),
      userProgressionData(userProgression.userProgressionData) {}

void FtueProgression::Init() {
    // `encounterProgression` is used without a check, so it must be set before Init is called.
    userProgression.encounterProgression->onEncounterCompleted.Subscribe(
        this, [this](const std::shared_ptr<Encounter>& encounter, const EncounterEndData& encounterEndData, bool raid) {
            // A missing encounter is dropped here, which lets the handler take a reference.
            if (encounter != nullptr) {
                OnEncounterCompleted(*encounter, encounterEndData, raid);
            }
        });
}

// Neither the end data nor the raid flag is looked at, so the result of the battle makes no
// difference to the steps set here.
void FtueProgression::OnEncounterCompleted(const Encounter& encounter, const EncounterEndData& /*encounterEndData*/,
                                           bool /*raid*/) {
    // A level override can carry up to three lessons. Completing the encounter marks each lesson
    // it carries as learned, and GetPendingLessons reads the same three steps to tell which
    // lessons are still owed. The tests are independent, so one level can finish several lessons.
    if (const LocationLevelOverrider* overrider = LocationLevelOverrider::Current()) {
        if (const LocationLevelOverride* levelOverride = overrider->GetLevelOverride(encounter.location)) {
            if (levelOverride->ifLargeUnitTutorialNotCompleted) {
                SetStepCompleted(FtueStep::OverrideLargeUnitLevelCompleted, false);
            }
            if (levelOverride->ifSunBurstTutorialNotCompleted) {
                SetStepCompleted(FtueStep::OverrideSunburstLevelCompleted, false);
            }
            if (levelOverride->ifWallTutorialNotCompleted) {
                SetStepCompleted(FtueStep::OverrideWallLevelCompleted, false);
            }
        }
    }
    // The null test matters: without it an encounter that has no location would equal an unset
    // guild challenge location and complete the step.
    if (encounter.location != nullptr && encounter.location == gameConfig.standardLocations.guildChallenge &&
        !IsStepCompleted(FtueStep::GuildChallenge_FirstMatchPlayed)) {
        SetStepCompleted(FtueStep::GuildChallenge_FirstMatchPlayed, false);
    }
}

void FtueProgression::OnAppFocus() {
    ftueProgressionData.OnAppFocus();
}

// Steps

void FtueProgression::SetStepCompleted(FtueStep step, bool save) {
    // When the data does not take the step, nothing is saved and no event goes out. Callers can
    // therefore complete a step without testing it first.
    if (!ftueProgressionData.SetStepCompleted(step)) {
        return;
    }
    // `save` is handed on to SaveNow; it does not decide whether SaveNow is called.
    userProgressionData.SaveNow(save);
    userProgression.gameEventService.CompleteFtueStep(std::string(EnumName(step)));
}

void FtueProgression::SetStepCompleted(const std::string& step, bool save) {
    // A text that names an enum member takes the enum path, so such a step is kept in one form
    // only. "PvPTutorialShown" becomes FtueStep::PvPTutorialShown, while a name outside the enum
    // is stored as text.
    if (const std::optional<FtueStep> member = ParseEnum<FtueStep>(step)) {
        SetStepCompleted(*member, save);
        return;
    }
    if (!ftueProgressionData.SetCompletedStepString(step)) {
        return;
    }
    userProgressionData.SaveNow(save);
    userProgression.gameEventService.CompleteFtueStep(step);
}

bool FtueProgression::IsStepCompleted(FtueStep ftueStep) const {
    // None never counts as completed, whatever the data holds.
    return ftueStep != FtueStep::None && ftueProgressionData.IsStepCompleted(ftueStep);
}

FtueProgressionData& FtueProgression::GetFtueProgress() {
    return userProgressionData.ftue;
}

// Helpers

bool FtueProgression::IsSuppressed() const {
    // Holds back only the tutorials whose predicates ask for it. Many below look at their step and
    // progress alone and still show while this is true.
    return settings.IsSuppressingTutorials();
}

bool FtueProgression::IsOpen(const SimpleLock& lock) const {
    return LockProgression::HasUnlockedSimpleLock(userProgressionData, gameConfig, lock);
}

bool FtueProgression::IsCompletedOnce(const Location* location) const {
    // Finds the config that belongs to the catalogue location by its id and asks the overload
    // below. Null gives false, so a location that content leaves out never counts as completed.
    return location != nullptr && IsCompletedOnce(gameConfig.GetLocation(location->id, false));
}

bool FtueProgression::IsCompletedOnce(const LocationConfig* location) const {
    return location != nullptr && userProgressionData.locations.HasCompletedEncounterOnce(location, 0);
}

bool FtueProgression::IsLiveEventActiveAndStartedOn(const LocationConfig* location) const {
    // A location may have no live event at the moment, and one that is found must also have
    // started.
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetActiveLiveEventOnLocation(location);
    return liveEvent != nullptr && liveEvent->IsActiveAndStarted();
}

bool FtueProgression::IsHeroSpellsFeatureUnlocked() const {
    // The call demands an output for a fresh unlock. Only the returned state matters here, so the
    // flag is dropped.
    bool wasUnlockedJustNow = false;
    return userProgression.heroSpellsProgression->IsHeroSpellsFeatureUnlocked(wasUnlockedJustNow);
}

// Common condition of both guild boss menu tutorials. The guild and boss data must be there before
// the season time is read, the season must have more than zero time left, and neither the old nor
// the current boss reward may be waiting to be claimed.
bool FtueProgression::IsGuildBossSeasonWithoutClaims() const {
    const GuildProgressionData& guild = userProgressionData.guild;
    return guild.IsGuildBossUnlocked(gameConfig) && guild.HasGuildStateAndGuildBossData() &&
           guild.GetTimeUntilSeasonEnds(TimeManager::ServerTimeUtc()) > TimeSpan() && !guild.CanClaimOldBossReward() &&
           !guild.CanClaimBossReward();
}

// Feature locks

bool FtueProgression::GameSpeedSettingUnlocked() const {
    const Unlocks* unlocks = universe.GetUnlocks();
    // `quickUnlockSpeedButton` selects which of the two locks has to be open.
    return unlocks != nullptr && IsOpen(gameConfig.quickUnlockSpeedButton ? unlocks->unlockGameSpeedSettingQuick
                                                                          : unlocks->unlockGameSpeedSetting);
}

bool FtueProgression::AutoPlaySettingUnlocked() const {
    // There are two ways to get auto-play: the config enables it and the regular game speed lock
    // is open, or the feature toggle is on. The toggle is asked last and works without the other
    // two.
    if (gameConfig.autoPlayEnabled) {
        const Unlocks* unlocks = universe.GetUnlocks();
        if (unlocks != nullptr && IsOpen(unlocks->unlockGameSpeedSetting)) {
            return true;
        }
    }
    return settings.GetFeatureToggle(FeatureToggle::AutoPlay);
}

// Writes one predicate for each feature. While the universe has no unlocks they answer false, so
// missing content leaves a feature closed.
#define GRIX_FTUE_LOCK(Predicate, lock)                     \
    bool FtueProgression::Predicate() const {               \
        const Unlocks* unlocks = universe.GetUnlocks();     \
        return unlocks != nullptr && IsOpen(unlocks->lock); \
    }

GRIX_FTUE_LOCK(HasUnlocked2x2, unlock2x2)
GRIX_FTUE_LOCK(HasUnlockedDeleteUnit, unlockDelete)
GRIX_FTUE_LOCK(HasUnlockedGuilds, unlockGuilds)
GRIX_FTUE_LOCK(HasUnlockedStore, unlockStore)
GRIX_FTUE_LOCK(HasUnlockedWalls, unlockWalls)
GRIX_FTUE_LOCK(HasUnlockedMoves, unlockMoves)
GRIX_FTUE_LOCK(HasUnlockedReinforce, unlockReinforce)
GRIX_FTUE_LOCK(HasUnlockedColorBomb, unlockColorBomb)
GRIX_FTUE_LOCK(HasUnlockedTL, unlockTL)
GRIX_FTUE_LOCK(CanGuildDonate, unlockGuildDonate)

#undef GRIX_FTUE_LOCK

// Setters

#define GRIX_FTUE_SETTER(Setter, step)          \
    void FtueProgression::Setter() {            \
        SetStepCompleted(FtueStep::step, true); \
    }

GRIX_FTUE_SETTER(SetPvpTutorialShown, PvPTutorialShown)
GRIX_FTUE_SETTER(SetGuildBossTutorialShown, GuildBossTutorialShown)
GRIX_FTUE_SETTER(SetFirstBonusLevelTutorialShown, TreasureCavesReached)
GRIX_FTUE_SETTER(SetBountiesTutorialShown, BountiesTutorialShown)
GRIX_FTUE_SETTER(SetGuildTutorialShown, GuildTutorialShown)
GRIX_FTUE_SETTER(SetGMSIntroShown, GmsIntroShown)
GRIX_FTUE_SETTER(SetHasShownHeroicTutorial, HeroicLevelPlayed)
GRIX_FTUE_SETTER(SetHasShownRaidTutorial, RaidTutorialShown)
GRIX_FTUE_SETTER(SetFreeChestWorldTutorialShown, FreeChestTutorial)
GRIX_FTUE_SETTER(SetFreeChestStoreTutorialShown, FreeChestTutorialStore)
GRIX_FTUE_SETTER(SetAtRainbowEventLocationShown, AtRainbowEventLocationTutorial_part1)
GRIX_FTUE_SETTER(SetRainbowEventPreGameTutorialShown, AtRainbowEventLocationTutorial_part2)
GRIX_FTUE_SETTER(SetRainbowAppearedTutorialShown, RainbowAppearedTutorialShown)
GRIX_FTUE_SETTER(SetAtTreasureEventLocationShown, AtTreasureEventLocationTutorial_part1)
GRIX_FTUE_SETTER(SetTreasureEventPreGameShown, AtTreasureEventLocationTutorial_part2)
GRIX_FTUE_SETTER(SetTreasureAppearedTutorialShown, TreasureAppearedTutorialShown)
GRIX_FTUE_SETTER(SetBountyLiveEventAppearedTutorialShown, BountyLiveEventAppearedTutorialShownLwp)
GRIX_FTUE_SETTER(SetBountyMobOverviewMenuTutorialShown, BountyMobOverviewMenuTutorialShown)
GRIX_FTUE_SETTER(SetBountyMobMenuTutorialShown, BountyLiveEventInMenuTutorialShownLwp)
GRIX_FTUE_SETTER(SetBossArenaReachedTutorialShown, BossArenaReachedTutorialShown)
GRIX_FTUE_SETTER(SetPregameCreatureRestrictionTutorialShown, PreGameCreatureRestrictionTutorialShown)
GRIX_FTUE_SETTER(SetGuildBossPregameTutorialShown, GuildBossPregameTutorialShown)
GRIX_FTUE_SETTER(SetCrusadeFromMapTutorialShown, CrusadeTutorialFromMapShown)
GRIX_FTUE_SETTER(SetCrusadeMenuTutorialShown, CrusadeMenuTutorialShown)
GRIX_FTUE_SETTER(SetCanCraftIdolTutorialShown, CanCraftIdolTutorialShowm)
GRIX_FTUE_SETTER(SetCanRankUpAbilityTutorialShown, CanRankUpAbilityShown)
GRIX_FTUE_SETTER(SetAbilityDustForMigratedUsersShown, AbilityDustForMigratedUsersShown)
GRIX_FTUE_SETTER(SetPvpMenuStoreTutorialShown, PvpMenuStoreTutorialShown)
GRIX_FTUE_SETTER(SetPvpGameModeStoreTutorialShown, GameModeStoreTutorialShown)
GRIX_FTUE_SETTER(SetGuildMenuStoreTutorialShown, GuildMenuStoreTutorialShown)
GRIX_FTUE_SETTER(SetGuildGameModeStoreTutorialShown, GuildGameModeStoreTutorialShown)
GRIX_FTUE_SETTER(SetTreasureCavesMenuStoreTutorialShown, TreasureCavesMenuStoreTutorialShown)
GRIX_FTUE_SETTER(SetTreasureCavesGameModeStoreTutorialShown, TreasureCavesGameModeStoreTutorialShown)
GRIX_FTUE_SETTER(SetHeroChallengeOnGmsTutorialShown, HeroChallengeOnGmsTutorialShown)
GRIX_FTUE_SETTER(SetHeroChallengeEnterTutorialShown, HeroChallengeEnterTutorialShown)
GRIX_FTUE_SETTER(SetPreGameCollectionLockTutorialShown, PreGameCollectionLockShown)
GRIX_FTUE_SETTER(SetPreGameCollectionLockUnlockedTutorialShown, PreGameCollectionLockUnlockedShown)
GRIX_FTUE_SETTER(CompleteSwitchToStrongerUnit, SwitchToBetterUnitShown)
GRIX_FTUE_SETTER(SetGuildChallengeNoActiveEventTutorialShown, GuildChallenge_NoActiveEventTutorialShown)
GRIX_FTUE_SETTER(SetGuildChallengeActiveEventSpectatorTutorialShown, GuildChallenge_ActiveEventSpectatorTutorialShown)
GRIX_FTUE_SETTER(SetGuildChallengeActiveEventTutorialShown, GuildChallenge_ActiveEventTutorialShown)
GRIX_FTUE_SETTER(SetGuildChallengeBoutMenuTutorialShown, GuildChallenge_BoutMenuTutorialShown)
GRIX_FTUE_SETTER(SetGuildChallengeOpponentDefeatedTutorialShown, GuildChallenge_OpponentDefeatedTutorialShown)
GRIX_FTUE_SETTER(SetHeroSpellPostGameTutorialShown, HeroSpells_PostGameTutorialShown)
GRIX_FTUE_SETTER(SetHeroSpellUpgradeTutorialShown, HeroSpells_UpgradeTutorialShown)
GRIX_FTUE_SETTER(SetHeroSpellCraftAndEquipTutorialShown, HeroSpells_CraftAndEquipTutorialShown)
GRIX_FTUE_SETTER(SetHeroSpellChargesUsedIngameTutorialShown, HeroSpells_ChargesUsedIngameTutorialShown)
GRIX_FTUE_SETTER(SetHeroSpellMoonSpellUnlockedTutorialShown, HeroSpells_MoonSpellUnlockedTutorialShown)
GRIX_FTUE_SETTER(SetHeroGearFirstItemTutorialShown, HeroGear_FirstItemTutorialShown)
GRIX_FTUE_SETTER(SetHeroGearGearLevelTutorialShown, HeroGear_GearLevelTutorialShown)

#undef GRIX_FTUE_SETTER

void FtueProgression::SetCollectionTutorialCompleted() {
    // CollectionTutorialCompleted and InCollectionTutorial call this while answering a question.
    // The test keeps the extra SaveNow from running each time they are asked.
    if (!IsStepCompleted(FtueStep::CollectionTutorial)) {
        SetStepCompleted(FtueStep::CollectionTutorial, true);
        userProgressionData.SaveNow(true);
    }
}

void FtueProgression::SetDailyQuestTutorialStarted() {
    // SaveNow below runs whether or not the step was new, so this test is what spares later calls
    // a save.
    if (!IsStepCompleted(FtueStep::DailyQuestTutorialStarted)) {
        SetStepCompleted(FtueStep::DailyQuestTutorialStarted, true);
        userProgressionData.SaveNow(true);
    }
}

void FtueProgression::SetFinishEarlyDailyQuestsCompleted() {
    // DoneWithEarlyDailyQuests reads the same constant back from the data.
    SetStepCompleted(FtueProgressionData::ftueDoneWithDailyQuests, true);
}

void FtueProgression::SetDiskLevelUpPopUpShown() {
    // Writes straight to the data, so this call neither saves nor sends an event. The step ends
    // ShowHeroSpellUpgradeTutorialInWorld.
    ftueProgressionData.SetStepCompleted(FtueStep::DiskWorldPopupStep);
}

void FtueProgression::CompleteRealMoneyPurchase() {
    // Besides recording the purchase, this step lets CanAutoConnectToGoogleOrGameCenter answer
    // true before its location is completed.
    SetStepCompleted(FtueStep::Purchase, false);
}

void FtueProgression::ShowMoveCounterTutorial() {
    int numTimesToShow = kDefaultNumTimesToShowMoveCountTutorial;
    // Both the globals and their tweak values may be missing; the default then stays in force.
    if (const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
        globals != nullptr && globals->tweakValues != nullptr) {
        numTimesToShow = globals->tweakValues->numTimesToShowMoveCountTutorial;
    }
    // With a limit of 3, the first two calls raise the counter from 0 to 1 and from 1 to 2. The
    // third finds that 2 is not below 2 and completes the step, leaving the counter at 2. A limit
    // of 1 or less completes the step on the first call.
    if (ftueProgressionData.numTimesMoveCounterTutorialShown < numTimesToShow - 1) {
        ftueProgressionData.numTimesMoveCounterTutorialShown += 1;
    } else {
        SetStepCompleted(FtueStep::MoveCounterTutorialShown, true);
    }
    // Needed for the calls that only raise the counter, since those never reach the save in
    // SetStepCompleted.
    userProgressionData.SaveSoon();
}

// Shown once

#define GRIX_FTUE_ONCE(Predicate, step)          \
    bool FtueProgression::Predicate() const {    \
        return !IsStepCompleted(FtueStep::step); \
    }

// The predicates in this list answer from their step alone. Suppression, unlocks and running
// events are not considered, so a caller that depends on those has to ask for them separately.
GRIX_FTUE_ONCE(ShowGuildsTutorial, GuildTutorialShown)
GRIX_FTUE_ONCE(ShowCrusadeMenuTutorial, CrusadeMenuTutorialShown)
GRIX_FTUE_ONCE(ShowBossArenaMenuTutorial, BossArenaMenuTutorialShown)
GRIX_FTUE_ONCE(ShowBossArenaMenuFailedTutorial, BossArenaMenuFailedTutorialShown)
GRIX_FTUE_ONCE(ShowBossArenaMenuMissedTutorial, BossArenaMenuMissedTutorialShown)
GRIX_FTUE_ONCE(ShowBossArenaMenuNoEventTutorial, BossArenaMenuNoEventTutorialShown)
GRIX_FTUE_ONCE(ShowPreGameCreatureRestrictionTutorial, PreGameCreatureRestrictionTutorialShown)
GRIX_FTUE_ONCE(ShowGuildBossPreGameMenuTutorial, GuildBossPregameTutorialShown)
GRIX_FTUE_ONCE(ShowPvpGameModeStoreTutorial, GameModeStoreTutorialShown)
GRIX_FTUE_ONCE(ShowGuildGameModeStoreTutorial, GuildGameModeStoreTutorialShown)
GRIX_FTUE_ONCE(ShowTreasureCavesGameModeStoreTutorial, TreasureCavesGameModeStoreTutorialShown)
GRIX_FTUE_ONCE(ShowHeroChallengeEnterTutorial, HeroChallengeEnterTutorialShown)
GRIX_FTUE_ONCE(ShowPreGameCollectionLockTutorial, PreGameCollectionLockShown)
GRIX_FTUE_ONCE(ShowPreGameCollectionLockUnlockedTutorial, PreGameCollectionLockUnlockedShown)
GRIX_FTUE_ONCE(ShowGuildChallengeNoActiveEventTutorial, GuildChallenge_NoActiveEventTutorialShown)
GRIX_FTUE_ONCE(ShowGuildChallengeActiveEventTutorial, GuildChallenge_ActiveEventTutorialShown)
GRIX_FTUE_ONCE(ShowGuildChallengeBoutMenuTutorial, GuildChallenge_BoutMenuTutorialShown)
GRIX_FTUE_ONCE(ShowGuildChallengeOpponentDefeatedTutorial, GuildChallenge_OpponentDefeatedTutorialShown)
GRIX_FTUE_ONCE(CanShowHeroSpellChargesUsedIngameTutorial, HeroSpells_ChargesUsedIngameTutorialShown)
GRIX_FTUE_ONCE(ShowDiamondGiveAway, DiamondGiveAwayShown)

#undef GRIX_FTUE_ONCE

// In battle

namespace {

bool IsOfType(const LocationConfig* location, LocationType type) {
    // Null is of no type. The in-battle predicates ask this first, so a missing location ends them
    // before it reaches the live event lookup.
    return location != nullptr && location->type == type;
}

}  // namespace

bool FtueProgression::CanShowEnemyLowHpTutorial() const {
    const Unlocks* unlocks = universe.GetUnlocks();
    // Missing unlocks keep this tutorial hidden, because the location that opens it is then
    // unknown.
    return !IsSuppressed() && unlocks != nullptr && IsCompletedOnce(unlocks->unlockEnemyLowHpTutorialLocation) &&
           !IsStepCompleted(FtueStep::EnemyLowHpTutorialShown);
}

bool FtueProgression::CanShowDynamicMoveCounterTutorial() const {
    if (IsSuppressed() || IsStepCompleted(FtueStep::MoveCounterTutorialShown)) {
        return false;
    }
    const Unlocks* unlocks = universe.GetUnlocks();
    // Here a missing gate means no gate: without unlocks, or without a location in them, the
    // tutorial may show from the start. With a location set it waits until that location has been
    // completed once.
    return unlocks == nullptr || unlocks->unlockDynamicMoveCounterTutorial == nullptr ||
           IsCompletedOnce(unlocks->unlockDynamicMoveCounterTutorial);
}

bool FtueProgression::CanShowDynamicHeroSpellTutorial1() const {
    return !IsSuppressed() && IsHeroSpellsFeatureUnlocked() && !IsStepCompleted(FtueStep::HeroSpellUseTutorial1Shown);
}

bool FtueProgression::CanShowDynamicHeroSpellTutorial2() const {
    // Does not ask whether the first hero spell tutorial has been shown. If the two are to come in
    // order, the caller has to see to it.
    return !IsSuppressed() && IsHeroSpellsFeatureUnlocked() && !IsStepCompleted(FtueStep::HeroSpellUseTutorial2Shown);
}

bool FtueProgression::CanShowDynamicRainbowEventTutorial(const LocationConfig* location) const {
    // The type of the location is not enough: the live event on it must be running too. The
    // treasure hunt and boss arena versions below follow the same pattern.
    return IsOfType(location, LocationType::RainbowEvent) && !IsSuppressed() &&
           !IsStepCompleted(FtueStep::RainbowEventInGameTutorialShown) && IsLiveEventActiveAndStartedOn(location);
}

bool FtueProgression::CanShowDynamicTreasureEventTutorial(const LocationConfig* location) const {
    return IsOfType(location, LocationType::TreasureHuntEvent) && !IsSuppressed() &&
           !IsStepCompleted(FtueStep::TreasureEventInGameTutorialShown) && IsLiveEventActiveAndStartedOn(location);
}

bool FtueProgression::CanShowDynamicBossArenaEventTutorial(const LocationConfig* location) const {
    return IsOfType(location, LocationType::BossArena) && !IsSuppressed() &&
           !IsStepCompleted(FtueStep::BossArenaIngameTutorialShown) && IsLiveEventActiveAndStartedOn(location);
}

// Crusade tutorials differ only in their step. They need a crusade location but, unlike the event
// tutorials above, no running live event.
#define GRIX_FTUE_CRUSADE(Predicate, step)                                                                       \
    bool FtueProgression::Predicate(const LocationConfig* location) const {                                      \
        return IsOfType(location, LocationType::Crusade) && !IsSuppressed() && !IsStepCompleted(FtueStep::step); \
    }

GRIX_FTUE_CRUSADE(CanShowDynamicCrusadeFirstBattleTutorial, CrusadeFirstBattleTutorialShown)
GRIX_FTUE_CRUSADE(CanShowDynamicCrusadeTombstonesTutorial, CrusadeTombstonesTutorialShown)
GRIX_FTUE_CRUSADE(CanShowDynamicCrusadeSacrificeTutorial, CrusadeSacrificeTutorialShown)
GRIX_FTUE_CRUSADE(CanShowDynamicCrusadeCreatureBoxTutorial, CrusadeCreatureBoxTutorialShown)
GRIX_FTUE_CRUSADE(CanShowDynamicCrusadeRaraTutorial, CrusadeRaraTutorialShown)
GRIX_FTUE_CRUSADE(CanShowDynamicCrusadePlayerReviveTutorial, CrusadePlayerReviveTutorialShown)

#undef GRIX_FTUE_CRUSADE

bool FtueProgression::CanShowGuildChallengeIngameTutorial(const LocationConfig* location, FtueStep ftueStep) const {
    // The caller names the step, so one method answers for the different tutorials inside a guild
    // challenge battle.
    return IsOfType(location, LocationType::GuildChallenge) && !IsSuppressed() && !IsStepCompleted(ftueStep);
}

bool FtueProgression::IsLevelALocationTutorialLevel(const Level* level) const {
    const Unlocks* unlocks = universe.GetUnlocks();
    // Without a level there is nothing to compare, and without unlocks there is no list of
    // tutorial locations.
    if (level == nullptr || unlocks == nullptr) {
        return false;
    }
    for (const TutorialLocation& entry : unlocks->progressTutorials) {
        const LocationConfig* location =
            entry.location != nullptr ? gameConfig.GetLocation(entry.location->id, false) : nullptr;
        // Only the first encounter of a location counts. The asset is compared by address, so
        // `level` has to be the very object that the config refers to; an equal copy would not
        // match. Entries without a location, encounters or a first encounter are passed over.
        if (location != nullptr && !location->encounters.empty() && location->encounters.front() != nullptr &&
            location->encounters.front()->asset == level) {
            return true;
        }
    }
    return false;
}

// Reached on the map

bool FtueProgression::ShowMapLocationReachedTutorial(const LocationConfig* location, FtueStep step) {
    // Common to the map tutorials below. A tutorial is due from the moment its location is reached
    // until the step is completed or the location has been started.
    if (IsStepCompleted(step)) {
        return false;
    }
    // A player who has already started the location needs no pointer to it. The step is completed
    // without showing anything, which is why these methods are not const.
    if (location != nullptr && userProgressionData.locations.IsLocationStartedBefore(location)) {
        SetStepCompleted(step, true);
        return false;
    }
    // A location without a state counts as not reached.
    const std::shared_ptr<const LocationState> state =
        userProgressionData.locationStateResolver.GetLocationState(location);
    return state != nullptr && state->reached;
}

bool FtueProgression::ShowPvpTutorial() {
    return ShowMapLocationReachedTutorial(gameConfig.standardLocations.pvp, FtueStep::PvPTutorialShown);
}

bool FtueProgression::ShowGuildBossTutorial() {
    return ShowMapLocationReachedTutorial(gameConfig.standardLocations.guildBoss, FtueStep::GuildBossTutorialShown);
}

bool FtueProgression::ShowTreasureCavesTutorial() {
    // The step used here is the one that SetFirstBonusLevelTutorialShown completes.
    return ShowMapLocationReachedTutorial(gameConfig.standardLocations.treasureCaves, FtueStep::TreasureCavesReached);
}

bool FtueProgression::ShowBountiesTutorial() {
    return ShowMapLocationReachedTutorial(gameConfig.standardLocations.bounty, FtueStep::BountiesTutorialShown);
}

bool FtueProgression::ShowBossArenaReachedTutorial() {
    return ShowMapLocationReachedTutorial(gameConfig.standardLocations.bossEvent,
                                          FtueStep::BossArenaReachedTutorialShown);
}

// Live events

const LocationConfig* FtueProgression::GetRainbowAppearedLocation() const {
    // The first match in list order wins, even if a later event matches too. The returned location
    // can itself be null, which callers treat the same as having found no event.
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        if (liveEvent != nullptr && liveEvent->type == LiveEventType::Encounter && liveEvent->IsRainbow() &&
            liveEvent->IsActiveAndStarted()) {
            return liveEvent->location;
        }
    }
    return nullptr;
}

const LocationConfig* FtueProgression::GetTreasureHuntAppearedLocation() const {
    // Works like the rainbow search above, with the treasure hunt test in its place.
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        if (liveEvent != nullptr && liveEvent->type == LiveEventType::Encounter && liveEvent->IsTreasureHunt() &&
            liveEvent->IsActiveAndStarted()) {
            return liveEvent->location;
        }
    }
    return nullptr;
}

const LocationConfig* FtueProgression::GetEventTypeAppearedLocation(LiveEventType eventType) const {
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : userProgressionData.liveEvents.liveEvents) {
        // Compares the event type only. It makes no further distinction within a type, as the two
        // searches above do for encounters.
        if (liveEvent != nullptr && liveEvent->type == eventType && liveEvent->IsActiveAndStarted()) {
            return liveEvent->location;
        }
    }
    return nullptr;
}

bool FtueProgression::ShowRainbowAppearedTutorial(const LocationConfig*& eventLocation) const {
    // Cleared before the first return, so a false answer always leaves null and not the location
    // of an earlier call.
    eventLocation = nullptr;
    if (IsStepCompleted(FtueStep::RainbowAppearedTutorialShown)) {
        return false;
    }
    eventLocation = GetRainbowAppearedLocation();
    return eventLocation != nullptr;
}

bool FtueProgression::ShowAtRainbowEventLocationTutorial(const LocationConfig*& eventLocation) const {
    eventLocation = nullptr;
    // Two steps can close this tutorial: the one for the whole rainbow tutorial or the one for its
    // first part. The setter completes the first part only, which leaves the pre-game part due.
    if (IsStepCompleted(FtueStep::AtRainbowEventLocationTutorial) ||
        IsStepCompleted(FtueStep::AtRainbowEventLocationTutorial_part1)) {
        return false;
    }
    eventLocation = GetRainbowAppearedLocation();
    return eventLocation != nullptr;
}

bool FtueProgression::ShowRainbowEventPreGameTutorial() const {
    // The step for the whole tutorial closes this second part as well. No event is looked up here,
    // so the caller has to know that it is at the rainbow event.
    return !IsStepCompleted(FtueStep::AtRainbowEventLocationTutorial) &&
           !IsStepCompleted(FtueStep::AtRainbowEventLocationTutorial_part2);
}

bool FtueProgression::ShowTreasureAppearedTutorial(const LocationConfig*& eventLocation) const {
    eventLocation = nullptr;
    if (IsStepCompleted(FtueStep::TreasureAppearedTutorialShown)) {
        return false;
    }
    eventLocation = GetTreasureHuntAppearedLocation();
    return eventLocation != nullptr;
}

bool FtueProgression::ShowAtTreasureEventLocationTutorial(const LocationConfig*& eventLocation) const {
    eventLocation = nullptr;
    // The treasure hunt uses the same scheme as the rainbow event: one step for the whole and one
    // for each of the two parts.
    if (IsStepCompleted(FtueStep::AtTreasureEventLocationTutorial) ||
        IsStepCompleted(FtueStep::AtTreasureEventLocationTutorial_part1)) {
        return false;
    }
    eventLocation = GetTreasureHuntAppearedLocation();
    return eventLocation != nullptr;
}

bool FtueProgression::ShowTreasureEventPreGameTutorial() const {
    // As in the rainbow version, either the whole step or the second part's own step ends it.
    return !IsStepCompleted(FtueStep::AtTreasureEventLocationTutorial) &&
           !IsStepCompleted(FtueStep::AtTreasureEventLocationTutorial_part2);
}

bool FtueProgression::ShouldShowBountyLiveEventTutorial(bool ignoreLinkedEvent) const {
    // No bounty event that is both active and available means no bounty tutorial, whatever the
    // caller asks to ignore.
    const std::shared_ptr<LiveEventProgressionData> bounty =
        userProgressionData.liveEvents.GetFirstActiveAndAvailableLiveEventForType(LiveEventType::Bounty);
    if (bounty == nullptr) {
        return false;
    }
    // The caller may skip the wait for the parent event that follows.
    if (ignoreLinkedEvent) {
        return true;
    }
    // `parent` is a weak link and gives null when there is no parent event or it no longer exists.
    // The bounty tutorial waits only while a running parent has not shown its own popup. Parent
    // running and popup unseen gives false; popup seen, parent not running or no parent gives
    // true.
    const std::shared_ptr<LiveEventProgressionData> metaEvent = bounty->parent.lock();
    return metaEvent == nullptr || !metaEvent->IsActiveAndStarted() || metaEvent->seasonalEventPopupShown;
}

bool FtueProgression::ShowBountyLiveEventAppearedTutorial(bool ignoreLinkedEvent) const {
    // This is the one bounty tutorial that lets the caller skip the wait for the parent event; the
    // two menu tutorials below pass false.
    return !IsStepCompleted(FtueStep::BountyLiveEventAppearedTutorialShownLwp) &&
           ShouldShowBountyLiveEventTutorial(ignoreLinkedEvent);
}

bool FtueProgression::ShowBountyMobOverviewMenuTutorial() const {
    return !IsStepCompleted(FtueStep::BountyMobOverviewMenuTutorialShown) && ShouldShowBountyLiveEventTutorial(false);
}

bool FtueProgression::ShowBountyMobMenuTutorial() const {
    return !IsStepCompleted(FtueStep::BountyLiveEventInMenuTutorialShownLwp) &&
           ShouldShowBountyLiveEventTutorial(false);
}

bool FtueProgression::ShowHeroChallengeOnGmsTutorial() const {
    // Its word is the join: it waits for the creatures of three line-ups, which the tournament's screen asks for.
    return !IsStepCompleted(FtueStep::HeroChallengeOnGmsTutorialShown) &&
           userProgressionData.liveEvents.IsHeroChallengeUnlockedAndEventAvailable() &&
           HeroChallengeProgressionData::HasEnoughUnitsToJoin(gameConfig, userProgressionData.units.units);
}

// Mode stores and menus

bool FtueProgression::ShowPvpMenuStoreTutorial() const {
    // The store tutorial waits until the player holds at least 1 of the store's currency, so there
    // is something to spend when it opens. The guild and treasure caves versions below do the
    // same, but have no config switch.
    return !IsStepCompleted(FtueStep::PvpMenuStoreTutorialShown) && gameConfig.pvpDailyRewardsEnabled &&
           userProgressionData.items.GetAmountOf(gameConfig.standardItems.pvpCurrency) > 0;
}

bool FtueProgression::ShowGuildMenuStoreTutorial() const {
    return !IsStepCompleted(FtueStep::GuildMenuStoreTutorialShown) &&
           userProgressionData.items.GetAmountOf(gameConfig.standardItems.guildCurrency) > 0;
}

bool FtueProgression::ShowTreasureCavesMenuStoreTutorial(const ItemConfig* currency) const {
    // The currency comes from the caller here and is not taken from the standard items.
    return !IsStepCompleted(FtueStep::TreasureCavesMenuStoreTutorialShown) &&
           userProgressionData.items.GetAmountOf(currency) > 0;
}

bool FtueProgression::ShowCrusadeFromMapTutorial() const {
    // Its word is the march: it waits for a lane whose entry the crusades would grant, the creatures it asks for and
    // a line-up of two elements (a lane's own collection lock the player opens there, so it does not hold it back).
    const auto withinReach = [this](const std::shared_ptr<CrusadeProgressionData>& crusade) {
        // Crusades without a config cannot be judged and count as out of reach.
        if (crusade == nullptr || crusade->crusadeConfig == nullptr) {
            return false;
        }
        const LockConfig* lock = crusade->GetAvailabilityLock();
        // Points into the lock's optional value, and is null when there is no lock or it has no
        // collection requirements. The lock must stay alive while the pointer is in use.
        const LineupFiltersConfig* requirements =
            lock != nullptr && lock->collectionRequirements ? &*lock->collectionRequirements : nullptr;
        return userProgressionData.units.HasReachedCollectionRequirement(requirements) &&
               crusade->CanPickLineUpForRarity(crusade->GetFirstRarity());
    };
    // The step and the unlock are asked first, so the search through the crusades runs only while
    // the tutorial can still be due. One crusade within reach is enough.
    return !IsStepCompleted(FtueStep::CrusadeTutorialFromMapShown) &&
           userProgressionData.crusades.IsCrusadesUnlocked() &&
           std::ranges::any_of(userProgressionData.crusades.crusades, withinReach);
}

bool FtueProgression::ShowGMSIntro(bool userEnteredGMS) const {
    const bool introShown = IsStepCompleted(FtueStep::GmsIntroShown);
    // A player who enters the screen unprompted gets the intro at once. The number of levels
    // played and the waiting time below do not apply.
    if (!introShown && userEnteredGMS) {
        return true;
    }
    if (introShown) {
        return false;
    }
    // From here on the intro is unseen and the player has not entered. The levels counted are
    // those since the app start, so the chance returns with each new start.
    const int levelsPlayed = ftueProgressionData.GetLevelsPlayedSinceAppStart();
    if (levelsPlayed < kMinLevelsPlayedForGmsIntro || levelsPlayed > kMaxLevelsPlayedForGmsIntro) {
        return false;
    }
    // The prompt comes a full day after the unlock, by the client's clock: unlocked on Monday at
    // 10:00, it is due from Tuesday at 10:00. `gmsUnlockedTime` is optional and is tested before
    // it is read.
    return LockProgression::IsLocationUnlocked(userProgressionData, gameConfig.standardLocations.treasureCaves) &&
           ftueProgressionData.gmsUnlockedTime &&
           TimeManager::CurrentClientTimeUtc() >= *ftueProgressionData.gmsUnlockedTime + TimeSpan::FromDays(1);
}

bool FtueProgression::ShowGuildBossMenuBossTutorial() const {
    // An unclaimed season reset holds this one back, in addition to the shared season condition.
    return !IsStepCompleted(FtueStep::GuildBossMenuBossTutorialShown) && IsGuildBossSeasonWithoutClaims() &&
           !userProgressionData.guild.HasUnclaimedSeasonReset();
}

bool FtueProgression::ShowGuildBossMenuCrystalTutorial() const {
    // Second of a pair: it cannot come before the boss tutorial has been completed. A player who
    // has seen neither gets false here even with crystals.
    if (!IsStepCompleted(FtueStep::GuildBossMenuBossTutorialShown) ||
        IsStepCompleted(FtueStep::GuildBossMenuCrystalTutorialShown) || !IsGuildBossSeasonWithoutClaims()) {
        return false;
    }
    // There may be no current set. That counts as having no crystals.
    const CurrentGuildBossSet* set = userProgressionData.guild.GetCurrentGuildBossSet();
    return set != nullptr && set->HasAnyCrystals();
}

// Collection, third unit and free chest

bool FtueProgression::IsWaitingForLoot() const {
    // An inbox item counts as loot still to be collected, and InCollectionTutorial pauses until
    // the inbox is empty.
    return userProgressionData.inbox.HasInboxItem();
}

bool FtueProgression::InCollectionTutorial() {
    // With the new flow there is no collection tutorial. The question itself completes the step,
    // so that BackToMapAfterCollectionTutorial, which waits for it, can go on.
    if (gameConfig.newFtueFlowEnabled) {
        SetCollectionTutorialCompleted();
        return false;
    }
    // CollectionTutorialCompleted may complete the step while it is being asked, so the order of
    // these tests decides whether that happens: it is not reached while tutorials are suppressed
    // or the third unit is locked.
    return !IsSuppressed() && ftueProgressionData.HasUnlockedThirdUnit() && !CollectionTutorialCompleted() &&
           !IsWaitingForLoot();
}

bool FtueProgression::CollectionTutorialCompleted() {
    // Reads completion from the line-up: a player who has placed the third unit has done what the
    // tutorial asks, so the step is caught up here.
    if (!IsStepCompleted(FtueStep::CollectionTutorial) && HasSlottedThirdUnit()) {
        SetCollectionTutorialCompleted();
    }
    return IsStepCompleted(FtueStep::CollectionTutorial);
}

bool FtueProgression::HasSlottedThirdUnit() const {
    // Looks at the GREEN place of the default line-up and accepts whichever unit stands there. An
    // empty id means that the place is free.
    return !userProgressionData.units.lineups.GetUnitInLineup(UnitElement::GREEN, GameModeLineups::GetDefaultLineupId())
                .empty();
}

bool FtueProgression::BackToMapAfterCollectionTutorial() {
    // Answers true a single time. The step is completed in the same call, so the caller has to act
    // on that answer; a second call returns false.
    if (!IsStepCompleted(FtueStep::CollectionTutorial) || IsStepCompleted(FtueStep::BacktoMapAfterCollectionTutorial)) {
        return false;
    }
    SetStepCompleted(FtueStep::BacktoMapAfterCollectionTutorial, true);
    return true;
}

bool FtueProgression::ThirdUnitCanBeUnlocked() const {
    return userProgressionData.units.CanSummonUnit(gameConfig.standardUnits.thirdUnit);
}

bool FtueProgression::WaitingToUnlockThirdUnit() const {
    // True from the moment the third unit can be summoned until it has been unlocked.
    return ThirdUnitCanBeUnlocked() && !ftueProgressionData.HasUnlockedThirdUnit();
}

bool FtueProgression::SlotThirdUnit() const {
    // With the new flow the unlock alone decides. Otherwise the answer turns false as soon as the
    // GREEN place is filled.
    if (gameConfig.newFtueFlowEnabled) {
        return ftueProgressionData.HasUnlockedThirdUnit();
    }
    return ftueProgressionData.HasUnlockedThirdUnit() && !HasSlottedThirdUnit();
}

bool FtueProgression::HasCompletedFreeChestWorldTutorial() const {
    // Having bought the free chest counts as done even when the step was never set. The same
    // purchase also ends the store tutorial below.
    return IsStepCompleted(FtueStep::FreeChestTutorial) ||
           userProgressionData.store.HasPurchasedProduct(gameConfig.standardProducts.freeChestProduct);
}

bool FtueProgression::InFreeChestWorldTutorial() const {
    // A pending purchase holds the tutorial back, so the player is not sent to the chest again
    // while its purchase may still be under way.
    return !IsSuppressed() && !HasCompletedFreeChestWorldTutorial() && ftueProgressionData.IsFreeChestsUnlocked() &&
           !userProgression.productProgression->IsPurchasesPending();
}

bool FtueProgression::HasCompletedFreeChestStoreTutorial() const {
    // Has a step of its own, so seeing the world tutorial does not end the store tutorial; only
    // the purchase ends both.
    return IsStepCompleted(FtueStep::FreeChestTutorialStore) ||
           userProgressionData.store.HasPurchasedProduct(gameConfig.standardProducts.freeChestProduct);
}

bool FtueProgression::InFreeChestStoreTutorial() const {
    return !IsSuppressed() && !HasCompletedFreeChestStoreTutorial() && ftueProgressionData.IsFreeChestsUnlocked() &&
           !userProgression.productProgression->IsPurchasesPending();
}

// Campaign guidance

bool FtueProgression::FollowDragon() const {
    // Covers the stretch between the first completion of the first location and that of the
    // second, unless the step ends it earlier.
    return !IsSuppressed() && IsCompletedOnce(gameConfig.standardLocations.firstLocation) &&
           !IsCompletedOnce(gameConfig.standardLocations.secondLocation) &&
           !IsStepCompleted(FtueStep::FollowedDragonOnMap);
}

// Returns -1 when no marker is due. It returns 1 until the second location has been completed and
// 2 after that, until the stop location has been completed. Without a stop location it stays at 2.
int FtueProgression::ShowNextLocationMarkerTutorial() const {
    if (IsSuppressed()) {
        return -1;
    }
    if (!IsCompletedOnce(gameConfig.standardLocations.secondLocation)) {
        return 1;
    }
    const StandardLocations* standardLocations = universe.GetStandardLocations();
    if (standardLocations != nullptr && IsCompletedOnce(standardLocations->locationMarkerTutorialStopLocation)) {
        return -1;
    }
    return 2;
}

bool FtueProgression::ShowTutorialLocation(int& tutorialLocationIndex) const {
    // Stays -1 unless an entry is found, so the index may be used only after a true answer.
    tutorialLocationIndex = -1;
    const Unlocks* unlocks = universe.GetUnlocks();
    if (unlocks == nullptr) {
        return false;
    }
    for (size_t index = 0; index < unlocks->progressTutorials.size(); ++index) {
        const TutorialLocation& entry = unlocks->progressTutorials[index];
        // Drops an entry that the player has moved past. If it opens after location A and the next
        // main-story location is B, completing B ends the entry even though its own location was
        // never played. When A has no successor, the completion test gets null, answers false and
        // the entry stays in the running.
        if (entry.trigger.unlockAfterLocation != nullptr) {
            const LocationConfig* triggerLocation =
                gameConfig.GetLocation(entry.trigger.unlockAfterLocation->id, false);
            if (triggerLocation != nullptr && IsCompletedOnce(triggerLocation->GetNextMainStoryLocation())) {
                continue;
            }
        }
        if (!IsOpen(entry.trigger)) {
            continue;
        }
        // Due from the opening of its trigger until its own tutorial location has been won, while that location is
        // open: its close starts the location's battle, which a location still locked would refuse.
        const LocationConfig* place =
            entry.location != nullptr ? gameConfig.GetLocation(entry.location->id, false) : nullptr;
        // An entry without a place passes both tests and is still reported. CheatFtue therefore
        // checks the entry's location before it uses it.
        if (IsCompletedOnce(place) ||
            (place != nullptr && !LockProgression::IsLocationUnlocked(userProgressionData, place))) {
            continue;
        }
        // The first entry that is due wins, so the order of the list sets the priority.
        tutorialLocationIndex = static_cast<int>(index);
        return true;
    }
    return false;
}

int FtueProgression::ShowCompletedWorldMessage(const std::vector<FtueStep>& steps) {
    const std::vector<const LocationConfig*>& endOfWorld = gameConfig.standardLocations.endOfWorld;
    // `steps[i]` belongs to `endOfWorld[i]`, so both lists must be in the same order. The loop
    // stops at the end of the shorter one.
    for (size_t index = 0; index < steps.size() && index < endOfWorld.size(); ++index) {
        if (!IsStepCompleted(steps[index]) && IsCompletedOnce(endOfWorld[index])) {
            // The message counts as shown once its index is returned. If worlds 0 and 1 are both
            // outstanding, the first call returns 0, the next returns 1 and a third returns -1.
            SetStepCompleted(steps[index], true);
            userProgressionData.SaveNow(true);
            return static_cast<int>(index);
        }
    }
    return -1;
}

int FtueProgression::ShowWorldCutScene(const std::vector<FtueStep>& steps, bool cheatEnable) {
    const QuestInstanceList& endOfWorldQuests = userProgressionData.quests.standardQuests.endOfWorldQuests;
    const std::vector<const LocationConfig*>& startOfWorld = gameConfig.standardLocations.startOfWorld;
    // Step and quest are paired by index, and the shorter list sets the end.
    for (size_t index = 0; index < steps.size() && index < endOfWorldQuests.size(); ++index) {
        const QuestInstancePtr& quest = endOfWorldQuests[index];
        // `cheatEnable` overrides only the step, so a cut scene can be repeated. The quest must
        // still be a campaign quest that the player has claimed.
        const bool qualifies = (cheatEnable || !IsStepCompleted(steps[index])) && quest != nullptr &&
                               quest->config != nullptr && quest->config->IsCampaignQuest() &&
                               LockProgression::HasClaimedQuest(userProgressionData, quest.get());
        if (!qualifies) {
            continue;
        }
        // Recorded before the next world is looked at, so a cut scene that is passed over below is
        // not offered again either.
        SetStepCompleted(steps[index], true);
        userProgressionData.SaveNow(true);
        const size_t nextWorld = index + 1;
        // Index 0 is returned only while `startOfWorld[1]` has not been completed. If it has, the
        // search goes on with index 1. A last world without a successor in the list always returns
        // its index.
        if (nextWorld >= startOfWorld.size() || !IsCompletedOnce(startOfWorld[nextWorld])) {
            return static_cast<int>(index);
        }
        // The player has entered the next world already: its cut scene counts as seen.
    }
    return -1;
}

bool FtueProgression::HasCompletedOneHeroicLevel() const {
    return userProgressionData.locations.hasCompleteOneHeroicLevelOnce;
}

bool FtueProgression::ShowPlayHeroicTutorial() {
    if (IsStepCompleted(FtueStep::HeroicLevelPlayed)) {
        return false;
    }
    // A heroic level completed without the tutorial makes it needless, so the step is closed
    // without showing anything.
    if (HasCompletedOneHeroicLevel()) {
        SetStepCompleted(FtueStep::HeroicLevelPlayed, true);
        return false;
    }
    // Being online is part of the condition, so the answer can change from one call to the next
    // with no progress made.
    return userProgressionData.locations.WillBeAbleToStartEncounter(gameConfig.standardLocations.heroicTutorial, 1) &&
           userProgression.gameEventService.IsOnline();
}

bool FtueProgression::HasRaidedOneLevel() const {
    return userProgressionData.locations.hasRaidedAnyLocation;
}

bool FtueProgression::ShowRaidTutorial(const LocationConfig*& location) {
    // Cleared for the early returns. Further down it is filled before the last conditions are
    // tested, so a false answer can still leave a location in it; use it only when the answer is
    // true.
    location = nullptr;
    if (IsStepCompleted(FtueStep::RaidTutorialShown)) {
        return false;
    }
    // As with the heroic tutorial, having done it already closes the step.
    if (HasRaidedOneLevel()) {
        SetStepCompleted(FtueStep::RaidTutorialShown, true);
        return false;
    }
    // Raids are introduced after the first completed heroic level, and on the same location as the
    // heroic tutorial.
    if (!HasCompletedOneHeroicLevel()) {
        return false;
    }
    location = gameConfig.standardLocations.heroicTutorial;
    const std::shared_ptr<const LocationState> state =
        userProgressionData.locationStateResolver.GetLocationState(location);
    // The raid must be unlocked on this location, and the player must be able to start it and be
    // online.
    return state != nullptr && state->raidUnlocked &&
           userProgressionData.locations.WillBeAbleToStartEncounter(location, 1) &&
           userProgression.gameEventService.IsOnline();
}

bool FtueProgression::ShowBackupSunBurstTutorial() const {
    const Unlocks* unlocks = universe.GetUnlocks();
    // A second chance for players who have the colour bomb and have passed the fallback location,
    // but have not completed a level that teaches the sunburst.
    return !IsStepCompleted(FtueStep::OverrideSunburstLevelCompleted) && HasUnlockedColorBomb() && unlocks != nullptr &&
           IsCompletedOnce(unlocks->fallbackSunBurstTutorialAfterLocation);
}

bool FtueProgression::SwitchUnitAt(const Encounter& encounter) const {
    const UnitTypeConfig* tutorialUnit = gameConfig.standardUnits.switchUnitTutorialUnit;
    // The unit's element has to be among the colours the player uses in this level, since
    // otherwise switching it in would change nothing in the battle.
    if (tutorialUnit == nullptr || encounter.level == nullptr ||
        std::ranges::find(encounter.level->playerUnitColors, tutorialUnit->element) ==
            encounter.level->playerUnitColors.end()) {
        return false;
    }
    const StandardLocations* standardLocations = universe.GetStandardLocations();
    // The catalogue and the config describe a location with different types, so they are matched
    // by id.
    if (standardLocations == nullptr || encounter.location == nullptr ||
        standardLocations->switchUnitTutorialLocation == nullptr ||
        encounter.location->id != standardLocations->switchUnitTutorialLocation->id) {
        return false;
    }
    // Only the first visit qualifies: once the location has been started, the moment has passed.
    if (userProgressionData.locations.IsLocationStartedBefore(encounter.location)) {
        return false;
    }
    // The campaign line-up stores unit ids. If the tutorial unit already holds its element's place
    // there is nothing to switch.
    const std::string inLineup = userProgressionData.units.lineups.GetUnitInLineup(
        tutorialUnit->element, GameModeLineups::GetLineupId(GameMode::Campaign));
    if (inLineup == tutorialUnit->id) {
        return false;
    }
    // The player must own the unit to be able to switch to it.
    return userProgressionData.units.HasCollectedUnit(tutorialUnit);
}

bool FtueProgression::ShowSwitchToBetterUnitTutorial() const {
    const std::vector<const LocationConfig*>& endOfWorld = gameConfig.standardLocations.endOfWorld;
    // Null when the content has no world ends; otherwise the end of the first world is where this
    // tutorial stops being offered.
    const LocationConfig* firstEnd = endOfWorld.empty() ? nullptr : endOfWorld.front();
    return !userProgressionData.locations.IsLocationCompleted(firstEnd) &&
           !IsStepCompleted(FtueStep::SwitchToBetterUnitShown);
}

bool FtueProgression::LevelUpTutorial() const {
    return userProgressionData.hero.level < kLevelUpTutorialBelowHeroLevel;
}

bool FtueProgression::IsLocationUnlockedByHeroLevel(const LocationConfig* location) const {
    // No location or no criteria means that nothing is demanded, so the answer is true. With a
    // `minHeroLevel` of 5, hero level 4 gives false and 5 gives true. Only the hero level is
    // judged, not whether the location has been reached.
    return location == nullptr || !location->unlockCriteria ||
           userProgressionData.hero.level >= location->unlockCriteria->minHeroLevel;
}

bool FtueProgression::HasUpgradedFtueUnits() const {
    // Each listed unit must have a rank of at least 1. A unit that is null or unknown to the
    // config makes the answer false, while an empty list makes it true.
    for (const UnitType* unit : universe.GetRankUpTutorialUnits()) {
        const UnitTypeConfig* config = unit != nullptr ? gameConfig.GetUnit(unit->data.id, false) : nullptr;
        if (config == nullptr || userProgressionData.units.GetUnitRank(config) <= 0) {
            return false;
        }
    }
    return true;
}

// Abilities, idols, hero spells and hero gear

bool FtueProgression::HasRankedUpAbility() const {
    // Either the step or a real ability level is enough, so players who ranked the ability up on
    // their own are not taught it again.
    return IsStepCompleted(FtueStep::CanRankUpAbilityShown) ||
           userProgressionData.units.GetAbilityLevel(gameConfig.standardUnits.elfling, UnitAbility::Spell) > 0;
}

bool FtueProgression::ShowCanRankUpAbilityTutorial() const {
    // Due once the first rank-up of the ability is possible, and over as soon as
    // HasRankedUpAbility turns true.
    return !HasRankedUpAbility() &&
           userProgressionData.units.CanLevelUpAbility(gameConfig.standardUnits.elfling, UnitAbility::Spell, false);
}

bool FtueProgression::ShowDustOffer() const {
    // Asks for the hero level that the treasure caves demand, not for the caves to be reached.
    return userProgressionData.store.GetStock(gameConfig.standardProducts.abilityDustSpecialOffer) >= 1 &&
           IsLocationUnlockedByHeroLevel(gameConfig.standardLocations.treasureCaves);
}

bool FtueProgression::ShowAbilityDustForMigratedUsersTutorial() const {
    // `CanRankUpAbilityShown` has to be open here, so HasRankedUpAbility can be true only through
    // the ability's actual level. The tutorial thus reaches players who ranked up without the
    // lesson and have no dust offer in stock.
    return !IsStepCompleted(FtueStep::AbilityDustForMigratedUsersShown) &&
           !IsStepCompleted(FtueStep::CanRankUpAbilityShown) &&
           userProgressionData.store.GetStock(gameConfig.standardProducts.abilityDustSpecialOffer) == 0 &&
           IsLocationUnlockedByHeroLevel(gameConfig.standardLocations.treasureCaves) && HasRankedUpAbility();
}

bool FtueProgression::ShowCanCraftIdolTutorial(const ItemConfig*& craftableIdol) const {
    craftableIdol = nullptr;
    if (IsStepCompleted(FtueStep::CanCraftIdolTutorialShowm)) {
        return false;
    }
    for (const auto& [itemId, amount] : userProgressionData.items.items) {
        // An item can stay in the list with an amount of 0, which does not count as owned.
        if (amount < 1) {
            continue;
        }
        const ItemConfig* item = gameConfig.GetItem(itemId, false);
        // Only molds that name an idol are of use. The optional mold data is tested before its
        // idol is read.
        if (item == nullptr || item->itemType != ItemType::IdolMold || !item->mold || item->mold->idol == nullptr) {
            continue;
        }
        const ItemConfig* idol = item->mold->idol;
        // Takes the first idol that can be crafted now and is not owned yet; idols the player
        // already has would teach nothing.
        if (userProgressionData.items.CanCraft(idol->craftRecipe, 1, false) &&
            !userProgressionData.items.HasItem(idol)) {
            craftableIdol = idol;
            return true;
        }
    }
    return false;
}

bool FtueProgression::ShowHeroSpellPostGameTutorial() const {
    return !IsStepCompleted(FtueStep::HeroSpells_PostGameTutorialShown) && IsHeroSpellsFeatureUnlocked();
}

bool FtueProgression::ShowHeroSpellUpgradeTutorial() const {
    // Due as soon as the sun slot spell can be levelled up.
    return !IsStepCompleted(FtueStep::HeroSpells_UpgradeTutorialShown) &&
           userProgressionData.heroSpells.CanLevelUpHeroSpell(gameConfig.standardItems.sunSlotSpell);
}

bool FtueProgression::ShowHeroSpellUpgradeTutorialInWorld() const {
    // Same condition as ShowHeroSpellUpgradeTutorial but with its own step, so the world and the
    // upgrade screen can each show their hint once.
    return !IsStepCompleted(FtueStep::DiskWorldPopupStep) &&
           userProgressionData.heroSpells.CanLevelUpHeroSpell(gameConfig.standardItems.sunSlotSpell);
}

bool FtueProgression::ShowHeroSpellFreeUpgradeOffer() const {
    // Offered from attunement level 2 on, while at least one is in stock. The craft offer below
    // starts one level later, at 3.
    return userProgressionData.store.GetStock(gameConfig.standardProducts.freeHeroSpellSunspearUpgradeOffer) >= 1 &&
           userProgressionData.heroSpells.attunementLevel > 1;
}

bool FtueProgression::ShowHeroSpellFreeCraftOffer() const {
    return userProgressionData.store.GetStock(gameConfig.standardProducts.freeHeroSpellBlindingLightChargesOffer) >=
               1 &&
           userProgressionData.heroSpells.attunementLevel > 2;
}

bool FtueProgression::ShowHeroSpellCraftAndEquipTutorial() const {
    // Due when one blinding light spell can be crafted.
    return !IsStepCompleted(FtueStep::HeroSpells_CraftAndEquipTutorialShown) &&
           userProgressionData.heroSpells.CanCraftHeroSpell(gameConfig.standardItems.blindingLightSpell, 1);
}

bool FtueProgression::ShowHeroSpellMoonSpellUnlockedTutorial() const {
    return !IsStepCompleted(FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown) &&
           userProgressionData.heroSpells.IsUnlocked(gameConfig.standardItems.moonSlotSpell);
}

bool FtueProgression::ShowHeroGearFirstItemTutorial(const ItemConfig*& newItem) const {
    newItem = nullptr;
    if (IsStepCompleted(FtueStep::HeroGear_FirstItemTutorialShown)) {
        return false;
    }
    // Read once, so every item in the loop is judged against the same moment.
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    // The gear every player starts with is the content's default set, whatever its id.
    const std::string defaultSetId =
        gameConfig.equipmentConfig != nullptr ? gameConfig.equipmentConfig->defaultDesignedSetId : "default";
    for (const auto& [itemId, amount] : userProgressionData.items.items) {
        if (amount < 1) {
            continue;
        }
        const ItemConfig* item = gameConfig.GetItem(itemId, false);
        // Items that are not equipment, or that are not yet unlocked at the server's time, cannot
        // be the first new gear.
        if (item == nullptr || !item->equipment || !item->UnlockedAtTime(serverNow)) {
            continue;
        }
        // An item without a set is treated like the "default" set. If the content's default set is
        // "starter", items of "default", "starter" or no set are passed over, and the first item
        // of another set is returned.
        const std::string setId = item->equipment->set != nullptr ? item->equipment->set->id : "default";
        if (setId != "default" && setId != defaultSetId) {
            newItem = item;
            return true;
        }
    }
    return false;
}

bool FtueProgression::ShowHeroGearGearLevelTutorial() const {
    if (IsStepCompleted(FtueStep::HeroGear_GearLevelTutorialShown)) {
        return false;
    }
    for (const auto& [itemId, amount] : userProgressionData.items.items) {
        // An amount below 1 gives a null item, so the test below skips it together with ids that
        // have no config.
        const ItemConfig* item = amount >= 1 ? gameConfig.GetItem(itemId, false) : nullptr;
        // A single owned piece with a gear level of 1 or more is enough.
        if (item != nullptr && item->equipment && item->equipment->gearLevel >= 1) {
            return true;
        }
    }
    return false;
}

// Daily quests and the tutorial menu

bool FtueProgression::DailyQuestTutorialCompleted() const {
    const QuestInstancePtr& quest = userProgressionData.quests.standardQuests.dailyQuestTutorialQuest;
    // The quest counts as completed when its reward has been claimed, not when its objectives are
    // met.
    return quest != nullptr && QuestsProgressionData::GetTimesClaimed(quest.get()) >= 1;
}

bool FtueProgression::DailyQuestTutorialClaimTime() const {
    const QuestInstancePtr& quest = userProgressionData.quests.standardQuests.dailyQuestTutorialQuest;
    // True between meeting the objectives and claiming the reward. It also needs the quest to be
    // active and the player to be online.
    return quest != nullptr && userProgressionData.quests.IsQuestActive(*quest) && !DailyQuestTutorialCompleted() &&
           userProgressionData.quests.IsQuestStartedAndObjectivesCompleted(*quest) &&
           userProgression.gameEventService.IsOnline();
}

bool FtueProgression::DoneWithEarlyDailyQuests() const {
    return ftueProgressionData.IsStepCompleted(FtueProgressionData::ftueDoneWithDailyQuests);
}

bool FtueProgression::ReadyToDismissEarlyDailyQuests() const {
    // Due only while a battle pass is both unlocked and running, and ended by
    // SetFinishEarlyDailyQuestsCompleted.
    return !DoneWithEarlyDailyQuests() && userProgressionData.liveEvents.IsBattlePassUnlocked() &&
           userProgressionData.liveEvents.HasActiveBattlePassLiveEvent();
}

bool FtueProgression::TutorialMenuIntroTutorial() const {
    const Unlocks* unlocks = universe.GetUnlocks();
    // First of two steps: the button tutorial below waits for the one tested here.
    return userProgressionData.hero.level <= kTutorialMenuMaxHeroLevel && unlocks != nullptr &&
           IsOpen(unlocks->unlockTutorialMenu) && !IsStepCompleted(FtueStep::TutorialMenuWorldStep);
}

bool FtueProgression::TutorialMenuTutorialButton() const {
    // Shows after the intro and ends with its own step. Past hero level 2 it is no longer offered,
    // even if it was never finished.
    return userProgressionData.hero.level <= kTutorialMenuMaxHeroLevel &&
           IsStepCompleted(FtueStep::TutorialMenuWorldStep) && !IsStepCompleted(FtueStep::TutorialMenuTabStep);
}

// Prompts and platform sign-in

bool FtueProgression::ShowEditProfilePrompt() {
    if (IsStepCompleted(FtueStep::ShownEditProfilePrompt)) {
        return false;
    }
    // The single chance is used up before the conditions are tested. A player who has an avatar,
    // or is asked while the profile service is missing, gets false now and on every later call.
    SetStepCompleted(FtueStep::ShownEditProfilePrompt, true);
    userProgressionData.SaveNow(true);
    if (gameServices.playerProfileService == nullptr) {
        return false;
    }
    const SocialUser& me = gameServices.playerProfileService->GetMySocialUser();
    // Prompts only a known user who has not chosen an avatar.
    return !me.userId.empty() && me.avatarId.empty();
}

bool FtueProgression::ShowGoldGiveAway() {
    // The handout belongs before the rating request. Once the request has been shown the handout
    // is closed without being given.
    if (IsStepCompleted(FtueStep::RateRequestShown)) {
        SetStepCompleted(FtueStep::PreRateGoldHandhoutShown, true);
        return false;
    }
    return !IsStepCompleted(FtueStep::PreRateGoldHandhoutShown);
}

bool FtueProgression::ShowReviewRequest() {
    // The request waits until the gold handout is over. ShowGoldGiveAway runs only while
    // `RateRequestShown` is open, so its writing branch is not reached from here.
    return !IsStepCompleted(FtueStep::RateRequestShown) && !ShowGoldGiveAway();
}

bool FtueProgression::CanAutoConnectToGoogleOrGameCenter() const {
    const StandardLocations* standardLocations = universe.GetStandardLocations();
    // Either enough campaign progress or a real-money purchase makes the player eligible. The
    // purchase counts even when the standard locations are missing.
    return (standardLocations != nullptr && IsCompletedOnce(standardLocations->autoConnectToGoogleLocation)) ||
           IsStepCompleted(FtueStep::Purchase);
}

bool FtueProgression::ShowGoogleConnectHint() const {
    // Without the service there is no hint, and a player who has tried to connect before is not
    // asked again. The Game Center version below works the same way.
    return gameServices.googlePlayService != nullptr && !gameServices.googlePlayService->HasTriedToGoogleConnect() &&
           CanAutoConnectToGoogleOrGameCenter();
}

bool FtueProgression::ShowGameCenterConnectHint() const {
    return gameServices.gameCenterService != nullptr && !gameServices.gameCenterService->HasTriedToConnect() &&
           CanAutoConnectToGoogleOrGameCenter();
}

LocationLevelOverrider::PendingLessons FtueProgression::GetPendingLessons() const {
    // A lesson is pending when its feature is unlocked and its override level has not been
    // completed. OnEncounterCompleted sets these steps and so takes each lesson off the list.
    return LocationLevelOverrider::PendingLessons{
        .largeUnits = HasUnlocked2x2() && !IsStepCompleted(FtueStep::OverrideLargeUnitLevelCompleted),
        .walls = HasUnlockedWalls() && !IsStepCompleted(FtueStep::OverrideWallLevelCompleted),
        .sunBurst = HasUnlockedColorBomb() && !IsStepCompleted(FtueStep::OverrideSunburstLevelCompleted),
    };
}

// For developers

void FtueProgression::CheatCompleteAbilityRankUpTutorial() {
    // This test and the next exclude each other, since one needs HasRankedUpAbility to be true and
    // the other needs it false. At most one of the two steps is set in a call.
    if (ShowAbilityDustForMigratedUsersTutorial()) {
        SetStepCompleted(FtueStep::AbilityDustForMigratedUsersShown, true);
    }
    if (ShowCanRankUpAbilityTutorial()) {
        SetStepCompleted(FtueStep::CanRankUpAbilityShown, true);
    }
    // The offer is bought only if it no longer needs unlocking at the server's time. No callback
    // is passed, so nothing here reacts to the result.
    if (ShowDustOffer() && !userProgressionData.store.NeedsToUnlockProduct(
                               gameConfig.standardProducts.abilityDustSpecialOffer, TimeManager::ServerTimeUtc())) {
        userProgression.productProgression->PurchaseProduct(gameConfig.standardProducts.abilityDustSpecialOffer, false,
                                                            PurchaseContext::SpecialOfferPopup, 1, nullptr, {},
                                                            nullptr);
    }
}

void FtueProgression::CheatCompleteIdolCraftingTutorial() {
    // Filled by the check but not used: only the step is completed, and the idol itself is not
    // crafted.
    const ItemConfig* craftableIdol = nullptr;
    if (ShowCanCraftIdolTutorial(craftableIdol)) {
        SetStepCompleted(FtueStep::CanCraftIdolTutorialShowm, true);
    }
}

bool FtueProgression::CheatFtue(bool cheat) {
    // Returns true when one of the larger actions below was taken and false when none was due. At
    // most one is taken per call, so repeated calls work through the tutorials one after another.
    // The ability, idol, terms and backup sunburst steps happen on the way and do not affect the
    // result.
    if (!settings.IsCheatTutorials()) {
        return false;
    }
    CheatCompleteAbilityRankUpTutorial();
    CheatCompleteIdolCraftingTutorial();
    if (userProgressionData.tos.NeedsToAcceptTermsOfService()) {
        userProgressionData.tos.AcceptTermsOfService();
    }

    // Repeats the conditions of InFreeChestWorldTutorial without its test for suppressed
    // tutorials, so the cheat also works while they are suppressed.
    if (ftueProgressionData.IsFreeChestsUnlocked() && !HasCompletedFreeChestWorldTutorial() &&
        !userProgression.productProgression->IsPurchasesPending()) {
        userProgression.productProgression->PurchaseProduct(
            gameConfig.standardProducts.freeChestProduct, true, PurchaseContext::Store, 1, nullptr, {},
            Bind(this, [this](const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error) {
                // The reward is claimed only if the purchase succeeded. The method has returned
                // true by its own path and does not wait for this result.
                if (!error) {
                    userProgression.inboxProgression->ClaimRewardResult(rewardResult);
                }
            }));
        return true;
    }
    // Asking can itself complete the step, when a heroic level has already been played; in that
    // case the cheat simply goes on.
    if (ShowPlayHeroicTutorial()) {
        userProgression.encounterProgression->CheatMainStoryEncounter(gameConfig.standardLocations.heroicTutorial, 1,
                                                                      nullptr, cheat, cheat, cheat);
        return true;
    }

    if (ShowBackupSunBurstTutorial()) {
        SetStepCompleted(FtueStep::OverrideSunburstLevelCompleted, true);
    }
    // The branches below choose one step and the end of the method completes it. Branches that
    // have no step to complete return on their own.
    FtueStep step = FtueStep::None;
    const LocationConfig* eventLocation = nullptr;
    // The triggers are consulted only while the give-away is still open.
    const Universe::RateMeTrigger* diamondTrigger =
        IsStepCompleted(FtueStep::DiamondGiveAwayShown)
            ? nullptr
            : RatePopupTriggers::IsAtTriggerPoint(universe.diamondGiveAwayTriggers, userProgressionData, gameConfig);
    if (diamondTrigger != nullptr) {
        // The trigger is marked as used before the purchase is started, and the step is completed
        // whatever the purchase gives, so the same trigger does not come up on the next call.
        userProgressionData.store.SetOfferTriggerUsed(diamondTrigger->id, true);
        userProgression.productProgression->PurchaseProduct(gameConfig.standardProducts.hcSeedRewardProduct, false,
                                                            PurchaseContext::TopBar, 1, nullptr, {}, nullptr);
        step = FtueStep::DiamondGiveAwayShown;
    } else if (ShowTreasureAppearedTutorial(eventLocation) || ShowAtTreasureEventLocationTutorial(eventLocation)) {
        // Clears the whole treasure hunt tutorial in one call: these two steps here and the
        // pre-game part at the end of the method.
        SetStepCompleted(FtueStep::TreasureAppearedTutorialShown, false);
        SetStepCompleted(FtueStep::AtTreasureEventLocationTutorial_part1, false);
        step = FtueStep::AtTreasureEventLocationTutorial_part2;
    } else if (ShowRainbowAppearedTutorial(eventLocation) || ShowAtRainbowEventLocationTutorial(eventLocation)) {
        // Uses the step for the whole rainbow tutorial, which closes the location part and the
        // pre-game part together.
        SetStepCompleted(FtueStep::RainbowAppearedTutorialShown, false);
        step = FtueStep::AtRainbowEventLocationTutorial;
    } else {
        // The order must follow the end-of-world quests: index 0 is the quest that ends the first
        // world and leads to the cut scene of world 2.
        const std::vector<FtueStep> cutScenes = {FtueStep::ShowWorld2CutScene, FtueStep::ShowWorld3CutScene,
                                                 FtueStep::ShowWorld4CutScene, FtueStep::ShowWorld5CutScene};
        const int world = ShowWorldCutScene(cutScenes, false);
        if (world >= 0) {
            // ShowWorldCutScene has already completed the step it returned; the common call at the
            // end only repeats that.
            step = cutScenes[static_cast<size_t>(world)];
        } else {
            int tutorialLocationIndex = -1;
            const Unlocks* unlocks = universe.GetUnlocks();
            if (ShowTutorialLocation(tutorialLocationIndex) && unlocks != nullptr) {
                // The index was taken from this same list by ShowTutorialLocation, so it is within
                // range.
                const Location* location =
                    unlocks->progressTutorials[static_cast<size_t>(tutorialLocationIndex)].location;
                // ShowTutorialLocation can report an entry that has no location. There is no
                // battle to settle then, and the method ends with false.
                if (location != nullptr) {
                    userProgression.encounterProgression->CheatMainStoryEncounter(
                        gameConfig.GetLocation(location->id, false), 0, nullptr, cheat, cheat, cheat);
                    return true;
                }
            }
            return false;
        }
    }
    SetStepCompleted(step, true);
    return true;
}

void LockProgression::UnlockCollectionLock(UserProgression& userProgression, FtueStep collectionLockId) {
    // Collection locks are kept as tutorial steps, so opening one is saved and reported like a
    // finished tutorial, and opening it again has no further effect once the step is stored.
    userProgression.ftueProgression->SetStepCompleted(collectionLockId, true);
}

}  // namespace grix
