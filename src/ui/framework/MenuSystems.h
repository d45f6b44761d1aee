#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "content/GameMode.h"
#include "content/world/DeepLink.h"
#include "core/engine/BlockerList.h"
#include "core/engine/SceneLoader.h"
#include "ui/framework/DeclaredMenus.h"
#include "ui/framework/InitializationHelper.h"
#include "ui/framework/Menu.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

class AModal;
class AdsManager;
class ConsentManager;
struct DebugMenuServices;
class ActiveBuildSettings;
class AssetBundleDownloader;
class BuildSettings;
class GameConfig;
class GameModesMenu;
class GameEventService;
class IStringReplaceParameters;
class GameServices;
class GlobalInput;
class HeroGearManager;
class IClientAPI;
class LogUploadManager;
class MenuCanvas;
class MenuSetup;
class MenuSystems;
class Settings;
class SoundPlayer;
class SoundSetup;
class UserProgression;
class UserProgressionData;
class GameCenterConnectMenuFlow;
class SignInPopups;
class WidgetInstantiator;
class WorldMap;
struct Encounter;
struct QuestInstanceConfig;
struct TweakValues;
struct Universe;

#define GRIX_FORWARD_MENU(Type, holder, accessor, kind) class Type;
GRIX_DECLARED_MENUS(GRIX_FORWARD_MENU)
#undef GRIX_FORWARD_MENU

/// The services of the composition root that the menus' init callbacks hand on; each may be null in a test.
struct MenuRootServices {
    const Universe* universe = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const ActiveBuildSettings* activeBuildSettings = nullptr;
    const BuildSettings* buildSettings = nullptr;
    GameEventService* gameEventService = nullptr;
    IClientAPI* clientApi = nullptr;
    AssetBundleDownloader* assetBundleDownloader = nullptr;
    GlobalInput* globalInput = nullptr;
    GameServices* gameServices = nullptr;
    UserProgression* userProgression = nullptr;
    const SoundSetup* soundSetup = nullptr;
    const TweakValues* tweakValues = nullptr;
    LogUploadManager* logUploadManager = nullptr;
    AdsManager* adsManager = nullptr;
    ConsentManager* consentManager = nullptr;
    /// The developer tools' own services; none where they are not built.
    const DebugMenuServices* debugMenu = nullptr;
    HeroGearManager* heroGearManager = nullptr;
};

/// The services that most menus take in their Init, filled once by the registry.
struct MenuReference {
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    Settings* settings = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const SoundSetup* soundSetup = nullptr;
    ViewSemaphore* viewSemaphore = nullptr;
};

/// The registry of every menu and popup: declares each once as a holder that makes it on first use, owns the modal
/// stack, closes whole groups of menus and releases the least recently closed ones under memory pressure. One per
/// run, built by the composition root, which drives it each frame and fixed step.
class MenuSystems : public Tracked {
public:
    /// The close and release groups that a declared menu may belong to.
    enum Groups : unsigned {
        None = 0,
        MiscToClose = 1 << 0,
        GameModeToClose = 1 << 1,
        TooltipToClose = 1 << 2,
        MetaToRelease = 1 << 3,
        GentleBattleToRelease = 1 << 4,
        BattleToRelease = 1 << 5,
    };

    static constexpr std::string_view kTransitionBlocker = "UI_TRANSITION";
    static constexpr float kTransitionTimeout = 5;

    using RootServices = MenuRootServices;
    /// The event of a handled memory warning: no arguments, no result.
    using DidReceiveMemoryWarningFunction = Event<>;

    /// `menuSetup` names every menu's template.
    MenuSystems(const MenuSetup& menuSetup, MenuCanvas& menuCanvas, const GameConfig& gameConfig, Settings* settings,
                RootServices rootServices = {});
    ~MenuSystems();
    MenuSystems(const MenuSystems&) = delete;
    MenuSystems& operator=(const MenuSystems&) = delete;

