#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "base/Tracked.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class AModal;
class BossEventMenu;
class BasicPopupContainer;
class GameConfig;
class GameModesMenu;
class GameModesMenuPanel;
class GuildChallengeMenu;
class GuildRaidMenu;
class HeroGearManager;
class IdolsMenu;
class LocationMarkerHolder;
class MenuSetup;
class MenuSystems;
class PreGameMenu;
class Settings;
class UserProgression;
class ViewSemaphore;
class WorldMap;
class FtueProgression;
struct ItemConfig;
struct LocationConfig;
struct MetaTutorial;
struct MetaTutorials;
struct Product;
struct Universe;
enum class FtueStep;

/// The director of the first-time tutorials outside battles: on the world map, in the store, the collection, the
/// hero's screens, the pre-game screen, the guild and the menus of the game modes. Each frame it picks the tutorial
/// that is due, shows at most one popup at a time, follows the player from screen to screen while it shows, and marks
/// the tutorial's step once it is done. It saves nothing itself: every question and every mark goes through the
/// first-time logic. The world menu owns it and drives it every frame; other screens ask whether it shows a tutorial
/// and call the entry points of the tutorials that belong to them.
class WorldFtueTutorialManager : public Tracked {
public:
    GRIX_NESTED_ENUM(
        TutorialState, NotShowing, ShowingCollectionTutorial, ShowingDwarvenDwellingsTutorialOnMap,
        ShowingPvpTutorialOnMap, ShowingFreeChestTutorial, ShowingBountiesTutorial, ShowingPlayHeroicLevelTutorial,
        ShowingRaidTutorial, ShowingNextLocationTutorial, ShowingLocationTutorial, ShowingLastLocationCompletedTutorial,
        ShowingGoToFreeChestTutorial, ShowingGmsIntroOnMap, ShowingGmsIntroInGms, ShowingGuildBossTutorialOnMap,
        ShowingGuildsTutorial, ShowingSunBurstTutorial, ShowingAtRainbowEventLocationTutorial,
        ShowingRainbowAppearedOnMapTutorial, ShowingRainbowAppearedOnMapOnScreenTutorial,
        ShowingRainbowAppearedOnGMSTutorial, ShowingRainbowPreGameTutorial, ShowingBossEventOnMapTutorial,
        ShowingBossArenaMenuTutorial, ShowingBossArenaMenuEventFailedTutorial, ShowingBossArenaMenuEventMissedTutorial,
        ShowingBossArenaMenuNoEventTutorial, ShowingAtTreasureEventLocationTutorial,
        ShowingTreasureEventPreGameTutorial, ShowingTreasureAppearedOnMapTutorial,
        ShowingTreasureAppearedOnMapOnScreenTutorial, ShowingTreasureAppearedOnGMSTutorial,
        ShowingBountyLiveEventAppearedOnGMSTutorial, ShowingPreGameCreatureRestrictionTutorial,
        ShowingGuildBossMenuCrystalTutorial, ShowingGuildBossMenuBossTutorial, ShowingGuildBossPreGameTutorial,
        ShowingCrusadeTutorial, ShowingCanCraftIdolGoToCollectionTutorial, ShowingCanCraftIdolGoToIdolsTutorial,
        ShowingCanCraftIdolShowMoldTutorial, ShowingCanCraftIdolCraftIdolTutorial, ShowingCrusadeMenuTutorial,
        ShowingWorldCompletedTutorial, ShowingCanRankUpAbilityGoToCollectionTutorial,
        ShowingCanRankUpAbilityOnCollectionTutorial, ShowingCanRankUpAbilityOnUnitProfileTutorial,
        ShowingCanRankUpAbilityOnAbilityCardTutorial, ShowingHasRankedUpAbilityTutorial, ShowingAbilityDustSpecialOffer,
        ShowingAbilityDustForMigratedUsersTutorial, ShowingMigratedUserDustOnCollectionTutorial,
        ShowingMigratedUserDustGoToAbilityTutorial, ShowingMigratedUserDustOnAbilityTutorial,
        ShowingHeroChallengeOnGmsTutorial, ShowingHeroChallengeEnterTutorial, ShowingGuildMenuStoreTutorial,
        ShowingPreGameCollectionLockTutorial, ShowingBountyCollectionLockTutorial,
        ShowingTreasureCavesCollectionLockTutorial, ShowingBountyMobMenuTutorial, ShowingBountyMobOverviewMenuTutorial,
        ShowingTreasureCavesCoinTutorial, ShowingFestivalStartedTutorial, ShowingFestivalBossArenaStartedTutorial,
        ShowingFestivalBossArenaBossDefeatedTutorial, ShowingFestivalBossArenaPreGameTutorial,
        ShowingGuildChallenge_NoActiveEventTutorialShown, ShowingGuildChallenge_ActiveEventSpectatorTutorialShown,
        ShowingGuildChallenge_ActiveEventTutorialShown, ShowingGuildChallenge_BoutMenuTutorialShown,
        ShowingGuildChallenge_BoutMenuAfterFirstMatchTutorialShown, ShowingGuildChallenge_OpponentDefeatedTutorialShown,
        ShowingHeroSpells_UpgradeTutorialToHeroProfile, ShowingHeroSpells_UpgradeTutorialOnHeroProfile,
        ShowingHeroSpells_UpgradeTutorialOnSpellList, ShowingHeroSpells_UpgradeTutorialDoUpgrade,
        ShowingHeroSpells_CraftOnPreGame, ShowingHeroSpells_CraftOnSpellListCraft,
        ShowingHeroSpells_CraftOnSpellListSelect, ShowingHeroSpells_FirstMoonSpellOnPregame,
        ShowingHeroGearFirstItemTutorial_ToHeroProfileMenu, ShowingHeroGearFirstItemTutorial_ToEquipMenu,
        ShowingHeroGearFirstItemTutorial_SelectItem, ShowingHeroGearFirstItemTutorial_EquipItem,
        ShowingHeroGearGearLevelTutorial);

