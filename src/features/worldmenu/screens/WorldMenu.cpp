/*
 * Runs the shell around the world map: the bar of store, team, play and guild buttons, the screen
 * that is current, and the route back to the map. Init takes the shared systems, Show attaches a
 * map and opens the play area, and the Show methods for single screens check locks, tutorials and
 * downloads before they hand over to MainNavigationMenus. OnSwitchScreen is where currentScreen
 * changes, and it closes the registered game mode menus when the player leaves the play area.
 * Requests left in ForceNavigation by an earlier screen are carried out after the map is shown,
 * then cleared. Pointers to the map and the systems may be null, so the methods test them before
 * use.
 */
#include "features/worldmenu/screens/WorldMenu.h"

#include <algorithm>
#include <typeindex>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "features/bounties/screens/BountyMenu2.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/liveevents/screens/EventPopups.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/store/screens/StoreMenu.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/downloads/DownloadUtils.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/PopupsController.h"
#include "ui/framework/QuitPopup.h"
#include "ui/input/ForceNavigation.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/utils/UIUtilsPopups.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix {

WorldMenu::WorldMenu()
    : popupsController(std::make_unique<PopupsController>()), eventPopups(std::make_unique<EventPopups>()) {}

// Defaulted here, where the headers of the owned PopupsController, EventPopups and
// WorldFtueTutorialManager are included, because deleting those objects needs their full types.
WorldMenu::~WorldMenu() = default;

void WorldMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, testEnvironmentIndicator, defaultMaterial, inactiveMaterial, storeIcon, guildIcon,
                mainMenuRoot, storeButton, playButton, teamButton, guildButton, storeButtonAnimator, playButtonAnimator,
                teamButtonAnimator, guildButtonAnimator, storeHighlight, storeSubtleHighlight, playHighlight,
                specialOfferToolTip, headerAnimator, world2Position, world3Position, world4Position, world5Position,
                headerGroup, headerText, toolTip, toolTipText, discoverableUnitsHeader, discoverableUnitsContainer,
                guildTooltipCanvasGroup, storeTooltipCanvasGroup, locationPointerArea, canvasRectTransform,
                locationPointerBlueprint, locationPointerRoot, chestProgressRoot, chestProgressFill,
                chestProgressChestRoot, creatureCollectionReward, idolCollectionReward);
    GRIX_METHODS(archive, OnShowTooltipButton, OnHideTooltipButton, OnPreviousWorldButton, OnNextWorldButton,
                 OnChestProgressButton);
}

// Must run before Show. The ads manager is taken from menuSystems->services, not from the
// parameter. Missing systems don't stop the setup: the parts that depend on them are left out, and
// later methods test for that.
void WorldMenu::Init(const MenuReference& reference, [[maybe_unused]] AdsManager* adsManager,
                     HeroGearManager* gearManager, GlobalInput* input) {
    menuReference = reference;
    menuSystems = reference.menuSystems;
    userProgression = reference.userProgression;
    // Points into userProgression, so it is valid for as long as that object lives and has to be
    // set again whenever userProgression changes.
    userProgressionData = userProgression != nullptr ? &userProgression->userProgressionData : nullptr;
    universe = reference.universe;
    settings = reference.settings;
    menuSetup = reference.menuSetup;
    gameConfig = reference.gameConfig;
    soundPlayer = reference.soundPlayer;
    heroGearManager = gearManager;
    globalInput = input;
    isTrackingEnabled = false;

    SetActiveNullSafe(toolTip.Get(), false);
    SetActiveNullSafe(specialOfferToolTip.Get(), false);
    // Comes after the assignments above because it reads those fields and passes them on by
    // reference.
    CreateTutorialDirector();
    WireButtons();
    popupsController->Init(menuReference, globalInput,
                           menuSystems != nullptr ? menuSystems->services.gameEventService : nullptr, heroGearManager,
                           menuSystems != nullptr ? menuSystems->services.adsManager : nullptr);
    // The event popups take references, so each pointer is tested before it is dereferenced. With
    // one of them null, the popups stay uninitialised and are not subscribed, so a popup request
    // never reaches them.
    if (menuSystems != nullptr && menuReference.viewSemaphore != nullptr && userProgression != nullptr &&
        universe != nullptr && gameConfig != nullptr && settings != nullptr) {
        eventPopups->Init(*menuReference.viewSemaphore, *userProgression, *universe, *menuSystems, *gameConfig,
                          *settings);
        popupsController->onEventPopupRequested.Subscribe(eventPopups.get(), &EventPopups::OnRequest);
    }
}

