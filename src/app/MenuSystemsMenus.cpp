// The registry's side that knows screens: its construction, which declares every folder's menus, and the questions
// about particular menus.
#include <utility>

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/logging/GrixLogger.h"
#include "engine/device/Browser.h"
#include "engine/device/Memory.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/settings/screens/GameCenterConnectMenuFlow.h"
#include "features/settings/screens/SignInPopups.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {

// The registry hands out its own address in menuReference and to the widget instantiator while it
// is still being built, so the receivers should not ask it for menus before the body below has
// run. menuCanvas.safeCanvas must already be set, as it is dereferenced here. Members are
// initialised in the order of their declaration in the class, whatever the order of this list.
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
    // Shared state and not a member: if a second MenuSystems is built, its canvas takes over as
    // the pool container. It is set before the eager menus are instantiated at the end.
    UiElementBlueprintPoolContext::poolContainer = menuCanvas.poolSection.Get();
    initializationHelper.Init(*this, menuReference, services.adsManager);
    // Without game services both helpers stay null, and the sign-in popups also need the Google
    // Play service.
    if (services.gameServices != nullptr) {
        gameCenterConnectMenuFlow =
            std::make_unique<GameCenterConnectMenuFlow>(*this, *services.gameServices, gameConfig);
        if (services.gameServices->googlePlayService) {
            signInPopups = std::make_unique<SignInPopups>(*this, *services.gameServices->googlePlayService);
        }
    }
    onDidReceiveMemoryWarning.Subscribe(this, [] {});
    // Marks the time in which DeclareMenus runs and is cleared before anything is ordered or
    // built. Eager menus come last, once the declarations are complete and in their final order.
    declaring = true;
    DeclareMenus();
    declaring = false;
    OrderAsTheTable();
    InstantiateEagerMenus();
}

// Defaulted here and not in a header because unique_ptr needs the complete types of what it
// deletes, and their headers are included above.
MenuSystems::~MenuSystems() = default;

// Walks the closed menus from the front and releases those that ShouldReleaseMenu allows, until
// numMenusToKeep are left or the end is reached. With five closed, three to keep and the second
// one refused, it releases the first and the third and returns 2. If many are refused, more than
// numMenusToKeep can remain.
int MenuSystems::PurgeLeastRecentlyOpenedMenus(int numMenusToKeep) {
    int released = 0;
    size_t position = 0;
    // std::cmp_greater compares the unsigned size with the signed limit by value. With a plain
    // comparison, a limit of -1 would turn into a huge number and nothing would be released.
    while (position < lastClosedMenus.size() && std::cmp_greater(lastClosedMenus.size(), numMenusToKeep)) {
        IMenu* menu = lastClosedMenus[position];
        if (ShouldReleaseMenu(*menu)) {
            // Fetched before Release, as the menu may have let go of its node by the time the
            // shell is told to remove it.
            Node* releasedNode = menu->GetSceneNode();
            menu->Release();
            TestAllocations();
            auto* shell = MenuOf(worldMenu, false);
            if (shell != nullptr && releasedNode != nullptr) {
                shell->RemovePlayMenu(*releasedNode);
            }
            // Erasing moves the next menu into this position, so position is not advanced here;
            // doing so would skip that menu.
            lastClosedMenus.erase(lastClosedMenus.begin() + static_cast<std::ptrdiff_t>(position));
            ++released;
        } else {
            TestAllocations();
            ++position;
        }
    }
    return released;
}

bool MenuSystems::CanOpenMenus() const {
    // While a start is on its way, another menu would open over the battle that is about to load.
    const PreGameMenu* preGame = preGameMenu != nullptr ? preGameMenu->Get() : nullptr;
    // Opening is blocked in one case: the pre-game menu exists, is open and is waiting for play. A
    // missing or closed one blocks nothing.
    return preGame == nullptr || !IsMenuOpen(preGame) || !preGame->WaitingForPlay();
}

// True means that the menu has been built, not that it is open. This and the similar checks below
// look it up with false, so asking does not create it.
bool MenuSystems::IsPreGameMenuInitialised() const {
    return MenuOf(preGameMenu, false) != nullptr;
}

bool MenuSystems::IsPostGameMenuInitialised() const {
    return MenuOf(postGameMenu, false) != nullptr;
}

bool MenuSystems::IsLevelUpMenuInitialised() const {
    return MenuOf(levelUpMenu, false) != nullptr;
}

bool MenuSystems::IsUnitProfileMenuInstantiated() const {
    return MenuOf(unitProfileMenu, false) != nullptr;
}