    using VoidFunction = std::function<void()>;
    using BoolVoidFunction = std::function<bool()>;

    /// `heroGearManager` and `worldMap` may be null.
    WorldFtueTutorialManager(MenuSystems& menuSystems, const Universe& universe, const GameConfig& gameConfig,
                             UserProgression& userProgression, const Settings& settings, const MenuSetup& menuSetup,
                             HeroGearManager* heroGearManager, WorldMap* worldMap);
    ~WorldFtueTutorialManager();
    WorldFtueTutorialManager(const WorldFtueTutorialManager&) = delete;
    WorldFtueTutorialManager& operator=(const WorldFtueTutorialManager&) = delete;

    /// Once per frame, by the world menu.
    void Update();

    /// Opens a tutorial whether or not one shows; a null meta tutorial opens a container that closes at once.
    void ShowTutorial(TutorialState state, const MetaTutorial* metaTutorial, const std::string& tutorialPopupId,
                      VoidFunction closeCallback = {}, BoolVoidFunction shouldStayOpenCriteria = {},
                      VoidFunction onNextCallback = {}, const LocationConfig* onlyAllowUserToPressLocation = nullptr,
                      const StringReplaceParameters* localizationParameters = nullptr);
    bool TryShowTutorial(TutorialState state, const MetaTutorial* metaTutorial, const std::string& tutorialPopupId,
                         VoidFunction closeCallback);
    /// Ends the tutorial as the player would, running its close callback when its popup was on its last step.
    void CompleteCurrentTutorial();
    /// Removes the tutorial silently: no tracking, no callbacks.
    void DestroyCurrentTutorial();
    bool TryCompleteTutorial(TutorialState state);

    /// A lesson that the director ended: the step it stood on, and whether it was passed, ended as the player ends
    /// it or past its last step, or thrown away unfinished. `serial` counts the ends from the first.
    struct EndedLesson {
        const MetaTutorial* lesson = nullptr;
        int step = -1;
        bool passed = false;
        int serial = 0;
    };
    /// The last lessons ended, oldest first.
    const std::deque<EndedLesson>& EndedLessons() const { return endedLessons; }
    /// How many lessons the director has ended.
    int EndedCount() const { return endedCount; }