    const MenuSetup& menuSetup;
    MenuCanvas& menuCanvas;
    RootServices services;
    /// Copied into the Init of the menus that take it.
    MenuReference menuReference;
    ModalManager modalManager;
    /// What the player last saw in each feature's menus.
    MenuStates states;
    InitializationHelper initializationHelper;
    BlockerList activeTransitions{"MenuTransitions"};
    /// Keeps the world's popups, tutorials and presentations from overlapping; whoever shows the popups counts its
    /// delayed releases down.
    ViewSemaphore viewSemaphore;
    /// Fills the widget slots of data-driven layouts.
    std::unique_ptr<WidgetInstantiator> widgetInstantiator;
    /// Loads the unit profile's own scene; handed to the unit profile menu.
    SceneLoaderUtil unitProfileSceneLoader;
    /// Raised after a memory warning was handled; it starts with one handler that does nothing.
    DidReceiveMemoryWarningFunction onDidReceiveMemoryWarning;
    /// The parent of every menu.
    Node& canvasTransform;
    /// The machine's memory, read once; a device below the content's threshold keeps fewer closed menus.
    int systemMemoryMb = 0;
    /// What the player sees of the platform sign-ins; none without game services.
    std::unique_ptr<GameCenterConnectMenuFlow> gameCenterConnectMenuFlow;
    std::unique_ptr<SignInPopups> signInPopups;

    // The screen classes are named in full: a property shares its class's name.
#define GRIX_MENU_HOLDER(Type, holder, accessor, kind) Menu<::grix::Type>* holder = nullptr;
    GRIX_DECLARED_MENUS(GRIX_MENU_HOLDER)
#undef GRIX_MENU_HOLDER

    // The accessors' bodies are in MenuSystems.cpp, made by the same table, so that an includer compiles none of them.
#define GRIX_MENU_ACCESSOR_Getter(Type, holder, accessor) ::grix::Type* accessor(bool canCreate = true);
#define GRIX_MENU_ACCESSOR_Property(Type, holder, accessor) ::grix::Type* accessor();
#define GRIX_MENU_ACCESSOR_Holder(Type, holder, accessor)
#define GRIX_MENU_ACCESSOR(Type, holder, accessor, kind) GRIX_MENU_ACCESSOR_##kind(Type, holder, accessor)
    GRIX_DECLARED_MENUS(GRIX_MENU_ACCESSOR)
#undef GRIX_MENU_ACCESSOR
#undef GRIX_MENU_ACCESSOR_Holder
#undef GRIX_MENU_ACCESSOR_Property
#undef GRIX_MENU_ACCESSOR_Getter

    /// The menu that a feature declared by its class alone, with no holder of the table: made on first use with
    /// `canCreate`; none when no menu of that class was declared. Of a class that several holders declare, the first.
    template <class T>
    T* GetMenu(bool canCreate = true) {
        for (IMenu* menu : createdMenus) {
            auto* holder = dynamic_cast<MenuHolder*>(menu);
            if (holder != nullptr && holder->MenuType() == typeid(T)) {
                return MenuOf(static_cast<Menu<T>*>(holder), canCreate);
            }
        }
        return nullptr;
    }

    const std::vector<IMenu*>& CreatedMenus() const { return createdMenus; }
    const std::vector<IMenu*>& LastClosedMenus() const { return lastClosedMenus; }
    bool HasReceivedMemoryWarning() const { return hasReceivedMemoryWarning; }
    /// The close and release groups that the menu is filed into.
    unsigned GroupsOf(const IMenu& menu) const;

    /// Declares one menu: lazily made from its bundle on first use, or at once. A menu made at once that the registry
    /// declares as it is built is made once every menu is declared, in the order of the table.
    template <class T>
    Menu<T>& CreateMenu(AssetBundleReference reference, std::function<void(T&)> initCallback, bool lazy,
                        unsigned groups = None) {
        const bool deferred = !lazy && declaring;
        auto holder = std::make_unique<Menu<T>>(
            std::move(reference),
            [this, initCallback = std::move(initCallback)](T& menu, Menu<T>& self) {
                InvokeInitCallback(self, initCallback, menu);
            },
            canvasTransform, lazy ? DynamicMenuLoadType::KeepUnloadedOnDisk : DynamicMenuLoadType::InstantiateDirectly,
            deferred);
        if (deferred) {
            eagerMenus.push_back(holder.get());
        }
        return Declare(std::move(holder), groups);
    }