// Leaves worldFtueTutorialManager empty when a required system is null, which is why its users
// test it first. heroGearManager and worldMap are not required and may be passed as null; Show
// hands over the current map later.
void WorldMenu::CreateTutorialDirector() {
    if (menuSystems == nullptr || universe == nullptr || gameConfig == nullptr || userProgression == nullptr ||
        settings == nullptr || menuSetup == nullptr) {
        return;
    }
    worldFtueTutorialManager = std::make_unique<WorldFtueTutorialManager>(
        *menuSystems, *universe, *gameConfig, *userProgression, *settings, *menuSetup, heroGearManager, worldMap.Get());
    // The tutorial code finds the bar's buttons by these names, so a name changed here must change
    // wherever a tutorial refers to it. A button that isn't set gets no anchor.
    const std::pair<const char*, ButtonEx*> anchors[] = {{"store-button", storeButton.Get()},
                                                         {"team-button", teamButton.Get()},
                                                         {"play-button", playButton.Get()},
                                                         {"guild-button", guildButton.Get()}};
    for (const auto& [name, button] : anchors) {
        if (button != nullptr) {
            worldFtueTutorialManager->SetNamedAnchor(name, &button->GetNode());
        }
    }
}

// Passing null keeps the map from the previous call. The map is stored first because the tutorial
// manager, the elite check and the navigation below all read worldMap.
void WorldMenu::Show(WorldMap* newWorldMap) {
    if (newWorldMap != nullptr) {
        worldMap = newWorldMap;
        // Unsubscribing first keeps a single subscription when Show is called again with the same
        // map; otherwise one cheat event would run OnCheatLevel several times.
        worldMap->onCheatLevel.Unsubscribe(this, &WorldMenu::OnCheatLevel);
        worldMap->onCheatLevel.Subscribe(this, &WorldMenu::OnCheatLevel);
    }
    // The first call goes from BeforeFirstShow to IsFirstShow, and the second and later ones give
    // AfterFirstShow. Regaining focus sets IsFirstShow again, and the next Show then moves it on
    // to AfterFirstShow.
    appStartState =
        appStartState == AppStartState::BeforeFirstShow ? AppStartState::IsFirstShow : AppStartState::AfterFirstShow;

    SetActiveNullSafe(specialOfferToolTip.Get(), false);
    if (worldFtueTutorialManager) {
        worldFtueTutorialManager->Show(worldMap.Get());
    }
    GetNode().SetActive(true);
    AddToModalStack();
    UpdateIconMaterials();

    storeButtonDown = false;
    playButtonDown = false;
    teamButtonDown = false;
    guildButtonDown = false;
    UIUtils::UpdateAllRedDots(GetNode());

    // The grant comes before ShowPlay because GetContextDependentDisplayMode looks at whether the
    // third unit is unlocked, so the display mode is chosen with the grant already made.
    if (userProgression != nullptr && userProgression->ftueProgression->WaitingToUnlockThirdUnit() &&
        gameConfig != nullptr && gameConfig->standardUnits.thirdUnit != nullptr) {
        userProgression->unitProgression->SummonUnit(gameConfig->standardUnits.thirdUnit, true, true);
    }

    if (worldMap != nullptr) {
        // With force set, ShowPlay doesn't call OnShowWorld itself, so the call below is the one
        // that tells the map. Passing false here could announce the map twice.
        ShowPlay(true, true, GetContextDependentDisplayMode());
        worldMap->OnShowWorld();
    }
    UpdateChestProgress(IsOnEliteMap());
    // A new player's dragon intro hides every menu. What the last screen asked for waits for its end, when the map
    // shows the shell again.
    if (worldMap == nullptr || !worldMap->FollowingDragon()) {
        OnForceNavigate();
    }
}

void WorldMenu::AddToModalStack() {
    if (menuSystems != nullptr) {
        menuSystems->modalManager.Add(*this, std::string(uiTrackingId), kDepth, false, ModalGroup::WorldMenu);
    }
}