    bool IsShowingTutorial() const { return tutorialState != TutorialState::NotShowing; }
    TutorialState GetTutorialState() const { return tutorialState; }
    bool IsShowingFreeChestTutorial() const { return tutorialState == TutorialState::ShowingFreeChestTutorial; }
    bool IsShowingBonusLevelTutorial() const {
        return tutorialState == TutorialState::ShowingDwarvenDwellingsTutorialOnMap;
    }
    /// A tutorial shows with its popup on the screen; false once its popup has closed and its step waits for the
    /// player's move elsewhere, as the hero challenge's waits for the tournament.
    bool IsShowingTutorialPopup() const;
    /// The popup's current step has a dialog without a close button.
    bool IsShowingForcedActionTutorial() const;
    /// The reminder of the next battle shows: it only says where to go, and the map, the hero and the top bar stay
    /// the player's while it does.
    bool IsShowingTheNextBattleReminder() const;
    /// While the popup of a lesson that points at a place stands, taps on the map other than on that place are ignored.
    bool IsInputBlockedByTutorial() const;
    /// A blocked tap on a location plate goes through for the one location the tutorial allows.
    bool CanClickLocation(const LocationConfig* location) const;

    // The map
    void HighlightLocation(const LocationConfig* location, float zoom);
    /// Highlights the place of a lesson of the map's chain and brings it into view, only when the lesson will stand on
    /// the screen.
    void HighlightLocationFor(const MetaTutorial* lesson, const LocationConfig* location);
    /// Each frame of a map lesson that points at a place: the place is kept in view while the lesson stands on the
    /// screen; held back, it leaves the camera to the player.
    void HighlightLocationWhileShown(const LocationConfig* location);
    /// The map where it stands the player on arrival, once a lesson that held it on a mode's place has been closed:
    /// the arena's and the guild boss's point there again after every battle until the player goes, and the map, left
    /// on a place of an earlier world, would open there each time.
    void GiveTheMapBack();
    void UnHighlightLocation(const LocationConfig* location);
    void SetHighlightPosition(const LocationConfig* location);
    /// The main navigation's game-modes screen; null before the navigation exists.
    GameModesMenu* GetGameModesMenu() const;
    /// Opens the tutorial of a live event's poster on the game-modes screen; nothing without the poster.
    void ShowAppearedOnGmsTutorial(TutorialState state, GameModesMenuPanel* poster, const MetaTutorial* tutorial,
                                   const std::string& tutorialPopupId, FtueStep step);
    /// Each frame of those tutorials: keeps the poster in sight, or lets the chain choose again when it went.
    void FollowAppearedOnGmsTutorial(GameModesMenuPanel* poster, bool ends);
    void SetHighlightPosition(const LocationMarkerHolder* locationMarkerHolder);
    void FocusCurrentHighlightPositionOn(const Node* node);
    /// Registers a screen anchor that a dialog highlight names; a null element is ignored.
    void SetNamedAnchor(const std::string& name, const Node* element);
    /// The screen element registered under the name; null for none, or once it has gone.
    const Node* NamedAnchor(const std::string& name) const;
    /// The names of the top bar's hero button, the hero profile's spellbook button and the creature profile's Spell in
    /// the tutorials' content.
    static constexpr const char* kHeroButtonAnchor = "top-bar-hero";
    static constexpr const char* kHeroSpellsButtonAnchor = "hero-spells-button";
    static constexpr const char* kUnitSpellButtonAnchor = "unit-profile-spell";
    /// The collection's idols tab, the spellbook's Improve of the sun spell and the Craft of the idol and mastery
    /// popups, which the idol crafting and spell upgrade lessons point at while they lead there.
    static constexpr const char* kIdolsTabAnchor = "idols-tab";
    static constexpr const char* kSpellImproveButtonAnchor = "spell-improve-button";
    static constexpr const char* kIdolCraftButtonAnchor = "idol-craft-button";
    static constexpr const char* kSpellCraftButtonAnchor = "spell-craft-button";
    /// The spellbook's Craft and Equip of the spell that the craft lesson teaches, which its steps light.
    static constexpr const char* kSpellbookCraftButtonAnchor = "spellbook-craft-button";
    static constexpr const char* kSpellbookEquipButtonAnchor = "spellbook-equip-button";
    /// The gear picker's Done, which puts the chosen piece on.
    static constexpr const char* kGearDoneButtonAnchor = "gear-picker-done";
    /// The pre-game's collection lock, which its lessons light, and its unlock, which the last points at once the
    /// lock can be opened.
    static constexpr const char* kCollectionLockAnchor = "pre-game-collection-lock";
    static constexpr const char* kCollectionLockUnlockAnchor = "pre-game-collection-lock-unlock";
    /// Places the current popup's highlights that name a registered anchor on it; each frame while one shows.
    void UpdateTutorialHighlights();

