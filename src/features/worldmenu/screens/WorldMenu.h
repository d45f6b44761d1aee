#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/worldmenu/screens/WorldMapLocationPointer.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/WorldMenuScreen.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/buttons/OnlineButton.h"

namespace grix {

namespace engine {
class Animator;
}  // namespace engine

class AdsManager;
struct Chest;
class GameConfig;
class GlobalInput;
class HeroGearManager;
class MenuSetup;
class EventPopups;
class PopupsController;
class Settings;
class SoundPlayer;
class UserProgression;
class UserProgressionData;
class WorldFtueTutorialManager;
class WorldMap;
struct Encounter;
struct Item;
struct LocationConfig;
struct Product;
struct LiveEventProgressionData;
struct QuestInstanceConfig;
struct StartEncounterContext;
struct UnitTypeConfig;
struct Universe;

/// The main navigation shell of the meta game: the bottom bar with the store, team, play and guild buttons, the
/// world header over the campaign map with its chest progress, the location pointers at the screen edges and the
/// registry of open game-mode menus (play menus). Other screens navigate through it; it drives the automatic popups
/// every frame and takes the back key when nothing else is in front. One per run, made at once by the menu registry;
/// the world map hands itself over with Show and takes itself back with Close before a battle.
class WorldMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Screen = WorldMenuScreen;
    using DisplayMode = GameModesMenuDisplayMode;
    /// A menu of one game mode that is open over the play screen; it closes when another screen is chosen.
    struct PlayMenu {
        OptionalRef<Node> root;
        std::function<bool()> isOpen;
        std::function<void()> close;
    };
    using OnPlayCallback = std::function<void(std::shared_ptr<StartEncounterContext>, std::shared_ptr<Encounter>)>;

    GRIX_NESTED_ENUM(AppStartState, BeforeFirstShow = 0, IsFirstShow = 1, AfterFirstShow = 2);

    static constexpr std::string_view assetBundleGroup = "WorldMenu";
    static constexpr std::string_view toolTipAssetBundleGroup = "world-menu-tooltip";
    static constexpr std::string_view uiTrackingId = "WorldMenu";
    static constexpr int kDepth = 50;
    static constexpr int kToolTipDepth = 300;
    /// Whether this showing is the first since the application started or regained focus.
    static inline AppStartState appStartState = AppStartState::BeforeFirstShow;

    WorldMenu();
    ~WorldMenu() override;

    void Describe(Archive& archive) override;

    /// Once, by the menu registry. `adsManager`, `heroGearManager` and `globalInput` may be null in a test.
    void Init(const MenuReference& menuReference, AdsManager* adsManager, HeroGearManager* heroGearManager,
              GlobalInput* globalInput);

    // Showing the shell.
    /// Every showing over the world map; also shows the play screen and carries out a pending forced navigation.
    void Show(WorldMap* worldMap);
    /// Shown again after a cut-scene or a sequence, with the screen it was on; nothing during a battle.
    void Enable();
    /// Hidden without closing.
    void Disable();
    /// Lets go of the world map before a battle or a replay.
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    // Opening the main screens.
    void ShowStore(std::function<void()> onShowDone = {}, bool force = false,
                   std::shared_ptr<const Product> focusOnProduct = {});
    /// The store button: at the end of the frame, unless navigation is blocked.
    void ShowStoreDelayed(std::function<void()> onShowDone = {});
    void ShowPlay(bool force, bool redirectToCurrentPlayMenu, DisplayMode displayMode);
    void OnPlayButton();
    /// The play screen in its game-modes list.
    void BackToWorldMap() { ShowPlay(false, true, DisplayMode::GameModeScreen); }
    void ShowTeam() { ShowTeam(nullptr, nullptr); }
    /// The collection; with a unit, that unit's page, and with a quest as well, that quest's details.
    void ShowTeam(const UnitTypeConfig* directlyType, std::shared_ptr<QuestInstanceConfig> questInstanceConfig);
    void ShowGuild() { ShowGuild(false); }
    void ShowGuild(bool toLeaderboard);
    void ShowGuildLeaderboard() { ShowGuild(true); }
    void ShowHeroProfile();
    /// The quest overview with the battle pass.
    void ShowQuestOverviewMenu(std::shared_ptr<LiveEventProgressionData> liveEvent = {},
                               std::shared_ptr<QuestInstanceConfig> quest = {});
    /// Runs `onShow` unless the hero profile holds unsaved changes; then the hero profile asks first, and `onAbort`
    /// runs when the player stays.
    void TryNavigate(std::function<void()> onShow, std::function<void()> onAbort = {});
    /// Carries out the navigation that another screen left pending, and clears it.
    void OnForceNavigate();

    // The play menus.
    void RegisterPlayMenu(Node& root, std::function<bool()> isOpenDelegate, std::function<void()> closeDelegate);
    void RemovePlayMenu(const Node& playMenu);
    void CloseAllGameModeMenus();
    /// Set by the game-modes screen to reopen the mode menu that was shown last when the play screen returns.
    void SetShowCurrentPlayMenuCallback(std::function<void()> showCurrentPlayMenu);
    void ClearPlayIsOnGameMode() { showCurrentPlayMenu = {}; }
    const std::vector<PlayMenu>& PlayMenus() const { return playMenus; }
    const std::vector<Ref<WorldMapLocationPointer>>& LocationPointers() const { return locationPointers; }

