#include "ui/framework/MenuSystems.h"

#include <algorithm>
#include <array>

#include "app/Globals.h"
#include "app/downloads/DownloadPopup.h"
#include "app/downloads/UpdateClientPopup.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/Browser.h"
#include "engine/device/Memory.h"
#include "features/ads/screens/AdsSequence.h"
#include "features/battlepass/screens/BattlePassClaimPopup.h"
#include "features/battlepass/screens/BattlePassVipWidgets.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/CheatInfoPopup.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"
#include "features/encounters/screens/UnlockableLockPopup.h"
#include "features/energy/screens/EnergyPopup.h"
#include "features/hero/screens/EquipmentItemsMenu.h"
#include "features/hero/screens/EquipmentWardrobeMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/idols/screens/IdolCraftingSequence.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/GameVictoryOutro.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/rating/screens/RatePopup.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/settings/screens/ConsentPopup.h"
#include "features/settings/screens/GameCenterConnectMenuFlow.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/settings/screens/SignInPopups.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/store/screens/CurrencyWidgets.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/GoldGiftPopup.h"
#include "features/store/screens/MultiOfferPopup.h"
#include "features/store/screens/NotEnoughDiamondsPopup.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/store/screens/SpecialOfferPopup.h"
#include "features/store/screens/StoreMenu.h"
#include "features/units/screens/AbilityInventoryPopup.h"
#include "features/units/screens/ConversionPopup.h"
#include "features/units/screens/ConversionPopups.h"
#include "features/units/screens/CreatureUnlockPopup.h"
#include "features/units/screens/FindItemMenu.h"
#include "features/units/screens/InventoryCard.h"
#include "features/units/screens/InventoryMenu.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/collection/StatDetailsTooltip.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/QuitPopup.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/lists/UiElementPool.h"
#include "ui/widgets/longpress/LongPressToUnitProfileMenuWidget.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/rewards/RewardsNotification.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

void Close(const std::vector<IMenu*>& menus) {
    for (IMenu* menu : menus) {
        menu->Close();
    }
}

void Release(const std::vector<IMenu*>& menus) {
    for (IMenu* menu : menus) {
        menu->Release();
    }
}

void AddOnce(std::vector<IMenu*>& group, IMenu* menu) {
    if (std::ranges::find(group, menu) == group.end()) {
        group.push_back(menu);
    }
}

}  // namespace

MenuSystems::MenuSystems(const MenuSetup& menuSetup, MenuCanvas& menuCanvas, const GameConfig& gameConfig,
                         Settings* settings, RootServices rootServices)
    : menuSetup(menuSetup),
      menuCanvas(menuCanvas),
      services(rootServices),
      menuReference{.userProgression = rootServices.userProgression,
                    .gameConfig = &gameConfig,
                    .universe = rootServices.universe,
                    .menuSetup = &menuSetup,
                    .menuSystems = this,
                    .settings = settings,
                    .soundPlayer = rootServices.soundPlayer,
                    .soundSetup = rootServices.soundSetup,
                    .viewSemaphore = &viewSemaphore},
      modalManager(menuCanvas),
      widgetInstantiator(std::make_unique<WidgetInstantiator>(
          gameConfig, menuSetup, *this, rootServices.universe, rootServices.userProgression,
          rootServices.userProgression != nullptr ? &rootServices.userProgression->userProgressionData : nullptr,
          rootServices.soundPlayer)),
      canvasTransform(*menuCanvas.safeCanvas),
      systemMemoryMb(engine::Memory::SystemMb()),
      gameConfig(gameConfig),
      settings(settings) {
    modalManager.settings = settings;
    modalManager.onModalAdded.Subscribe(this, &MenuSystems::ModalAdded);
    modalManager.onModalRemoved.Subscribe(this, &MenuSystems::ModalRemoved);
    engine::Browser::onNotOpened.Subscribe(this, &MenuSystems::TellBrowserNotOpened);
    UiElementBlueprintPoolContext::poolContainer = menuCanvas.poolSection.Get();
    initializationHelper.Init(*this, menuReference, services.adsManager);
    if (services.gameServices != nullptr) {
        gameCenterConnectMenuFlow =
            std::make_unique<GameCenterConnectMenuFlow>(*this, *services.gameServices, gameConfig);
        if (services.gameServices->googlePlayService) {
            signInPopups = std::make_unique<SignInPopups>(*this, *services.gameServices->googlePlayService);
        }
    }
    DeclareMenus();
}

MenuSystems::~MenuSystems() = default;

void MenuSystems::InitItemCard(ItemCard& card) {
    card.Init(menuReference, true, false);
    Node& node = card.GetNode();
    const Vector3 position = node.LocalPosition();
    node.SetLocalPosition({position.x, position.y, kItemCardDepth});
}