    // What the shell and the screens tell
    void ShowTeam();
    void ShowStore(bool can);
    bool TryShowFreeChestStoreTutorial();
    bool TryCompleteFreeChestStoreTutorial();
    bool TryShowGuildTutorial();
    /// Each frame of the guild's lesson: ends it once the player opens a guild or is in one.
    void FollowGuildsTutorial();
    void TryShowGuildStoreTutorial(ViewSemaphore* viewSemaphore);
    void TryShowCrusadeMenuTutorial();
    void TryCompleteEquipSpellTutorial();
    void OnCheatLevel();
    /// A screen above the map is about to show a lesson of its own: the next-location pointer, which waits there
    /// unseen, gives its popup's screen back at once rather than at its next follow-up, so that one tutorial screen
    /// is alive at a time. It makes its popup again once the map shows.
    void SetAsideWaitingPointer();
    /// Whether a lesson that the player left before its end waits for their next battle before it is offered again.
    bool IsResting(const MetaTutorial* lesson) const { return lesson != nullptr && restingLessons.contains(lesson); }
    void Show(WorldMap* newWorldMap) { worldMap = newWorldMap; }
    void Close() { worldMap = nullptr; }
    void OnGameStateSynced();

    BasicPopupContainer* GetCurrentTutorial() const { return currentTutorial.get(); }
    const LocationConfig* GetOnlyAllowedLocation() const { return onlyAllowUserToPressLocation; }

    /// Indexes into the unlock table's progress tutorials whose popup has been closed in this run.
    static inline std::vector<int> viewedLocationTutorials;
    /// The tutorials without a designed popup that have been reported, once each for the run.
    static inline std::set<std::string> loggedMissingTutorials;
    static constexpr std::string_view kNextLocationPopupId = "map_next_location_tutorial";
    /// The step saved once the player has closed the reminder of the next battle, which then stays away for good.
    static constexpr std::string_view kNextBattleReminderClosedStep = "map_next_battle_reminder_closed";

private:
    // The priority chain
    void ShowTutorials();
    bool ShowShellTutorials();
    /// Whether the player can take a free offer of the tutorial now: one whose price cannot be paid, such as a reward
    /// whose items are all held to their limit, is not shown.
    bool CanTakeTutorialOffer(const std::shared_ptr<const Product>& offer) const;
    /// A free offer of the tutorial in the offer popup, once at a time, with its close, which a player without a back
    /// key needs to leave it. The dust's offer is left with its lesson; a `restsWhenClosed` offer, which has none, is
    /// left by itself: closed untaken, it waits for the next battle, as a lesson left does.
    void ShowTutorialOffer(const std::shared_ptr<const Product>& offer, bool restsWhenClosed);
    /// Whether a free offer of the tutorial was closed untaken since the last battle ended.
    bool IsResting(const std::shared_ptr<const Product>& offer) const {
        return offer != nullptr && restingOffers.contains(offer.get());
    }
    /// Puts the free offer that shows by itself to rest once its popup has closed.
    void RestClosedTutorialOffer();
    void ShowMapTutorials();
    /// The first due of the guild challenge screen's tutorials.
    void ShowGuildChallengeTutorials(GuildChallengeMenu& menu);
    void ShowGuildRaidMenuTutorials(GuildRaidMenu& raid);
    void ShowModeMenuTutorials();
    void ShowBossEventMenuTutorials(const BossEventMenu& menu, const MetaTutorials& tutorials);
    void ShowFestivalBossArenaPreGameTutorial(const PreGameMenu& preGame, const MetaTutorials& tutorials);
    void ShowMenusAboveMapTutorials();
    void ShowPreGameTutorials();
    void ShowOverviewTutorials();
    bool ShowLocationTutorial(int& index) const;
    void ShowEventAppearedOnMap(bool rainbow, const LocationConfig* location);
    void ShowGmsTutorial(bool map);
    void ShowAndCompleteClosableTutorial(const MetaTutorial* tutorial, TutorialState state,
                                         const std::string& tutorialPopupId, FtueStep ftueStep,
                                         ViewSemaphore* viewSemaphore, std::vector<VoidFunction> steps = {});