    /// Both item cards are popups without a parent, drawn in front of the menus they open over.
    void InitItemCard(ItemCard& card);
    static constexpr float kItemCardDepth = -800;

    /// Files the menu whose Init is running into the miscellaneous menus that navigation closes.
    void RegisterAsMiscMenuToClose();

    void Update();
    void FixedUpdate() { modalManager.FixedUpdate(); }
    void DidReceiveMemoryWarning();
    /// Releases closed menus, least recently closed first, until `numMenusToKeep` are left; answers how many went.
    int PurgeLeastRecentlyOpenedMenus(int numMenusToKeep);
    bool ShouldReleaseMenu(const IMenu& menu) const;
    /// The developer allocation test of the main navigation, when it exists, by the local settings' value.
    void TestAllocations();
    /// Under memory pressure: the main navigation, when it exists, lets its closed areas release their data.
    void ReleaseMainNavigationMenusData();

    void CloseAllGameModeScreens();
    void CloseAllMiscMenus();
    void CloseAllTooltips();
    void ReleaseMetaMenus();
    void ReleaseBattleMenus(bool gently);

    // Deep links and menu links
    /// Opens the destination that the link's first part names; false when nothing was started. `questInstanceConfig`
    /// serves a quest link and `encounter` an encounter link, whose play button then forces `returnLink`.
    bool NavigateTo(const DeepLink& link, std::shared_ptr<QuestInstanceConfig> questInstanceConfig = {},
                    std::shared_ptr<Encounter> encounter = {}, std::optional<DeepLink> returnLink = {});
    /// The game-modes screen, moved to that mode.
    void ToGameMode(GameMode mode);
    /// The play area shown as the game-modes screen; null when the main navigation has none.
    GameModesMenu* ShowGameModes();
    /// A menu link such as "storeSection.Gems|questMenu.quests", its terms and parameters resolved first: one (key,
    /// value) pair per item, split at the item's first ".". Nothing is trimmed.
    static std::vector<std::pair<std::string, std::string>> ParseMenuLinks(std::string_view menuLink,
                                                                           const IStringReplaceParameters* parameters);
    /// Carries the pairs out in order; what the vocabulary does not know does nothing.
    void TriggerMenuLinks(const std::vector<std::pair<std::string, std::string>>& menuLinks,
                          UserProgressionData& userProgressionData);
    /// The offer of Ravez's Well, over the store.
    void ShowZereviVoru();
    /// The store, focused on the display location `section` when one is given; `callback` runs once it is up.
    void ShowStore(const std::string& section, std::function<void()> callback);