    // Queries.
    /// A play menu is open.
    bool IsInSpecificGameModeMenu();
    bool IsMenuOnTop() { return !IsInSpecificGameModeMenu(); }
    /// The play area shows the campaign map and no play menu is open over it.
    bool IsOnMap();
    /// The world map is present and shown.
    bool IsOnWorldMap() const;
    /// No play menu is open and no other screen is visible on the modal stack.
    bool IsInMenuRoot();
    Screen GetCurrentScreen() const { return currentScreen; }
    /// Lights the bar's button of the screen without opening it, for a caller that has closed the screens itself.
    void LightScreen(Screen screen) { OnSwitchScreen(screen); }
    bool IsGuildDisabled() const;
    bool IsStoreDisabled() const;
    WorldMap* GetWorldMap() const { return worldMap.Get(); }
    /// The world map's scene is going away.
    void ForgetWorldMap(const WorldMap* map);
    PopupsController& GetPopupsController() { return *popupsController; }
    EventPopups& GetEventPopups() { return *eventPopups; }
    /// The part of the screen over the map that the bars, the header and the screen's sides leave clear, as shares
    /// of the screen from its lower left corner; empty while the shell is closed or has no laid-out pointer area.
    Rect GetClearViewArea() const;

    // The map.
    /// The campaign map (the elite one with `elite`), reloading a newer game config first.
    void ToMap(bool elite);
    /// Opens a map encounter's pre-game screen, on the map when `showMap`, its location brought into view.
    void ToPreGameMenu(std::shared_ptr<Encounter> encounter, bool showMap, OnPlayCallback onPlay,
                       std::function<void()> onAutoWin);
    void UpdateChestProgress(bool elite);
    /// The world map completed a level by a developer cheat.
    void OnCheatLevel();

    // The location pointers, for the tutorial director and the map.
    bool LocationPointersExist() const { return !locationPointers.empty(); }
    /// Whether the location has a pointer, shown at the edge or hidden while the location is in view.
    bool HasLocationPointer(const LocationConfig* location) const;
    bool IsLocationPointerVisible(const LocationConfig* location) const;
    Vector3 GetLocationPointerHighlightAnchorPos(const LocationConfig* location) const;
    /// With a location, every pointer of another location hides; with none, all show again.
    void HideAllLocationPointersExceptForLocation(const LocationConfig* location) {
        forcedOnlyPointerLocation = location;
    }
    bool IsShowingNextLocationTutorial() const;
    /// The tutorial director; null before Init.
    WorldFtueTutorialManager* GetWorldFtueTutorialManager() const { return worldFtueTutorialManager.get(); }
    /// Whether the tutorial director shows a tutorial; false without one.
    static bool IsShowingWorldTutorial(const MenuSystems& menus);

    /// Flies a collected dust or idol-core item from `position` to its button.
    void TriggerReward(const Item& item, int amount, Vector3 position);

    // Bound to buttons of the template.
    void OnShowTooltipButton();
    /// The chest at the end of the world's progress bar says what earns it.
    void OnChestProgressButton();
    void OnHideTooltipButton();
    void OnPreviousWorldButton() { ScrollToWorld(currentWorld - 1); }
    void OnNextWorldButton() { ScrollToWorld(currentWorld + 1); }

    /// The world whose middle location the world scroll buttons focus: below 0 counts as 0; past the last world,
    /// the last end-of-world location.
    const LocationConfig* GetScrollToWorldLocation(int world) const;
    /// The world the header names for a camera depth, by the template's thresholds; each is a strict less-than.
    int GetWorldIndex(float cameraDepth) const;
    int GetCurrentWorld() const { return currentWorld; }
    bool HasActiveChestQuest() const { return hasActiveChestQuest; }