    // The follow-ups
    void UpdateCurrentTutorial();
    /// With lessons held back, a sequence that nothing on the screen ends marks its step and ends at once.
    bool EndSuppressedSequence();
    /// Each frame after the follow-up: the screen that the step stands on, once known, and the player leaving it.
    void FollowThePlayer();
    /// Whether the player is away from the screen that the current step stands on, given the screens now under the
    /// lesson; `under` tells that the step's screen closed onto one that stood under it, which the step now stands on.
    bool IsAwayFromTheStep(const std::vector<AModal*>& screens, bool& under) const;
    /// The player went from the step's screen elsewhere, by the back key, the shell's bars or a screen's own way out.
    void LeaveLesson(bool byBackKey = false);
    /// Before a screen's own lesson: a lesson whose screen the player has left goes at once.
    void LetGoOfALessonLeftBehind();
    /// The back key while a step shows: a step with a close takes it, as its close button; any other is left, and
    /// the key goes on to the screen under it.
    void OnBackKeyOverLesson(bool& consume);
    /// What a step that the player left had changed on its screens goes back as it was.
    void LeftLessonCleanUp();
    /// The screens that a lesson's popup stands on, the topmost first, outside the shell's bars and the lessons;
    /// none over the map and its overlay.
    std::vector<AModal*> ScreensUnderTheLesson() const;
    void OnEncounterCompleted();
    bool UpdateMapTutorial();
    bool UpdateCollectionTutorial();
    bool UpdateHeroTutorial();
    bool UpdatePreGameAndStoreTutorial();
    /// Each frame of an overview's collection-lock tutorial: points at the locked entry until it opens or goes.
    void FollowOverviewCollectionLockTutorial();
    void EndLocationTutorial(int index);
    void StartTutorialLocation(const LocationConfig* location);
    /// The tutorial location of the unlock table's progress tutorial of that index; null for none.
    const LocationConfig* ProgressTutorialLocation(int index) const;
    void OpenCraftOnSpellListSelect();
    /// The charges of the spell that the craft lesson teaches, which the player holds.
    int CraftLessonCharges() const;
    void OpenIdolMoldStep();