// Brings the bar back on the screen it had when it was disabled, since Disable leaves
// currentScreen alone. While a battle is loaded, nothing happens.
void WorldMenu::Enable() {
    if (Loader::IsInGame()) {
        return;
    }
    GetNode().SetActive(true);
    AddToModalStack();
    switch (currentScreen) {
        case Screen::Store:
            // Forced, because the player was already in the store: the tutorial checks in
            // ShowStore could otherwise refuse to reopen it.
            ShowStore({}, true, {});
            break;
        case Screen::Play:
        case Screen::Guild:
            // These two restore just the current screen and the buttons, without navigating.
            // ShowGuild would be no use here: with currentScreen already Guild it returns early
            // unless the guild raid menu is open.
            OnSwitchScreen(currentScreen);
            break;
        case Screen::HeroProfile:
            ShowHeroProfile();
            break;
        case Screen::BattlePass:
            ShowQuestOverviewMenu();
            break;
        case Screen::Team:
            ShowTeam();
            break;
    }
}

void WorldMenu::Disable() {
    GetNode().SetActive(false);
}

void WorldMenu::Close() {
    if (worldFtueTutorialManager) {
        worldFtueTutorialManager->Close();
    }
    for (const Ref<WorldMapLocationPointer>& pointer : locationPointers) {
        if (pointer) {
            pointer->Close();
        }
    }
    // Cleared after the tutorials and pointers have closed, so they are shut down while worldMap
    // is still set.
    worldMap = nullptr;
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

// Called for a map that is going away. A map other than the current one is ignored, so an old map
// that goes late can't detach the new one that Show has already stored. Unlike Close, the menu
// stays active and its asset bundles stay loaded.
void WorldMenu::ForgetWorldMap(const WorldMap* map) {
    if (worldMap != map) {
        return;
    }
    worldMap = nullptr;
    // The tutorial director and the pointers look through the map: they let go of it too.
    if (worldFtueTutorialManager) {
        worldFtueTutorialManager->Close();
    }
    for (const Ref<WorldMapLocationPointer>& pointer : locationPointers) {
        if (pointer) {
            pointer->Close();
        }
    }
}

// Writes the button states again from currentScreen, so the bar is right after being reactivated
// even if nobody calls OnSwitchScreen.
void WorldMenu::OnEnable() {
    AModal::OnEnable();
    ApplyButtonStates();
}

void WorldMenu::OnDisable() {
    AModal::OnDisable();
    if (worldFtueTutorialManager) {
        worldFtueTutorialManager->DestroyCurrentTutorial();
    }
}

// Losing focus is ignored. On return the popups controller is told, and the app start state is set
// as if the app had just been opened.
void WorldMenu::OnApplicationFocus(bool focused) {
    if (!focused) {
        return;
    }
    popupsController->OnApplicationFocusGained();
    appStartState = AppStartState::IsFirstShow;
}

// Without progression data the guild counts as locked. IsStoreDisabled answers the other way:
// missing data leaves the store enabled.
bool WorldMenu::IsGuildDisabled() const {
    return userProgression == nullptr || !userProgression->ftueProgression->HasUnlockedGuilds();
}

// The store can be locked only in the new first-time flow; with newFtueFlowEnabled off this is
// false whatever the progress.
bool WorldMenu::IsStoreDisabled() const {
    return gameConfig != nullptr && gameConfig->newFtueFlowEnabled && userProgression != nullptr &&
           !userProgression->ftueProgression->HasUnlockedStore();
}

// isOnEliteMap is static and can outlive a map, so it counts only while a map is attached.
bool WorldMenu::IsOnEliteMap() const {
    return worldMap != nullptr && WorldMap::isOnEliteMap;
}

// The game mode list is chosen when three things hold: the third unit is unlocked, the
// GmsIntroShown step is completed and at least one game mode is unlocked. A player with the unit
// and the intro but no unlocked mode still gets the campaign map, as does missing data.
WorldMenu::DisplayMode WorldMenu::GetContextDependentDisplayMode() const {
    if (userProgressionData == nullptr || gameConfig == nullptr) {
        return DisplayMode::CampaignOverlay;
    }
    const FtueProgressionData& ftue = userProgressionData->ftue;
    if (ftue.HasUnlockedThirdUnit() && ftue.IsStepCompleted(FtueStep::GmsIntroShown)) {
        return LockProgression::IsAnyGameModeUnlocked(*userProgressionData, *gameConfig) ? DisplayMode::GameModeScreen
                                                                                         : DisplayMode::CampaignOverlay;
    }
    return DisplayMode::CampaignOverlay;
}

// Screens

void WorldMenu::OnSwitchScreen(Screen screen) {
    DropReleasedPlayMenus();
    if (screen != Screen::Play) {
        // Loops over a copy because a close delegate may call RemovePlayMenu, which erases from
        // playMenus and would invalidate the iterators of a loop over the vector itself.
        for (const PlayMenu& playMenu : std::vector<PlayMenu>(playMenus)) {
            if (playMenu.close) {
                playMenu.close();
            }
        }
    }
    currentScreen = screen;
    ApplyButtonStates();
}

// With currentScreen at Team, the team animator gets Active true, the other three get false, and
// the team button stops taking presses. HeroProfile and BattlePass have no button here, so all
// four animators go inactive.
void WorldMenu::ApplyButtonStates() {
    const std::pair<OptionalRef<engine::Animator>*, Screen> animators[] = {{&storeButtonAnimator, Screen::Store},
                                                                           {&teamButtonAnimator, Screen::Team},
                                                                           {&playButtonAnimator, Screen::Play},
                                                                           {&guildButtonAnimator, Screen::Guild}};
    for (const auto& [animator, screen] : animators) {
        if (*animator) {
            (*animator)->SetBool("Active", currentScreen == screen);
        }
    }
    if (teamButton) {
        teamButton->SetInteractable(currentScreen != Screen::Team);
    }
}

// force overrides the tutorial checks but not HasArea, so a store area that doesn't exist is never
// opened. onShowDone runs only once the store has really been navigated to, not on an early
// return.
void WorldMenu::ShowStore(std::function<void()> onShowDone, bool force,
                          [[maybe_unused]] std::shared_ptr<const Product> focusOnProduct) {
    SetActiveNullSafe(specialOfferToolTip.Get(), false);
    if (userProgression == nullptr || gameConfig == nullptr || menuSystems == nullptr) {
        return;
    }
    FtueProgression& ftue = *userProgression->ftueProgression;
    // The new flow refuses the store only while BackToMap holds; the old flow also refuses it
    // during the collection tutorial.
    const bool allowed =
        gameConfig->newFtueFlowEnabled ? !ftue.BackToMap() : !ftue.InCollectionTutorial() && !ftue.BackToMap();
    if (worldFtueTutorialManager) {
        // Told even when the store is about to be refused, with the same condition that decides it
        // below.
        worldFtueTutorialManager->ShowStore(allowed || force);
    }
    if ((!allowed && !force) || !MainNavigationMenus::HasArea(Screen::Store)) {
        return;
    }

    // Repeats this call with the same arguments once the player units are there. The second
    // callback leads to the play area instead. Until then currentScreen is untouched, because
    // OnSwitchScreen comes after the wait.
    const auto again =
        Bind(this, [this, onShowDone, force, focusOnProduct] { ShowStore(onShowDone, force, focusOnProduct); });
    const auto back = Bind(this, [this] { ShowPlay(false, true, DisplayMode::None); });
    if (UIUtils::WaitForDownload(DownloadGroupId::PlayerUnits, again, back, *menuSystems)) {
        return;
    }

    OnSwitchScreen(Screen::Store);
    menuSystems->MainNavigationMenus()->ToStore();
    // A unit profile or pre-game menu that is still open is taken back, so that it doesn't stay
    // open along with the store.
    if (UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu(false); profile != nullptr && profile->IsOpen()) {
        profile->Back();
    }
    if (menuSystems->IsPreGameMenuInitialised() && MenuSystems::IsMenuOpen(menuSystems->GetPreGameMenu(false))) {
        menuSystems->GetPreGameMenu(false)->Back();
    }
    if (StoreMenu* store = menuSystems->GetStoreMenu(false); store != nullptr && focusOnProduct != nullptr) {
        store->FocusOnProduct(focusOnProduct, false);
    }
    if (onShowDone) {
        onShowDone();
    }
}

// Navigation blocking is checked at once, but currentScreen is read at the end of the frame, so a
// switch made in the meantime counts. If the store is already showing by then, only its focus is
// reset and ShowStore isn't called.
void WorldMenu::ShowStoreDelayed(std::function<void()> onShowDone) {
    if (!CheckNavigationAllowed()) {
        return;
    }
    UIUtils::WaitForEndOfFrame(*this, Bind(this, [this, onShowDone] {
        if (currentScreen != Screen::Store) {
            ShowStore(onShowDone, false, {});
            if (StoreMenu* store = menuSystems->GetStoreMenu(false)) {
                store->SetPurchaseContext(PurchaseContext::Store);
            }
        } else if (StoreMenu* store = menuSystems->GetStoreMenu(false)) {
            store->ResetFocus();
        }
    }));
}

// force tells that the caller informs the map itself, so OnShowWorld is skipped here.
// redirectToCurrentPlayMenu reopens the menu set through SetShowCurrentPlayMenuCallback, if there
// is one.
void WorldMenu::ShowPlay(bool force, bool redirectToCurrentPlayMenu, DisplayMode displayMode) {
    if (menuSystems == nullptr) {
        return;
    }
    // The list's sections come with their own downloads: the list shows once they are there.
    const GameModesMenu* screen = menuSystems->MainNavigationMenus()->GetPlayArea();
    // The wait applies just to the GameModeScreen display; the campaign map opens without it.
    // Returning here keeps the old screen current, and the callback starts over with the same
    // arguments.
    if (displayMode == DisplayMode::GameModeScreen && screen != nullptr && screen->NeedsDLC() &&
        UIUtils::WaitForDownload(DownloadGroupId::GameModesMenuFull,
                                 Bind(this, [this, force, redirectToCurrentPlayMenu,
                                             displayMode] { ShowPlay(force, redirectToCurrentPlayMenu, displayMode); }),
                                 {}, *menuSystems)) {
        return;
    }
    OnSwitchScreen(Screen::Play);
    extraSwitchScreenCall = true;
    menuSystems->MainNavigationMenus()->ToPlay(displayMode);
    if (userProgression != nullptr) {
        userProgression->ftueProgression->SetNavigateBackToMap(false);
    }
    // Whatever mode was asked for, a play area that shows the campaign map has brought the player back to it.
    const MainNavigationMenus* navigation = menuSystems->MainNavigationMenus();
    // Read after ToPlay, so it reflects where navigation has ended up. For example, the back key
    // on the mode list calls ShowPlay(false, false, CampaignOverlay), and once navigation reports
    // the map, OnShowWorld runs.
    if (!force && worldMap != nullptr && navigation != nullptr && navigation->IsOnMap()) {
        worldMap->OnShowWorld();
    }
    if (redirectToCurrentPlayMenu && showCurrentPlayMenu) {
        // Called through a copy, because the callback may set a new one through
        // SetShowCurrentPlayMenuCallback, and replacing a std::function while it runs would
        // destroy it under its own feet.
        const auto show = showCurrentPlayMenu;
        show();
    }
}

// directlyType, when given, is passed on so that navigation can go to that unit. The tutorial
// manager is told and the inspected step is marked complete before the checks, so both happen even
// if the screen is then refused.
void WorldMenu::ShowTeam(const UnitTypeConfig* directlyType, std::shared_ptr<QuestInstanceConfig> questInstanceConfig) {
    if (userProgression == nullptr || menuSystems == nullptr) {
        return;
    }
    if (worldFtueTutorialManager) {
        worldFtueTutorialManager->ShowTeam();
    }
    FtueProgression& ftue = *userProgression->ftueProgression;
    ftue.SetStepCompleted(FtueStep::CollectionMenuInspected, true);
    const bool freeChestTutorial = worldFtueTutorialManager && worldFtueTutorialManager->IsShowingFreeChestTutorial();
    if (ftue.BackToMap() || freeChestTutorial || !MainNavigationMenus::HasArea(Screen::Team)) {
        return;
    }
    OnSwitchScreen(Screen::Team);
    menuSystems->MainNavigationMenus()->ToTeam(directlyType, std::move(questInstanceConfig));
}

void WorldMenu::ShowGuild(bool toLeaderboard) {
    if (userProgression == nullptr || menuSystems == nullptr) {
        return;
    }
    // The guild screen opens again while the guild raid menu is open over it.
    const GuildRaidMenu* guildRaidMenu = menuSystems->GetGuildRaidMenu(false);
    const bool guildRaidMenuOpen = guildRaidMenu != nullptr && guildRaidMenu->IsOpen();
    FtueProgression& ftue = *userProgression->ftueProgression;
    const bool freeChestTutorial = worldFtueTutorialManager && worldFtueTutorialManager->IsShowingFreeChestTutorial();
    // Already being on the guild screen ends the call, except when the raid menu covers it. The
    // guild is also refused while locked, in the collection or free chest tutorial, and while
    // BackToMap holds.
    if ((currentScreen == Screen::Guild && !guildRaidMenuOpen) || IsGuildDisabled() || ftue.InCollectionTutorial() ||
        ftue.BackToMap() || freeChestTutorial || !MainNavigationMenus::HasArea(Screen::Guild)) {
        return;
    }
    // currentScreen changes when navigation calls this back, not when ShowGuild returns, so code
    // right after ShowGuild can't rely on Guild being current.
    const auto onNavigate = Bind(this, [this] { OnSwitchScreen(Screen::Guild); });
    MainNavigationMenus& navigation = *menuSystems->MainNavigationMenus();
    if (toLeaderboard) {
        navigation.ToGuildLeaderboard(onNavigate);
    } else {
        navigation.ToGuild(onNavigate);
    }
}

void WorldMenu::ShowHeroProfile() {
    if (menuSystems == nullptr || !MainNavigationMenus::HasArea(Screen::HeroProfile)) {
        return;
    }
    OnSwitchScreen(Screen::HeroProfile);
    menuSystems->MainNavigationMenus()->ToHeroProfile();
}

void WorldMenu::ShowQuestOverviewMenu(std::shared_ptr<LiveEventProgressionData> liveEvent,
                                      std::shared_ptr<QuestInstanceConfig> quest) {
    if (menuSystems == nullptr || !MainNavigationMenus::HasArea(Screen::BattlePass)) {
        return;
    }
    OnSwitchScreen(Screen::BattlePass);
    menuSystems->MainNavigationMenus()->ToQuestOverviewMenu(std::move(liveEvent), std::move(quest));
}

// With unsaved changes in an open hero profile, both callbacks go to its confirmation and nothing
// runs here. Otherwise onShow runs at once and onAbort is never used.
void WorldMenu::TryNavigate(std::function<void()> onShow, std::function<void()> onAbort) {
    if (HeroProfileMenu* hero = menuSystems != nullptr ? menuSystems->GetHeroProfileMenu(false) : nullptr;
        hero != nullptr && hero->IsOpen() && hero->HasUnsavedChanges(false)) {
        hero->ConfirmClose(std::move(onShow), std::move(onAbort));
        return;
    }
    if (onShow) {
        onShow();
    }
}

// A deep link with parts wins over a requested menu, and a link without parts falls through to the
// menu. The requested type is compared with each known menu in turn; an unknown type opens nothing
// but is still cleared at the end.
void WorldMenu::OnForceNavigate() {
    if (menuSystems == nullptr) {
        return;
    }
    menuSystems->CloseAllMiscMenus();
    if (ForceNavigation::deepLink.has_value() && !ForceNavigation::deepLink->parts.empty()) {
        // Copied, since NavigateTo may reach code that clears or replaces the static request while
        // the link is still being read.
        const DeepLink link = *ForceNavigation::deepLink;
        menuSystems->NavigateTo(link);
    } else if (ForceNavigation::menu.has_value()) {
        if (*ForceNavigation::menu == std::type_index(typeid(CollectionMenu))) {
            ShowTeam();
        } else if (*ForceNavigation::menu == std::type_index(typeid(UnitProfileMenu))) {
            ShowTeam(ForceNavigation::unit, ForceNavigation::questInstance);
        } else if (*ForceNavigation::menu == std::type_index(typeid(HeroProfileMenu))) {
            ShowHeroProfile();
        }
        if (*ForceNavigation::menu == std::type_index(typeid(StoreMenu))) {
            ShowStore();
            if (StoreMenu* store = menuSystems->GetStoreMenu(false)) {
                store->SetPurchaseContext(PurchaseContext::StoreForcedNavigation);
            }
        }
        if (*ForceNavigation::menu == std::type_index(typeid(PvpMenu))) {
            // The game mode requests below share this pattern: open the play area first, then ask
            // it for the mode. The redirect is off so that the menu last open there doesn't come
            // up in place of the requested one.
            ShowPlay(true, false, DisplayMode::None);
            if (GameModesMenu* play = menuSystems->MainNavigationMenus() != nullptr
                                          ? menuSystems->MainNavigationMenus()->GetPlayArea()
                                          : nullptr) {
                play->ToPvp();
            }
        }
        if (*ForceNavigation::menu == std::type_index(typeid(GuildMenu))) {
            ShowGuild(false);
        }
        if (*ForceNavigation::menu == std::type_index(typeid(CrusadeMenu))) {
            ShowPlay(true, false, DisplayMode::None);
            if (GameModesMenu* play = menuSystems->MainNavigationMenus() != nullptr
                                          ? menuSystems->MainNavigationMenus()->GetPlayArea()
                                          : nullptr) {
                play->ToCrusade();
            }
        }
        if (*ForceNavigation::menu == std::type_index(typeid(TreasureCavesMenu))) {
            ShowPlay(true, false, DisplayMode::None);
            if (GameModesMenu* play = menuSystems->MainNavigationMenus() != nullptr
                                          ? menuSystems->MainNavigationMenus()->GetPlayArea()
                                          : nullptr) {
                play->ToTreasureCaves(ForceNavigation::rarity);
            }
        }
        if (*ForceNavigation::menu == std::type_index(typeid(BossEventMenu))) {
            ShowPlay(true, false, DisplayMode::None);
            if (GameModesMenu* play = menuSystems->MainNavigationMenus() != nullptr
                                          ? menuSystems->MainNavigationMenus()->GetPlayArea()
                                          : nullptr) {
                play->ToBossEvent();
            }
        }
        if (*ForceNavigation::menu == std::type_index(typeid(GuildRaidMenu))) {
            ShowPlay(true, false, DisplayMode::None);
            if (GameModesMenu* play = menuSystems->MainNavigationMenus() != nullptr
                                          ? menuSystems->MainNavigationMenus()->GetPlayArea()
                                          : nullptr) {
                play->ToGuildBoss();
            }
        }
        if (*ForceNavigation::menu == std::type_index(typeid(TreasureCavesLiveMenu))) {
            ShowPlay(true, false, DisplayMode::None);
            if (GameModesMenu* play = menuSystems->MainNavigationMenus() != nullptr
                                          ? menuSystems->MainNavigationMenus()->GetPlayArea()
                                          : nullptr) {
                play->ToTreasureCavesLive();
            }
        }
        if (*ForceNavigation::menu == std::type_index(typeid(BountyMenu2))) {
            ShowPlay(true, false, DisplayMode::None);
            if (GameModesMenu* play = menuSystems->MainNavigationMenus() != nullptr
                                          ? menuSystems->MainNavigationMenus()->GetPlayArea()
                                          : nullptr) {
                play->ToBounties(ForceNavigation::rarity);
            }
        }
        if (*ForceNavigation::menu == std::type_index(typeid(QuestOverviewMenu))) {
            ShowQuestOverviewMenu({}, ForceNavigation::questInstance);
        }
    }
    // Makes a request work once; without this, the next Show would send the player to the same
    // place again. While Show holds back for the dragon intro, this isn't reached and the request
    // survives.
    ForceNavigation::Clear();
}

// No input object means nothing can block, so navigation is allowed. A refusal logs the id of the
// active blocker to show who holds it.
bool WorldMenu::CheckNavigationAllowed() const {
    if (globalInput == nullptr || !globalInput->IsNavigationBlocked()) {
        return true;
    }
    GrixLogger::LogWarning("Navigation blocked: {}", globalInput->GetActiveNavigationBlockerId().value_or(""));
    return false;
}

// Play menus

void WorldMenu::DropReleasedPlayMenus() {
    std::erase_if(playMenus, [](const PlayMenu& playMenu) { return !playMenu.root; });
}

// Doesn't look for an existing entry with the same root: registering twice gives two entries, so
// closing calls both delegates. RemovePlayMenu erases every match.
void WorldMenu::RegisterPlayMenu(Node& root, std::function<bool()> isOpenDelegate,
                                 std::function<void()> closeDelegate) {
    DropReleasedPlayMenus();
    playMenus.push_back({OptionalRef<Node>(root), std::move(isOpenDelegate), std::move(closeDelegate)});
}

void WorldMenu::RemovePlayMenu(const Node& playMenu) {
    std::erase_if(playMenus, [&](const PlayMenu& entry) { return !entry.root || entry.root.Get() == &playMenu; });
}

// Closes the menus without touching currentScreen. The entries stay registered unless a close
// delegate removes them, which is also why the loop runs over a copy.
void WorldMenu::CloseAllGameModeMenus() {
    for (const PlayMenu& playMenu : std::vector<PlayMenu>(playMenus)) {
        if (playMenu.close) {
            playMenu.close();
        }
    }
}

void WorldMenu::SetShowCurrentPlayMenuCallback(std::function<void()> callback) {
    showCurrentPlayMenu = std::move(callback);
}

// An entry without an isOpen delegate counts as closed. Not const, because it drops released
// entries first.
bool WorldMenu::IsInSpecificGameModeMenu() {
    DropReleasedPlayMenus();
    return std::ranges::any_of(playMenus,
                               [](const PlayMenu& playMenu) { return playMenu.isOpen && playMenu.isOpen(); });
}

// True when navigation shows the map and no game mode menu is open over it. IsOnWorldMap is a
// different question: whether the attached map's node is active, whatever lies on top.
bool WorldMenu::IsOnMap() {
    if (menuSystems == nullptr) {
        return false;
    }
    const MainNavigationMenus* navigation = menuSystems->MainNavigationMenus();
    return navigation != nullptr && navigation->IsOnMap() && !IsInSpecificGameModeMenu();
}

bool WorldMenu::IsOnWorldMap() const {
    return worldMap != nullptr && worldMap->GetNode().IsActive();
}

bool WorldMenu::IsInMenuRoot() {
    if (IsInSpecificGameModeMenu() || menuSystems == nullptr) {
        return false;
    }
    // The list of game modes is the play screen itself, as the map is: it stands on the stack only so that the map's
    // input and tutorials keep off it, and the back key leads from it to the map.
    const MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false);
    GameModesMenu* playScreen = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    return !menuSystems->modalManager.IsModalVisible(playScreen);
}