#define GRIX_MENU_GETTER(Type, holder, getter)                               \
    Type* MenuSystems::getter(bool canCreate) {                              \
        return holder != nullptr ? holder->GetOrCreate(canCreate) : nullptr; \
    }
GRIX_DECLARED_MENUS(GRIX_MENU_GETTER)
#undef GRIX_MENU_GETTER

template <class Self>
auto MenuSystems::GroupLists(Self& self) {
    using List = decltype(&self.miscMenusToClose);
    return std::array<std::pair<Groups, List>, 6>{{{MiscToClose, &self.miscMenusToClose},
                                                   {GameModeToClose, &self.gameModeMenusToClose},
                                                   {TooltipToClose, &self.tooltipsToClose},
                                                   {MetaToRelease, &self.metaMenuToRelease},
                                                   {GentleBattleToRelease, &self.gentleBattleMenuToRelease},
                                                   {BattleToRelease, &self.battleMenuToRelease}}};
}

void MenuSystems::FileIntoGroups(IMenu& menu, unsigned groups) {
    for (const auto& [group, list] : GroupLists(*this)) {
        if ((groups & group) != 0) {
            AddOnce(*list, &menu);
        }
    }
}

unsigned MenuSystems::GroupsOf(const IMenu& menu) const {
    unsigned groups = None;
    for (const auto& [group, list] : GroupLists(*this)) {
        if (std::ranges::find(*list, &menu) != list->end()) {
            groups |= group;
        }
    }
    return groups;
}

void MenuSystems::RegisterAsMiscMenuToClose() {
    if (currentInitializeMenu == nullptr) {
        GrixLogger::LogError("RegisterMenuRelease must be called from Menu Init");
        return;
    }
    AddOnce(miscMenusToClose, currentInitializeMenu);
}

std::optional<int> MenuSystems::PurgeLimit() const {
    if (hasReceivedMemoryWarning || (settings != nullptr && settings->IsForceHasReceivedLowMemoryWarning())) {
        return gameConfig.maxNumMenusToKeepAfterMemoryWarning;
    }
    if (systemMemoryMb < gameConfig.storeLowMemoryDeviceThresholdMb ||
        (settings != nullptr && settings->IsForceLowMemoryDevice())) {
        return gameConfig.maxNumMenusToKeepOnLowMemoryDevice;
    }
    return std::nullopt;
}

void MenuSystems::Update() {
    if (const std::optional<int> limit = PurgeLimit()) {
        PurgeLeastRecentlyOpenedMenus(*limit);
    }
    modalManager.Update();
    activeTransitions.Update(engine::Time::Delta());
    StepToastsAsideForLessons();
}

void MenuSystems::StepToastsAsideForLessons() {
    // A lesson points at what it speaks of, often near the top where the toasts stand: the toasts up step aside for
    // it, those queued wait, and both come back once it is over.
    const bool lesson = IsShowingTutorial();
    if (lesson == toastsAsideForLesson) {
        return;
    }
    NotificationView* view = GetNotificationView(false);
    if (view == nullptr) {
        return;
    }
    toastsAsideForLesson = lesson;
    if (lesson) {
        view->Hide(kLessonToastReason);
    } else {
        view->UnHide(kLessonToastReason);
    }
}

int MenuSystems::PurgeLeastRecentlyOpenedMenus(int numMenusToKeep) {
    int released = 0;
    size_t position = 0;
    while (position < lastClosedMenus.size() && std::cmp_greater(lastClosedMenus.size(), numMenusToKeep)) {
        IMenu* menu = lastClosedMenus[position];
        if (ShouldReleaseMenu(*menu)) {
            Node* releasedNode = menu->GetSceneNode();
            menu->Release();
            TestAllocations();
            WorldMenu* shell = GetWorldMenu(false);
            if (shell != nullptr && releasedNode != nullptr) {
                shell->RemovePlayMenu(*releasedNode);
            }
            lastClosedMenus.erase(lastClosedMenus.begin() + static_cast<std::ptrdiff_t>(position));
            ++released;
        } else {
            TestAllocations();
            ++position;
        }
    }
    return released;
}

bool MenuSystems::ShouldReleaseMenu(const IMenu& menu) const {
    const auto contains = [&](const std::vector<IMenu*>& group) {
        return std::ranges::find(group, &menu) != group.end();
    };
    return contains(metaMenuToRelease) || contains(battleMenuToRelease);
}

void MenuSystems::DidReceiveMemoryWarning() {
    hasReceivedMemoryWarning = true;
    const int released = PurgeLeastRecentlyOpenedMenus(gameConfig.maxNumMenusToKeepOnMemoryWarning);
    ReleaseMainNavigationMenusData();
    GrixLogger::AddBreadcrumb(fmt::format("Released {} menus", released));
    GrixLogger::LogWarning("Released {} menus.", released);
    onDidReceiveMemoryWarning();
}