    // Helpers
    const MetaTutorials* Tutorials() const;
    bool Suppressed() const;
    /// Whether the lesson stands on the screen once asked for: designed, and lessons not held back.
    bool WillShow(const MetaTutorial* lesson) const;
    void Mark(FtueStep step);
    /// Marks the map's lesson of a place whose screen the player has opened.
    void MarkThePlacesOpened();
    /// Whether the player has closed the reminder of the next battle on this device or another.
    bool IsNextBattleReminderClosed() const;
    /// The reminder's popup was closed: when it is the reminder of the later battles, it stays away for good.
    void OnNextLocationPopupClosed(int marker);
    void Retire();
    bool IsMenuTransitionActive() const;
    bool IsNoModalVisible() const;
    /// Whether no modal but the given screen, itself a modal of the game modes' group as the collection is, stands
    /// visible.
    bool IsNoModalVisibleBut(AModal* screen) const;
    bool IsOnlyBaseMenus() const;
    /// A screen of the player's stands over the map, other than the tutorial's own popup.
    bool AScreenIsOverTheMap() const;
    /// A campaign battle that the closing of the game cut short has been counted as lost, and the map has not told
    /// the player yet: the pointer to the next battle waits until it has, since popups wait for the map's lessons.
    bool ACutShortBattleIsUntold() const;
    bool IsMapShowing() const;
    bool IsStoreShowing() const;
    bool IsGuildScreenShowing() const;
    bool IsGameModesScreenShowing() const;
    bool IsCollectionOpen() const;
    bool IsIdolsViewOpen() const;
    /// The collection's idols tab while it shows.
    IdolsMenu* GetOpenIdolsMenu() const;
    /// The idol that the tutorial's mold makes, as the idols tab lists it.
    const ItemConfig* CraftableIdolOfMold() const;
    bool IsUnitProfileOpen() const;
    bool IsAbilityCardOpen() const;
    bool IsHeroProfileOpen() const;
    bool IsSpellSlotViewOpen() const;
    bool IsPreGameOpen() const;
    bool IsGuildRaidMenuOpen() const;
    /// Whether the node's rectangle stands whole in sight: within the screen and within every mask above it, as a
    /// list's fold, which hides what of its rows runs past it.
    bool IsWholeInSight(const Node& node) const;
    /// While a hero-spell lesson lights the pre-game's spells, the sheet's list keeps their row whole in sight.
    void KeepTheHeroSpellsInSight();
    bool IsPostGameOpen() const;
    bool IsDownloadPopupOpen() const;
    bool IsBountyOverviewMenuOpen() const;
    bool IsTreasureCavesOverviewMenuOpen() const;
    bool IsPvpMenuOpen() const;
    bool IsUnitPickerShown() const;
    bool IsNotElite() const;
    /// Whether the map shows a marker for the place, which a lesson of the map points at; true without a map.
    bool IsOnTheMap(const LocationConfig* location) const;
    /// Whether the hero's spells are open, so that the hero profile shows its Spells button.
    bool HeroSpellsUnlocked() const;
    bool FollowingDragonOrCutscene() const;

    MenuSystems& menuSystems;
    const Universe& universe;
    const GameConfig& gameConfig;
    UserProgression& userProgression;
    const Settings& settings;
    const MenuSetup& menuSetup;
    HeroGearManager* heroGearManager = nullptr;
    WorldMap* worldMap = nullptr;
    TutorialState tutorialState = TutorialState::NotShowing;
    std::unique_ptr<BasicPopupContainer> currentTutorial;
    BoolVoidFunction currentTutorialStayOpenCriteria;
    const LocationConfig* raidTutorialLocation = nullptr;
    int currentLocationTutorialIndex = -1;
    FtueProgression& ftueProgression;
    const LocationConfig* eventLocation = nullptr;
    const LocationConfig* onlyAllowUserToPressLocation = nullptr;
    const ItemConfig* craftableIdolMold = nullptr;
    int currentModalId = -1;
    std::map<std::string, OptionalRef<Node>> namedAnchors;
    /// The next-location pointer's tutorial while the pointer waits away from the map without its popup.
    const MetaTutorial* waitingPointer = nullptr;
    int stepCounter = 0;
    /// The charges of the spell that the craft lesson teaches as its step on the spellbook opened: more once the player
    /// has crafted.
    int chargesBeforeTheCraft = 0;
    /// While true, a lesson that is shown is one that the chain or a screen opens, not a later step of one.
    bool opening = false;
    /// The first lesson of the sequence being shown, as the chain or a screen opened it.
    const MetaTutorial* openedLesson = nullptr;
    /// The screen that the current step stands on, known from the frame after it showed, and those under it; none
    /// for the map.
    std::vector<OptionalRef<AModal>> stepScreens;
    bool stepScreenKnown = false;
    bool stepOnMap = false;
    /// Since when the player has been away from the step's screen.
    std::optional<float> leftSince;
    static constexpr float kLeaveSeconds = 0.5f;
    /// Lessons that the player left before their end, until the next battle ends.
    std::set<const MetaTutorial*> restingLessons;
    /// The free offer shown by itself, while its popup stands, and the ones closed untaken, until the next battle ends.
    std::shared_ptr<const Product> shownTutorialOffer;
    std::set<const Product*> restingOffers;
    /// Containers that ended inside their own callbacks; they go at the start of the next frame.
    std::vector<std::unique_ptr<BasicPopupContainer>> retired;
    /// Notes how the current lesson ends, when one shows.
    void NoteEnd(bool passed);
    static constexpr size_t kEndsKept = 8;
    std::deque<EndedLesson> endedLessons;
    int endedCount = 0;
};

}  // namespace grix
