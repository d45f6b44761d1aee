/*
 * Moves the main menu between its areas: store, collection, play, guild, hero profile and quests.
 * A move closes the open areas through CloseAllOpenMenus, then shows the target and this
 * component; some moves first check whether the target is already open or wait for a download. The
 * play and team menus are instantiated here under this node, while the others are fetched from
 * menuSystems, with false passed where a lookup must not create the menu. Init has to run before
 * any move, as it fills the pointers and menus that the rest work with.
 */
#include "ui/framework/MainNavigationMenus.h"

#include <vector>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "core/engine/RenderUtil.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "features/store/screens/StoreMenu.h"
#include "features/units/screens/CollectionMenu.h"
#include "platform/tracking/GameTrackingServices.h"
#include "platform/tracking/Trackers.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {
namespace {

// The main menus' mix comes in over half a second whenever an area of them opens.
constexpr float kMixerSnapshotTransitionTime = 0.5f;

}  // namespace

// Just the two blueprints are listed, since the menus made from them and the copied pointers are
// filled in by Init at run time.
void MainNavigationMenus::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, playMenuBlueprint, teamMenuBlueprint);
}

void MainNavigationMenus::Init(const MenuReference& menuReference, GameServices* gameServices, AdsManager* adsManager) {
    soundPlayer = menuReference.soundPlayer;
    soundSetup = menuReference.soundSetup;
    menuSystems = menuReference.menuSystems;
    // Points into the progression object, which must therefore outlive this component's use of it.
    // It stays null without a progression, and ToHeroProfile then does nothing.
    userProgressionData =
        menuReference.userProgression != nullptr ? &menuReference.userProgression->userProgressionData : nullptr;
    gameConfig = menuReference.gameConfig;
    gameTrackingServices = gameServices != nullptr ? gameServices->gameTrackingServices.get() : nullptr;
    // Without a player record the play area is the map alone, which its overlay shows.
    if (playMenuBlueprint) {
        playArea = RenderUtil::InstantiateBlueprint<GameModesMenu>(playMenuBlueprint.Get(), &GetNode());
        if (playArea) {
            playArea->Init(menuReference, gameTrackingServices, adsManager);
            // Starts inactive, so nothing of the play area is seen before ToPlay asks for a
            // display mode.
            playArea->GetNode().SetActive(false);
        }
    }
    // The collection, unlike the play area, needs a player record. Without one teamMenu stays
    // empty, and the other methods test for that before using it.
    if (teamMenuBlueprint && menuReference.userProgression != nullptr) {
        teamMenu = RenderUtil::InstantiateBlueprint<CollectionMenu>(teamMenuBlueprint.Get(), &GetNode());
        if (teamMenu) {
            teamMenu->Init(menuReference);
        }
    }
}

// Lookups here pass false, so a menu that was not built yet is not created merely to be closed.
// This component itself is not hidden; each move calls Show afterwards to make sure that it is
// visible.
void MainNavigationMenus::CloseAllOpenMenus() {
    if (menuSystems != nullptr) {
        if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
            topBar->ResetContext();
        }
    }
    if (teamMenu && teamMenu->IsOpen()) {
        teamMenu->Close();
    }
    if (menuSystems != nullptr) {
        if (StoreMenu* store = menuSystems->GetStoreMenu(false); store != nullptr && store->IsOpen()) {
            store->Close();
        }
    }
    if (playArea && playArea->IsOpen()) {
        playArea->Hide();
    }
    if (menuSystems != nullptr) {
        menuSystems->CloseGuildMenu();
    }
    if (menuSystems != nullptr) {
        if (HeroProfileMenu* hero = menuSystems->GetHeroProfileMenu(false); hero != nullptr && hero->IsOpen()) {
            hero->Close();
        }
    }
    if (menuSystems != nullptr) {
        if (QuestOverviewMenu* quests = menuSystems->GetQuestOverviewMenu(false);
            quests != nullptr && quests->IsOpen()) {
            quests->Close();
        }
    }
    if (menuSystems != nullptr) {
        menuSystems->CloseFestivalGroundsMenu();
    }
    if (menuSystems != nullptr) {
        menuSystems->CloseAllMiscMenus();
    }
}