// Back key

void WorldMenu::OnModalBackButtonPressed(bool& consume) {
    if (toolTip && toolTip->IsActive()) {
        OnHideTooltipButton();
        consume = true;
        return;
    }
    if (!IsInMenuRoot() || consume || menuSystems == nullptr) {
        return;
    }
    const MainNavigationMenus& navigation = *menuSystems->MainNavigationMenus();
    // Missing progression data counts as locked, so on the map the back key then offers to quit.
    const bool gameModesLocked = userProgressionData == nullptr || !userProgressionData->ftue.HasUnlockedThirdUnit();
    if (navigation.IsInGMS()) {
        // From the list to its other face, the map.
        ShowPlay(false, false, GameModesMenu::DisplayMode::CampaignOverlay);
    } else if (IsOnMap() && gameModesLocked) {
        menuSystems->GetQuitPopup()->Show({});
    } else {
        // Covers the other screens and the map once the third unit is unlocked: on the map
        // gameModesLocked is then false, so the press acts like the play button instead of asking
        // to quit.
        OnPlayButton();
    }
    consume = true;
}

// Lets the player quit during a forced action tutorial by reading the key directly. It does
// nothing outside such a tutorial, while the tooltip is open, or when a game mode menu is open.
void WorldMenu::CheckBackKey() {
    if (!KeyboardInputUtil::BackButtonDown() || !worldFtueTutorialManager ||
        !worldFtueTutorialManager->IsShowingForcedActionTutorial()) {
        return;
    }
    if ((toolTip && toolTip->IsActive()) || IsInSpecificGameModeMenu() || menuSystems == nullptr) {
        return;
    }
    // A press that a screen took (closing the settings, say) is that screen's alone.
    if (menuSystems->modalManager.IsBackKeyHandled()) {
        return;
    }
    menuSystems->GetQuitPopup()->Show({});
}

}  // namespace grix