    // The template.
    OptionalRef<Node> testEnvironmentIndicator;
    std::shared_ptr<engine::Material> defaultMaterial;
    std::shared_ptr<engine::Material> inactiveMaterial;
    OptionalRef<engine::UiImage> storeIcon;
    OptionalRef<engine::UiImage> guildIcon;
    /// The bottom bar.
    Ref<Node> mainMenuRoot;
    Ref<ButtonEx> storeButton;
    Ref<ButtonEx> playButton;
    Ref<ButtonEx> teamButton;
    Ref<ButtonEx> guildButton;
    OptionalRef<engine::Animator> storeButtonAnimator;
    OptionalRef<engine::Animator> playButtonAnimator;
    OptionalRef<engine::Animator> teamButtonAnimator;
    OptionalRef<engine::Animator> guildButtonAnimator;
    OptionalRef<Node> storeHighlight;
    OptionalRef<Node> storeSubtleHighlight;
    OptionalRef<Node> playHighlight;
    OptionalRef<Node> specialOfferToolTip;
    /// Only its presence is tested: without it the header never changes.
    OptionalRef<engine::Animator> headerAnimator;
    /// Camera depths, in scene units, at which the header moves on to the next world.
    float world2Position = 0;
    float world3Position = 0;
    float world4Position = 0;
    float world5Position = 0;
    OptionalRef<Node> headerGroup;
    OptionalRef<engine::Label> headerText;
    /// The discoverable-units tooltip layer.
    OptionalRef<Node> toolTip;
    OptionalRef<engine::Label> toolTipText;
    OptionalRef<Node> discoverableUnitsHeader;
    OptionalRef<Node> discoverableUnitsContainer;
    /// The hints shown when the guild or the store is pressed while still locked.
    OptionalRef<engine::CanvasGroup> guildTooltipCanvasGroup;
    OptionalRef<engine::CanvasGroup> storeTooltipCanvasGroup;
    OptionalRef<Node> locationPointerArea;
    OptionalRef<Node> canvasRectTransform;
    OptionalRef<WorldMapLocationPointer> locationPointerBlueprint;
    OptionalRef<Node> locationPointerRoot;
    OptionalRef<Node> chestProgressRoot;
    OptionalRef<engine::UiImage> chestProgressFill;
    OptionalRef<Node> chestProgressChestRoot;
    OptionalRef<MenuReward> creatureCollectionReward;
    OptionalRef<MenuReward> idolCollectionReward;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    /// Coming back to the game counts as a start for the popups; leaving it changes nothing.
    void OnApplicationFocus(bool focused) override;

private:
    friend struct WorldMenuButtons;

    void OnSwitchScreen(Screen screen);
    void ApplyButtonStates();
    DisplayMode GetContextDependentDisplayMode() const;
    void OnTeamButton();
    void OnGuildButton();
    void OnStoreConfirmed();
    void WireButtons();
    void FadeOutStore();
    void FadeOutGuild();
    Routine FadeOutGroup(engine::CanvasGroup* group, bool* fadingFlag);
    /// False, with the warning naming the blocker, while global navigation is blocked.
    bool CheckNavigationAllowed() const;
    void DropReleasedPlayMenus();
    void AddToModalStack();
    void UpdateIconMaterials();
    void UpdateTutorials();
    /// Makes the tutorial director and names the bottom buttons for its popups' highlights.
    void CreateTutorialDirector();
    void UpdateWorldTooltip(bool elite, bool force);
    void ScrollToWorld(int world);
    void UpdateLocationPointers();
    /// Where the plates of the map's places and of their names stand in view, in the pointer area's normalised units,
    /// for the pointers to keep off.
    std::vector<Rect> PlatesInView() const;
    /// The pointer of that location, made from the template when there is none; `dirty` is set for a new one.
    WorldMapLocationPointer* GetLocationPointer(const LocationConfig& location, bool& dirty);
    bool IsValidPointer(WorldMapLocationPointerType type, const LocationConfig* location) const;
    bool IsHiddenPointer(const WorldMapLocationPointer& pointer) const;
    void CheckBackKey();
    bool IsOnEliteMap() const;

    MenuReference menuReference;
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Universe* universe = nullptr;
    Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    HeroGearManager* heroGearManager = nullptr;
    GlobalInput* globalInput = nullptr;

    /// Turns empty by itself once the map is destroyed, so that no frame reads a map that is gone.
    OptionalRef<WorldMap> worldMap;
    Screen currentScreen = Screen::Play;
    bool extraSwitchScreenCall = false;
    std::function<void()> showCurrentPlayMenu;
    std::vector<PlayMenu> playMenus;
    int currentWorld = -1;
    bool hasActiveChestQuest = false;
    /// The reward of the quest whose chest the progress bar shows, which a tap on the chest lists.
    std::shared_ptr<const Reward> chestQuestReward;
    /// Places the chest's template in the chest progress unless it stands there already.
    void ShowChestOfProgress(const Chest& chest);
    /// The chest that the chest progress shows, and the template it was placed from.
    OptionalRef<Node> placedChest;
    OptionalRef<Node> placedChestBlueprint;
    /// At most one per location.
    std::vector<Ref<WorldMapLocationPointer>> locationPointers;
    std::vector<Vector2> locationPointerPositions;
    const LocationConfig* forcedOnlyPointerLocation = nullptr;
    /// Made in Init, rebuilt once (reinited) after the first or second unit is summoned, and ticked every frame after
    /// that. The first one is kept aside rather than destroyed, so that a popup it may still hold keeps its owner.
    std::unique_ptr<WorldFtueTutorialManager> worldFtueTutorialManager;
    std::unique_ptr<WorldFtueTutorialManager> replacedTutorialManager;
    bool reinited = false;
    std::unique_ptr<PopupsController> popupsController;
    /// Answers the controller's live-event popup chances.
    std::unique_ptr<EventPopups> eventPopups;
    bool storeButtonDown = false;
    bool playButtonDown = false;
    bool teamButtonDown = false;
    bool guildButtonDown = false;
    bool isFadingStoreTooltip = false;
    bool isFadingGuildTooltip = false;
    ScopedRoutine storeTooltipFade;
    ScopedRoutine guildTooltipFade;
};

}  // namespace grix