// There is no default case, so a value outside the six listed falls through to the false at the
// end. A new area has to be added here before it counts as one.
bool MainNavigationMenus::HasArea(WorldMenuScreen area) {
    switch (area) {
        case WorldMenuScreen::Play:
            return true;
        case WorldMenuScreen::Store:
            return true;
        case WorldMenuScreen::Team:
            return true;
        case WorldMenuScreen::Guild:
            return true;
        case WorldMenuScreen::HeroProfile:
            return true;
        case WorldMenuScreen::BattlePass:
            return true;
    }
    return false;
}

void MainNavigationMenus::ToStore() {
    if (gameTrackingServices != nullptr && gameTrackingServices->uiTracker != nullptr) {
        const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
        bool green = false;
        // The count becomes a yes or no: 1 dot and 3 dots both track true, while 0 dots or a
        // missing calculator track false. It is read before the store shows, so the tracked value
        // is the state before this visit. The call needs green, but its value is not used.
        const bool redDot =
            globals != nullptr && globals->redDotCalculator != nullptr && globals->redDotCalculator->Store(green) > 0;
        gameTrackingServices->uiTracker->Show("store", redDot, false);
    }
    CloseAllOpenMenus();
    if (StoreMenu* store = menuSystems != nullptr ? menuSystems->GetStoreMenu() : nullptr) {
        store->Show();
    }
    SetMainMenuMixerSnapshot();
    Show();
}

// Opens the collection and, if directlyType is given, goes straight on to that unit. The quest
// popup depends on the unit: a questInstanceConfig without a directlyType shows no popup.
void MainNavigationMenus::ToTeam(const UnitTypeConfig* directlyType,
                                 std::shared_ptr<QuestInstanceConfig> questInstanceConfig) {
    if (gameTrackingServices != nullptr && gameTrackingServices->uiTracker != nullptr) {
        const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
        bool green = false;
        const bool redDot = globals != nullptr && globals->redDotCalculator != nullptr &&
                            globals->redDotCalculator->Collection(green) > 0;
        gameTrackingServices->uiTracker->Show("collection", redDot, false);
    }
    CloseAllOpenMenus();
    // Shown first: the collection starts its first-time guide as it shows, which an inactive parent would refuse.
    Show();
    if (CollectionMenu* collection = teamMenu.Get()) {
        collection->Show();
        if (directlyType != nullptr) {
            // Comes after the collection's own Show, so the unit opens on top of a collection that
            // is already showing.
            collection->OpenUnit(directlyType, nullptr, true);
            if (questInstanceConfig != nullptr && menuSystems != nullptr) {
                if (QuestDetailsPopupContainer* popup = menuSystems->GetQuestDetailsPopup()) {
                    popup->Show(questInstanceConfig, DeepLink::Create(DeepLink::DeepLinkPart::Quests));
                }
            }
        }
    }
    SetMainMenuMixerSnapshot();
    Show();
}

// Asking for the mode that is already showing returns at once, so nothing is closed, reopened or
// tracked a second time. Without a play area there is nothing to go to, and the current menus stay
// open.
void MainNavigationMenus::ToPlay(GameModesMenuDisplayMode gameModeScreen) {
    if (!playArea || playArea->IsShowingDisplayMode(gameModeScreen)) {
        return;
    }
    CloseAllOpenMenus();
    // Needed besides CloseAllOpenMenus, which touches the play area only when it is open and then
    // just hides it. This call runs in either case, before the new mode is shown.
    playArea->CloseOpenMenus();
    playArea->Show(gameModeScreen);
    playArea->TrackNavigation();
    Show();
}

// Gives None when the play area is closed or was not built, so callers can compare modes without
// checking for the play area themselves.
GameModesMenuDisplayMode MainNavigationMenus::GetPlayAreaDisplayMode() const {
    return IsPlayAreaOpen() ? playArea->GetDisplayMode() : GameModesMenuDisplayMode::None;
}