void MenuSystems::TestAllocations() {
    if (MainNavigationMenus* navigation = GetMainNavigationMenus(false); navigation != nullptr && settings != nullptr) {
        navigation->TestAllocations(settings->allocTester);
    }
}

void MenuSystems::ReleaseMainNavigationMenusData() {
    if (MainNavigationMenus* navigation = GetMainNavigationMenus(false)) {
        navigation->ReleaseData();
    }
}

void MenuSystems::CloseAllGameModeScreens() {
    Close(gameModeMenusToClose);
}

void MenuSystems::CloseAllMiscMenus() {
    modalManager.DeleteSnapShot();
    Close(miscMenusToClose);
}

void MenuSystems::CloseAllTooltips() {
    Close(tooltipsToClose);
}

void MenuSystems::ReleaseMetaMenus() {
    Release(metaMenuToRelease);
}

void MenuSystems::ReleaseBattleMenus(bool gently) {
    if (!gently) {
        Release(battleMenuToRelease);
    }
    Release(gentleBattleMenuToRelease);
}

void MenuSystems::ModalAdded(const std::string&, Node* modal, bool) {
    if (modal == nullptr) {
        return;
    }
    for (IMenu* menu : createdMenus) {
        if (menu->GetSceneNode() != modal) {
            continue;
        }
        const auto closed =
            std::ranges::find_if(lastClosedMenus, [&](const IMenu* held) { return held->GetSceneNode() == modal; });
        if (closed != lastClosedMenus.end()) {
            lastClosedMenus.erase(closed);
        }
    }
}

void MenuSystems::ModalRemoved(const std::string&, Node* modal) {
    if (modal == nullptr || modal->IsActiveInHierarchy()) {
        return;
    }
    for (IMenu* menu : createdMenus) {
        if (menu->GetSceneNode() != modal) {
            continue;
        }
        IMenu* closing = nullptr;
        const auto closed =
            std::ranges::find_if(lastClosedMenus, [&](const IMenu* held) { return held->GetSceneNode() == modal; });
        if (closed != lastClosedMenus.end()) {
            closing = *closed;
            lastClosedMenus.erase(closed);
        } else {
            closing =
                *std::ranges::find_if(createdMenus, [&](const IMenu* held) { return held->GetSceneNode() == modal; });
        }
        lastClosedMenus.push_back(closing);
    }
}

void MenuSystems::StartTransition() {
    activeTransitions.AddBlocker(std::string(kTransitionBlocker), kTransitionTimeout);
}

void MenuSystems::EndTransition() {
    activeTransitions.RemoveBlocker(std::string(kTransitionBlocker));
}

bool MenuSystems::IsBlockingGameInput() const {
    return modalManager.IsModalVisible(nullptr, true);
}

bool MenuSystems::CanOpenMenus() const {
    // While a start is on its way, another menu would open over the battle that is about to load.
    const PreGameMenu* preGame = preGameMenu != nullptr ? preGameMenu->Get() : nullptr;
    return preGame == nullptr || !IsMenuOpen(preGame) || !preGame->WaitingForPlay();
}

bool MenuSystems::IsPreGameMenuInitialised() const {
    return preGameMenu != nullptr && preGameMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsPostGameMenuInitialised() const {
    return postGameMenu != nullptr && postGameMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsLevelUpMenuInitialised() const {
    return levelUpMenu != nullptr && levelUpMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsUnitProfileMenuInstantiated() const {
    return unitProfileMenu != nullptr && unitProfileMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsSettingsMenuInitialised() const {
    return settingsMenu != nullptr && settingsMenu->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsPurchasePopupInitialised() const {
    return purchasePopup != nullptr && purchasePopup->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsEnergyPoupInstantiated() const {
    return energyPopup != nullptr && energyPopup->GetOrCreate(false) != nullptr;
}

bool MenuSystems::IsInMenus() {
    WorldMenu* shell = GetWorldMenu(false);
    MainNavigationMenus* navigation = GetMainNavigationMenus(false);
    if (shell == nullptr || navigation == nullptr) {
        return true;
    }
    return shell->GetCurrentScreen() != WorldMenuScreen::Play ||
           navigation->GetPlayAreaDisplayMode() != GameModesMenuDisplayMode::CampaignOverlay || !shell->IsMenuOnTop();
}

bool MenuSystems::IsNavigationPromptOpen() {
    return IsMenuOpen(GetNavigationPrompt(false));
}

bool MenuSystems::IsMenuOpen(const AModal* menu) {
    return menu != nullptr && !menu->IsDestroyed() && menu->GetNode().IsActiveInHierarchy() && menu->IsOpen(false);
}

}  // namespace grix