    void StartTransition();
    void EndTransition();
    bool IsTransitionActive() const { return activeTransitions.IsBlocked(); }
    bool IsBlockingGameInput() const;
    /// False only while the pre-game menu waits for the player to start the battle.
    bool CanOpenMenus() const;
    /// False exactly while the world menu is on its play screen over the campaign map with no play menu open.
    bool IsInMenus();
    // Whether a menu exists; none of these makes it.
    bool IsPreGameMenuInitialised() const;
    bool IsPostGameMenuInitialised() const;
    bool IsLevelUpMenuInitialised() const;
    bool IsUnitProfileMenuInstantiated() const;
    bool IsSettingsMenuInitialised() const;
    bool IsPurchasePopupInitialised() const;
    bool IsEnergyPoupInstantiated() const;
    bool IsPlayerProfileMenuInitialised() const;
    bool IsGuildBossDefeatedPopupInitialised() const;
    bool IsGuildBossPlayerBuffsPopupInitialised() const;
    bool IsEmberCavesBuffsPopupInitialised() const;
    bool IsGuildInfoSlideUpOpen() const;
    /// The live-event popup that shows a popup id: the battle pass's, the cross promotion's, the equipment set's and
    /// the portrait postcard's have their own, every other id the generic one. Ids compare exactly.
    LiveEventPopup* GetLiveEventPopup(std::string_view popupId, bool canCreate = true);
    /// Builds the hero's looks for the menus that show the hero; given by the composition root, null without views.
    HeroGearManager* GetHeroGearManager() const { return services.heroGearManager; }
    bool IsShowingTutorial() const { return modalManager.HasOpenTutorialMenus(); }
    static bool IsMenuOpen(const AModal* menu);
    /// Whether the navigation prompt after loot is open; it is not made for the question.
    bool IsNavigationPromptOpen();
    /// The guild screen, which the main navigation opens on its leaderboards or as it was, closes, and asks to let go
    /// of its search results and to run its developer probe while it is closed; none is made but to show it.
    void ShowGuildMenu(bool leaderboards);
    bool IsGuildMenuOpen();
    void CloseGuildMenu();
    void ReleaseGuildMenuData();
    /// The festival grounds close when they are open; none is made for it.
    void CloseFestivalGroundsMenu();
    void TestGuildMenuAllocations(int part);

private:
    /// Whoever asked for a web page that no browser opened (no browser on the device, an opener that failed): the
    /// message popup says so and shows the address, so that the player can read it elsewhere.
    void TellBrowserNotOpened(const std::string& url);
    template <class T>
    Menu<T>& Declare(std::unique_ptr<Menu<T>> holder, unsigned groups) {
        Menu<T>& declared = *holder;
        FileIntoGroups(declared, groups);
        createdMenus.push_back(&declared);
        holders.push_back(std::move(holder));
        return declared;
    }

    template <class T>
    void InvokeInitCallback(IMenu& menu, const std::function<void(T&)>& initCallback, T& menuImpl) {
        currentInitializeMenu = &menu;
        if (auto* release = dynamic_cast<IMenuRelease*>(&menuImpl)) {
            menu.SetMenuRelease(release);
        }
        if (initCallback) {
            initCallback(menuImpl);
        }
        currentInitializeMenu = nullptr;
    }

    /// Declares every folder's menus, in the order of their folders.
    void DeclareMenus();
    /// Puts the declared holders in the order of the registry's table, in `createdMenus` and under the canvas, where
    /// the menus declared by their class alone keep their places.
    void OrderAsTheTable();
    /// Makes the menus declared to be made at once, in the order of `createdMenus`; the modal stack gets the toasts'
    /// view as soon as it is made.
    void InstantiateEagerMenus();
    /// The world map that the world menu shows, when there is one.
    WorldMap* WorldMapOfTheShell();
    void FocusNextLocation();
    void FileIntoGroups(IMenu& menu, unsigned groups);
    /// Each group with its list, for this registry or a const one.
    template <class Self>
    static auto GroupLists(Self& self);
    void ModalAdded(const std::string& trackingId, Node* modal, bool trackingEnabled);
    void ModalRemoved(const std::string& trackingId, Node* modal);
    /// How many closed menus this frame keeps; none on a device with memory to spare.
    std::optional<int> PurgeLimit() const;
    /// Hides the hideable toasts while a lesson shows, and lets them back once none does.
    void StepToastsAsideForLessons();
    static constexpr const char* kLessonToastReason = "Lesson";

public:
    /// Given by the composition root; read by the menus' init callbacks.
    const GameConfig& gameConfig;
    Settings* settings;

private:
    std::vector<std::unique_ptr<IMenu>> holders;
    std::vector<IMenu*> createdMenus;
    std::vector<IMenu*> lastClosedMenus;
    bool hasReceivedMemoryWarning = false;
    bool toastsAsideForLesson = false;
    std::vector<IMenu*> miscMenusToClose;
    std::vector<IMenu*> gameModeMenusToClose;
    std::vector<IMenu*> tooltipsToClose;
    std::vector<IMenu*> metaMenuToRelease;
    std::vector<IMenu*> gentleBattleMenuToRelease;
    std::vector<IMenu*> battleMenuToRelease;
    IMenu* currentInitializeMenu = nullptr;
    /// True while the folders declare their menus at construction.
    bool declaring = false;
    /// The menus to make at once, as they were declared.
    std::vector<MenuHolder*> eagerMenus;
};

}  // namespace grix