bool MainNavigationMenus::IsPlayAreaOpen() const {
    return playArea && playArea->IsOpen();
}

// The config check comes first and runs even if ToPlay then returns because the overlay is already
// showing. Globals that do not exist are not created for it.
void MainNavigationMenus::ToMap() {
    if (Globals* globals = Globals::GetDontCreate()) {
        globals->LoadGameConfigIfUpdated("ToMap");
    }
    ToPlay(GameModesMenuDisplayMode::CampaignOverlay);
}

void MainNavigationMenus::ToGuild(bool leaderboard, std::function<void()> onNavigate) {
    if (menuSystems == nullptr) {
        return;
    }
    // Holds its own copy of onNavigate, so the move further down cannot empty the one that the
    // download's callback will use.
    const auto open = Bind(this, [this, leaderboard, onNavigate] { OpenGuild(leaderboard, onNavigate); });
    // A cancelled download leaves the player where they are.
    if (!UIUtils::WaitForDownload(DownloadGroupId::Guild, open, {}, *menuSystems)) {
        // The result of WaitForDownload decides who opens the guild: on true it is left to the
        // callback, on false it happens here straight away.
        OpenGuild(leaderboard, std::move(onNavigate));
    }
}

// ToGuild has already returned if menuSystems is null, which is why it is used here without a
// check. onNavigate runs before any menu closes, and not until the wait for the download is over.
void MainNavigationMenus::OpenGuild(bool leaderboard, std::function<void()> onNavigate) {
    if (onNavigate) {
        onNavigate();
    }
    CloseAllOpenMenus();
    Show();
    if (gameTrackingServices != nullptr && gameTrackingServices->uiTracker != nullptr) {
        const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
        const bool redDot =
            globals != nullptr && globals->redDotCalculator != nullptr && globals->redDotCalculator->Guild() > 0;
        gameTrackingServices->uiTracker->Show("guild", redDot, false);
    }
    menuSystems->ShowGuildMenu(leaderboard);
    SetMainMenuMixerSnapshot();
}

// Passes itself as the callback when gear still has to be downloaded. The second run starts from
// the top, so the checks for missing data and for an already open profile are made again with the
// state of that moment.
void MainNavigationMenus::ToHeroProfile() {
    if (menuSystems == nullptr || userProgressionData == nullptr || gameConfig == nullptr) {
        return;
    }
    if (const HeroProfileMenu* open = menuSystems->GetHeroProfileMenu(false); open != nullptr && open->IsOpen()) {
        return;
    }
    const int heroLevel = userProgressionData->hero.level;
    const std::pair<int, DownloadGroupId> gearByLevel[] = {
        {gameConfig->downloadYuleGearOnHeroLevel, DownloadGroupId::HeroGearYule},
        {gameConfig->downloadSolsticeGearOnHeroLevel, DownloadGroupId::EquipmentSetMidsummer},
        {gameConfig->downloadVikingGearOnHeroLevel, DownloadGroupId::EquipmentSetViking}};
    std::vector<DownloadGroupId> readyFor;
    // Each threshold is tested alone, so their order does not matter, and reaching a level exactly
    // is enough. With thresholds of 10, 20 and 30, a level 20 hero gets the first two groups; a
    // level 5 hero gets an empty list.
    for (const auto& [level, group] : gearByLevel) {
        if (heroLevel >= level) {
            readyFor.push_back(group);
        }
    }
    if (UIUtils::WaitForDownload(readyFor, Bind(this, &MainNavigationMenus::ToHeroProfile), {}, *menuSystems)) {
        return;
    }

    // Closing waits until the download question is settled, so the player keeps the current menu
    // in the meantime.
    CloseAllOpenMenus();
    if (HeroProfileMenu* hero = menuSystems->GetHeroProfileMenu()) {
        hero->Show();
    }
    Show();
    SetMainMenuMixerSnapshot();
}