bool MenuSystems::IsSettingsMenuInitialised() const {
    return MenuOf(settingsMenu, false) != nullptr;
}

bool MenuSystems::IsPurchasePopupInitialised() const {
    return MenuOf(purchasePopup, false) != nullptr;
}

bool MenuSystems::IsEnergyPoupInstantiated() const {
    return MenuOf(energyPopup, false) != nullptr;
}

bool MenuSystems::IsPlayerProfileMenuInitialised() const {
    return MenuOf(playerProfileMenu, false) != nullptr;
}

bool MenuSystems::IsGuildBossDefeatedPopupInitialised() const {
    return MenuOf(guildBossDefeatedPopup, false) != nullptr;
}

bool MenuSystems::IsGuildBossPlayerBuffsPopupInitialised() const {
    return MenuOf(guildBossPlayerBuffsPopup, false) != nullptr;
}

bool MenuSystems::IsEmberCavesBuffsPopupInitialised() const {
    return MenuOf(emberCavesBuffsPopup, false) != nullptr;
}

// Asks whether the slide-up is open, unlike the checks above, and treats a missing one as closed.
bool MenuSystems::IsGuildInfoSlideUpOpen() const {
    return guildInfoSlideUp != nullptr && static_cast<const IMenu*>(guildInfoSlideUp)->IsOpen();
}

// Ids are matched exactly, and one that is not listed gets the general live event popup. With
// canCreate false the result can be null, if that popup has not been built.
LiveEventPopup* MenuSystems::GetLiveEventPopup(std::string_view popupId, bool canCreate) {
    if (popupId == "popup_battlepass_started") {
        return MenuOf(liveEventBattlePassPopup, canCreate);
    }
    if (popupId == "popup_crosspromotion") {
        return MenuOf(liveEventCrossPromotionPopup, canCreate);
    }
    if (popupId == "popup_equipment_set") {
        return MenuOf(liveEventEquipmentSetPopup, canCreate);
    }
    if (popupId == "popup_postcard_portrait") {
        return MenuOf(liveEventPostcardPortraitPopup, canCreate);
    }
    return MenuOf(liveEventPopup, canCreate);
}

// False only when the player is on the bare map: the shell is on the Play screen, the play area
// shows the campaign overlay and nothing lies over the shell. On the Store screen the first test
// already gives true. If the shell or the navigation is not built yet, the answer is also true.
bool MenuSystems::IsInMenus() {
    auto* shell = MenuOf(worldMenu, false);
    auto* navigation = MenuOf(mainNavigationMenus, false);
    if (shell == nullptr || navigation == nullptr) {
        return true;
    }
    return shell->GetCurrentScreen() != WorldMenuScreen::Play ||
           navigation->GetPlayAreaDisplayMode() != GameModesMenuDisplayMode::CampaignOverlay || !shell->IsMenuOnTop();
}

void MenuSystems::ShowGuildMenu(bool leaderboards) {
    GuildMenu* guild = GetGuildMenu();
    if (guild == nullptr) {
        return;
    }
    if (leaderboards) {
        guild->ShowLeaderboards();
    } else {
        guild->Show();
    }
}

bool MenuSystems::IsGuildMenuOpen() {
    const GuildMenu* guild = GetGuildMenu(false);
    return guild != nullptr && guild->IsOpen();
}

// Lets MainNavigationMenus close the guild without knowing its screen class. A guild that is not
// built or not open is left as it is.
void MenuSystems::CloseGuildMenu() {
    if (GuildMenu* guild = GetGuildMenu(false); guild != nullptr && guild->IsOpen()) {
        guild->Close();
    }
}

void MenuSystems::CloseFestivalGroundsMenu() {
    if (FestivalGroundsMenu* grounds = GetFestivalGroundsMenu(false); grounds != nullptr && grounds->IsOpen()) {
        grounds->Close();
    }
}

// The open check is the reverse of the one in CloseGuildMenu: data is released only while the
// guild is closed.
void MenuSystems::ReleaseGuildMenuData() {
    if (GuildMenu* guild = GetGuildMenu(false); guild != nullptr && !guild->IsOpen()) {
        guild->ReleaseData();
    }
}

// part counts from 0; MainNavigationMenus::TestAllocations has already taken 7 off its own number.
void MenuSystems::TestGuildMenuAllocations(int part) {
    if (GuildMenu* guild = GetGuildMenu(false); guild != nullptr && !guild->IsOpen()) {
        guild->TestAllocations(part);
    }
}

bool MenuSystems::IsNavigationPromptOpen() {
    return IsMenuOpen(GetNavigationPrompt(false));
}

}  // namespace grix