void MainNavigationMenus::ToQuestOverviewMenu(std::shared_ptr<LiveEventProgressionData> liveEvent,
                                              std::shared_ptr<QuestInstanceConfig> quest) {
    // An open hero profile gets to confirm its closing first. The lambda copies both shared
    // pointers, which keeps the event and the quest alive until it runs.
    ValidateNavigation(Bind(this, [this, liveEvent, quest] { ToQuestOverviewMenuForced(liveEvent, quest); }));
}

// Skips the hero profile's confirmation that ToQuestOverviewMenu goes through. If the quest menu
// is already open this returns early, and the given event and quest are not passed on to it.
void MainNavigationMenus::ToQuestOverviewMenuForced(std::shared_ptr<LiveEventProgressionData> liveEvent,
                                                    std::shared_ptr<QuestInstanceConfig> quest) {
    if (menuSystems == nullptr) {
        return;
    }
    if (QuestOverviewMenu* open = menuSystems->GetQuestOverviewMenu(false); open != nullptr && open->IsOpen()) {
        return;
    }
    CloseAllOpenMenus();
    if (QuestOverviewMenu* quests = menuSystems->GetQuestOverviewMenu()) {
        quests->Show(std::move(liveEvent), std::move(quest));
    }
    SetMainMenuMixerSnapshot();
    Show();
}

bool MainNavigationMenus::IsInStore() const {
    const StoreMenu* store = menuSystems != nullptr ? menuSystems->GetStoreMenu(false) : nullptr;
    return store != nullptr && store->IsOpen();
}

bool MainNavigationMenus::IsInGuilds() const {
    return menuSystems != nullptr && menuSystems->IsGuildMenuOpen() &&
           GetPlayAreaDisplayMode() == GameModesMenuDisplayMode::CampaignOverlay;
}

// Runs onValid at once unless the hero profile is open. In that case ConfirmClose receives it, so
// a caller must not assume that the navigation has taken place when this returns.
void MainNavigationMenus::ValidateNavigation(std::function<void()> onValid) {
    if (HeroProfileMenu* hero = menuSystems != nullptr ? menuSystems->GetHeroProfileMenu(false) : nullptr;
        hero != nullptr && hero->IsOpen()) {
        hero->ConfirmClose(std::move(onValid), {});
        return;
    }
    if (onValid) {
        onValid();
    }
}

// Only closed menus are told to release, because an open one still needs its data on screen. The
// guild's open check is made inside ReleaseGuildMenuData.
void MainNavigationMenus::ReleaseData() {
    if (StoreMenu* store = menuSystems != nullptr ? menuSystems->GetStoreMenu(false) : nullptr;
        store != nullptr && !store->IsOpen()) {
        store->ReleaseData();
    }
    if (teamMenu && !teamMenu->IsOpen()) {
        teamMenu->ReleaseData();
    }
    if (menuSystems != nullptr) {
        menuSystems->ReleaseGuildMenuData();
    }
}

// The number picks the menu and its part: 1 to 5 go to the store as parts 0 to 4, 6 goes to the
// collection, and 7 upwards go to the guild as parts from 0. So 3 is store part 2 and 9 is guild
// part 2. Zero and below do nothing, and open menus are left alone.
void MainNavigationMenus::TestAllocations(int allocTester) {
    if (allocTester <= 0) {
        return;
    }
    if (allocTester <= 5 && menuSystems != nullptr) {
        if (StoreMenu* store = menuSystems->GetStoreMenu(false); store != nullptr && !store->IsOpen()) {
            store->TestAllocations(allocTester - 1);
        }
    }
    if (allocTester == 6 && teamMenu && !teamMenu->IsOpen()) {
        teamMenu->TestAllocations();
    }
    if (allocTester >= 7 && menuSystems != nullptr) {
        menuSystems->TestGuildMenuAllocations(allocTester - 7);
    }
}

// Needs both the player and the setup; if either is missing the mix stays as it is and navigation
// carries on.
void MainNavigationMenus::SetMainMenuMixerSnapshot() {
    if (soundPlayer != nullptr && soundSetup != nullptr) {
        soundPlayer->SetMixerSnapshot(soundSetup->mainMenuAudioMixerSnapshot, kMixerSnapshotTransitionTime);
    }
}

}  // namespace grix
