/*
 * Takes the player from the game-modes screen to the menu of one mode, or to the campaign map. A
 * method for a mode menu describes the trip as a ModeMenuRoute and hands it to OpenModeMenu, which
 * runs it; the two campaign methods drive the world menu directly and share only
 * SetShowCurrentPlayMenu with the rest. ToGameMode turns a GameMode value into a call of one of
 * these methods. The callbacks of a route run after the method's own checks, and some run much
 * later, so they hold what they need, such as a rarity or an event, by value.
 */
#include "base/Bind.h"
#include "content/GameMode.h"
#include "core/logging/GrixLogger.h"
#include "features/bounties/screens/BountyMobMenus.h"
#include "features/bounties/screens/BountyOverviewMenu.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/treasurecaves/screens/TreasureCavesLiveMenu.h"
#include "features/treasurecaves/screens/TreasureCavesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

// Every mode menu opens here, in one way: its content is downloaded first (the same call runs again once it is
// there), nothing happens while it is open already, the open mode menus and this screen's sections close, the play
// button learns how to come back to it, this screen hides, and the menu shows with OnGameModeSpecificMenuClosed as its
// back. A menu that is not built yet leaves the player where they are.

namespace grix {

// Each early return comes before anything closes, so a refused or waiting request leaves the
// screen as it was. The null test on menuSystems must stay first, because the isOpen and open
// callbacks of the routes use that pointer without a test of their own.
void GameModesMenu::OpenModeMenu(const ModeMenuRoute& route, std::function<void()> again) {
    if (menuSystems == nullptr) {
        return;
    }
    // An empty group list skips the wait altogether, so such a route may pass an empty again. When
    // the wait is needed, again enters the calling method from its top, so the checks made there
    // are repeated against the state at that later moment.
    if (!route.downloadGroups.empty() &&
        UIUtils::WaitForDownload(route.downloadGroups, std::move(again), {}, *menuSystems)) {
        return;
    }
    // This has to come before CloseOpenMenus, which would otherwise shut the very menu that was
    // asked for and make it start over.
    if (route.isOpen && route.isOpen()) {
        return;
    }
    // A route without an open callback must stop here: past this point the other menus close and
    // this screen hides, and nothing would take their place.
    if (!route.open) {
        GrixLogger::LogDebug("The game-modes screen has no menu for {} yet", route.menuName);
        return;
    }
    // The order matters. The old menus close before the new one opens, so that it is not closed
    // along with them, and open runs last, when the way back is already registered and this screen
    // is hidden.
    CloseOpenMenus();
    SetShowCurrentPlayMenu(route.reopen);
    Hide();
    route.open();
}

// Leaves a callback with the world menu that brings the player back to the place being opened now.
// Without a world menu there is nobody to keep it, and the call does nothing.
void GameModesMenu::SetShowCurrentPlayMenu(std::function<void(GameModesMenu&)> reopen) {
    if (worldMenu == nullptr || menuSystems == nullptr) {
        return;
    }
    MenuSystems* registry = menuSystems;
    // The callback holds the registry and not this screen, and looks the screen up when it runs.
    // That is why reopen takes the screen as a parameter: the lambdas passed in must not capture
    // this, or they would act on the screen that registered them instead of the one found. The
    // registry has to outlive the callback.
    worldMenu->SetShowCurrentPlayMenuCallback([registry, reopen = std::move(reopen)] {
        MainNavigationMenus* navigation = registry->MainNavigationMenus();
        // Without a navigation or a play area at that moment, screen is null and the callback does
        // nothing.
        if (GameModesMenu* screen = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
            reopen(*screen);
        }
    });
}

// The rarity is captured for showing the menu, for the way back and for the rerun after a
// download, so the focus is the same on all three paths. A call with Rarity::Poor that has to wait
// is repeated with Rarity::Poor.
void GameModesMenu::ToBounties(Rarity rarityToFocusOnNext) {
    OpenModeMenu({.downloadGroups = {DownloadGroupId::PlayerUnits, DownloadGroupId::Bounties,
                                     DownloadGroupId::GameModesMenuFull},
                  .isOpen =
                      [this] {
                          // This lookup may give null, which counts as not open. The open callback
                          // asks again without the false argument and makes its own null test.
                          const BountyOverviewMenu* menu = menuSystems->GetBountyOverviewMenu(false);
                          return menu != nullptr && menu->IsOpen();
                      },
                  .open =
                      [this, rarityToFocusOnNext] {
                          if (BountyOverviewMenu* menu = menuSystems->GetBountyOverviewMenu()) {
                              menu->Show(Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed), rarityToFocusOnNext);
                          }
                      },
                  .reopen = [rarityToFocusOnNext](GameModesMenu& screen) { screen.ToBounties(rarityToFocusOnNext); },
                  .menuName = "the bounties"},
                 Bind(this, [this, rarityToFocusOnNext] { ToBounties(rarityToFocusOnNext); }));
}

// The bounty mobs have two menus, and either of them counts as open, so a player who is already
// inside a family's menu is not thrown back to the overview.
void GameModesMenu::ToBountyMob() {
    OpenModeMenu({.downloadGroups = {DownloadGroupId::PlayerUnits, DownloadGroupId::Bounties,
                                     DownloadGroupId::GameModesMenuFull},
                  .isOpen =
                      [this] {
                          const BountyMobOverviewMenu* overview = menuSystems->GetBountyMobOverviewMenu(false);
                          const BountyMobMenu* family = menuSystems->GetBountyMobMenu(false);
                          return (overview != nullptr && overview->IsOpen()) || (family != nullptr && family->IsOpen());
                      },
                  .open =
                      [this] {
                          BountyMobOverviewMenu* overview = menuSystems->GetBountyMobOverviewMenu();
                          // The bounty event is looked up at the moment of showing and is not
                          // captured, so a reopen days later takes the event that is active then
                          // and not the one from the first visit.
                          if (overview != nullptr && userProgressionData != nullptr) {
                              overview->Show(Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed),
                                             userProgressionData->liveEvents.GetFirstActiveAndAvailableLiveEventForType(
                                                 LiveEventType::Bounty));
                          }
                      },
                  .reopen = [](GameModesMenu& screen) { screen.ToBountyMob(); },
                  .menuName = "the bounty mobs"},
                 Bind(this, [this] { ToBountyMob(); }));
}

// The arena needs neither an event nor a focus, so its reopen captures nothing and works purely on
// the screen it is handed.
void GameModesMenu::ToPvp() {
    OpenModeMenu(
        {.downloadGroups = {DownloadGroupId::PlayerUnits, DownloadGroupId::Pvp, DownloadGroupId::GameModesMenuFull},
         .isOpen =
             [this] {
                 const PvpMenu* menu = menuSystems->GetPvpMenu(false);
                 return menu != nullptr && menu->IsOpen();
             },
         .open =
             [this] {
                 if (PvpMenu* menu = menuSystems->GetPvpMenu()) {
                     menu->Show(Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed));
                 }
             },
         .reopen = [](GameModesMenu& screen) { screen.ToPvp(); },
         .menuName = "the arena"},
        Bind(this, [this] { ToPvp(); }));
}

// Only the overview is asked whether it is open; another crusade menu would not stop this route.
void GameModesMenu::ToCrusade() {
    OpenModeMenu(
        {.downloadGroups = {DownloadGroupId::Crusade, DownloadGroupId::GameModesMenuFull},
         .isOpen =
             [this] {
                 const CrusadeOverviewMenu* menu = menuSystems->GetCrusadeOverviewMenu(false);
                 return menu != nullptr && menu->IsOpen();
             },
         .open =
             [this] {
                 menuSystems->GetCrusadeOverviewMenu()->Show(Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed));
             },
         .reopen = [](GameModesMenu& screen) { screen.ToCrusade(); },
         .menuName = "the crusade"},
        Bind(this, [this] { ToCrusade(); }));
}

// Both the overview and the menu of a single cave count as open, so asking for the caves from
// inside one changes nothing. The rarity travels with the rerun and the reopen as it does for the
// bounties.
void GameModesMenu::ToTreasureCaves(Rarity rarityToFocusOn) {
    OpenModeMenu({.downloadGroups = {DownloadGroupId::TreasureCaves, DownloadGroupId::GameModesMenuFull},
                  .isOpen =
                      [this] {
                          const TreasureCavesOverviewMenu* overview = menuSystems->GetTreasureCavesOverviewMenu(false);
                          const TreasureCavesMenu* cave = menuSystems->GetTreasureCavesMenu(false);
                          return (overview != nullptr && overview->IsOpen()) || (cave != nullptr && cave->IsOpen());
                      },
                  .open =
                      [this, rarityToFocusOn] {
                          if (TreasureCavesOverviewMenu* overview = menuSystems->GetTreasureCavesOverviewMenu()) {
                              overview->Show(Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed), rarityToFocusOn);
                          }
                      },
                  .reopen = [rarityToFocusOn](GameModesMenu& screen) { screen.ToTreasureCaves(rarityToFocusOn); },
                  .menuName = "the treasure caves"},
                 Bind(this, [this, rarityToFocusOn] { ToTreasureCaves(rarityToFocusOn); }));
}

// The event is checked before a route is built, since the menu cannot be shown without one. It is
// searched for anew on each call, so reopen passes no event: if the play button is pressed after
// the event has ended, the search or the test below stops the call and no menu opens.
void GameModesMenu::ToTreasureCavesLive() {
    if (userProgressionData == nullptr) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData->liveEvents.GetFirstActiveLiveEventForType(LiveEventType::TreasureCaves);
    // Being the first active event of its type is not enough; it must also have started and be
    // available to the player.
    if (liveEvent == nullptr || !liveEvent->IsActiveStartedAndAvailableToPlay()) {
        return;
    }
    Track("treasurecaveslive", false);
    OpenModeMenu({.downloadGroups = {DownloadGroupId::TreasureCavesEvent},
                  .isOpen =
                      [this] {
                          const TreasureCavesLiveMenu* menu = menuSystems->GetTreasureCavesLiveMenu(false);
                          return menu != nullptr && menu->IsOpen();
                      },
                  .open =
                      [this, liveEvent] {
                          // The shared pointer captured here is the event that passed the checks
                          // above, and it stays alive for as long as this callback does.
                          if (TreasureCavesLiveMenu* menu = menuSystems->GetTreasureCavesLiveMenu()) {
                              menu->Show(liveEvent, Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed));
                          }
                      },
                  .reopen = [](GameModesMenu& screen) { screen.ToTreasureCavesLive(); },
                  .menuName = "the live treasure caves"},
                 Bind(this, [this] { ToTreasureCavesLive(); }));
}

// With no download groups OpenModeMenu never reaches the wait, so the empty function passed as its
// second argument is never called. A group added to the list would need a real rerun callback
// there, as in the other methods.
void GameModesMenu::ToBossEvent() {
    OpenModeMenu(
        {.downloadGroups = {},
         .isOpen =
             [this] {
                 // The tracking sits inside the open test, so it also runs when the boss arena
                 // turns out to be open already, and it runs before any other menu is closed.
                 Track("bossevent", false);
                 const BossEventMenu* menu = menuSystems->GetBossEventMenu(false);
                 return menu != nullptr && menu->IsOpen();
             },
         .open =
             [this] {
                 menuSystems->GetBossEventMenu()->Show(Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed));
             },
         .reopen = [](GameModesMenu& screen) { screen.ToBossEvent(); },
         .menuName = "the boss arena"},
        {});
}

// Waits for the Guild group alone, while the guild challenge asks for the player's units as well.
void GameModesMenu::ToGuildBoss() {
    OpenModeMenu(
        {.downloadGroups = {DownloadGroupId::Guild},
         .isOpen =
             [this] {
                 const GuildRaidMenu* menu = menuSystems->GetGuildRaidMenu(false);
                 return menu != nullptr && menu->IsOpen();
             },
         .open =
             [this] {
                 menuSystems->GetGuildRaidMenu()->Show(Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed));
             },
         .reopen = [](GameModesMenu& screen) { screen.ToGuildBoss(); },
         .menuName = "the guild boss"},
        Bind(this, [this] { ToGuildBoss(); }));
}

// Opens the tournament for the given event, or for the current hero challenge if the event is
// null. The rerun and the reopen pass the event chosen here and go through the same checks again,
// so neither opens the menu once there is no current challenge.
void GameModesMenu::ToPvpTournament(std::shared_ptr<LiveEventProgressionData> liveEvent) {
    if (userProgressionData == nullptr) {
        return;
    }
    LiveEventsProgressionData& liveEvents = userProgressionData->liveEvents;
    // ToGameMode relies on this: it passes null for GameMode::HeroChallenge and leaves the choice
    // of event to this method.
    if (liveEvent == nullptr) {
        liveEvent = liveEvents.GetCurrentHeroChallengeEvent();
    }
    // The current challenge is tested even when the caller brought an event, and the player must
    // have the mode unlocked.
    if (liveEvent == nullptr || liveEvents.GetCurrentHeroChallengeEvent() == nullptr ||
        !liveEvents.IsHeroChallengeUnlockedAndEventAvailable()) {
        return;
    }
    OpenModeMenu({.downloadGroups = {DownloadGroupId::PvpTournament},
                  .isOpen =
                      [this] {
                          const PvpTournamentMenu* menu = menuSystems->GetPvpTournamentMenu(false);
                          return menu != nullptr && menu->IsOpen();
                      },
                  .open =
                      [this, liveEvent] {
                          if (PvpTournamentMenu* menu = menuSystems->GetPvpTournamentMenu()) {
                              menu->Show(Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed), liveEvent);
                          }
                      },
                  .reopen = [liveEvent](GameModesMenu& screen) { screen.ToPvpTournament(liveEvent); },
                  .menuName = "the tournament"},
                 Bind(this, [this, liveEvent] { ToPvpTournament(liveEvent); }));
}

// The caller chooses the event, and this method does no search of its own. The same shared pointer
// goes into open, reopen and the rerun, so all of them show that one event.
void GameModesMenu::ToGuildChallenge(std::shared_ptr<LiveEventProgressionData> liveEvent) {
    OpenModeMenu({.downloadGroups = {DownloadGroupId::PlayerUnits, DownloadGroupId::Guild},
                  .isOpen =
                      [this] {
                          const GuildChallengeMenu* menu = menuSystems->GetGuildChallengeMenu(false);
                          return menu != nullptr && menu->IsOpen();
                      },
                  .open =
                      [this, liveEvent] {
                          if (GuildChallengeMenu* menu = menuSystems->GetGuildChallengeMenu()) {
                              menu->Show(liveEvent, Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed));
                          }
                      },
                  .reopen = [liveEvent](GameModesMenu& screen) { screen.ToGuildChallenge(liveEvent); },
                  .menuName = "the guild challenge"},
                 Bind(this, [this, liveEvent] { ToGuildChallenge(liveEvent); }));
}

// Starts from any copy of the event the caller holds, but uses only its id to find the one in the
// player's record.
void GameModesMenu::ToEventOverview(std::shared_ptr<LiveEventProgressionData> liveEvent) {
    if (liveEvent == nullptr || userProgressionData == nullptr) {
        return;
    }
    // The event may have ended while its content downloaded: it must still be the player's.
    const std::shared_ptr<LiveEventProgressionData> current =
        userProgressionData->liveEvents.GetLiveEvent(liveEvent->liveEventId, false);
    // From here on current replaces the parameter. The callbacks capture it, and as the rerun and
    // the reopen both enter this method again, the id is looked up once more on each way back.
    if (current == nullptr) {
        return;
    }
    OpenModeMenu({.downloadGroups = {DownloadGroupId::Festival},
                  .isOpen =
                      [this] {
                          const FestivalGroundsMenu* grounds = menuSystems->GetFestivalGroundsMenu(false);
                          return grounds != nullptr && grounds->IsOpen();
                      },
                  .open =
                      [this, current] {
                          if (FestivalGroundsMenu* grounds = menuSystems->GetFestivalGroundsMenu()) {
                              grounds->Show(current, Bind(this, &GameModesMenu::OnGameModeSpecificMenuClosed));
                          }
                      },
                  .reopen = [current](GameModesMenu& screen) { screen.ToEventOverview(current); },
                  .menuName = "the festival grounds"},
                 Bind(this, [this, current] { ToEventOverview(current); }));
}

void GameModesMenu::ToGameMode(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::Campaign:
            ToCampaign(false);
            return;
        case GameMode::DwarvenDwellings:
            // A bare mode carries no rarity, so Poor is passed as the one to focus on, here and
            // for the bounties. A caller that knows the rarity calls the method of that mode
            // itself.
            ToTreasureCaves(Rarity::Poor);
            return;
        case GameMode::Bounties:
            ToBounties(Rarity::Poor);
            return;
        case GameMode::Pvp:
            ToPvp();
            return;
        case GameMode::Crusade:
            ToCrusade();
            return;
        case GameMode::GuildBoss:
            ToGuildBoss();
            return;
        case GameMode::HeroChallenge:
            ToPvpTournament(nullptr);
            return;
        case GameMode::TeamChallenge:
            // The event has to be found here, because ToGuildChallenge, unlike ToPvpTournament,
            // does not replace a null event with the current one.
            if (userProgressionData != nullptr) {
                ToGuildChallenge(userProgressionData->liveEvents.GetVisibleGuildChallengeEvent());
            }
            return;
        default:
            // The treasure hunt and the boss arena open from their events' posters only.
            return;
    }
}

// The campaign is a map of the world menu and not a mode menu, so it skips OpenModeMenu: there is
// no download wait, no open test and no back callback. Without a map nothing changes, and the play
// button keeps its earlier target.
void GameModesMenu::ToCampaign(bool elite) {
    WorldMap* map = GetWorldMap();
    if (map == nullptr) {
        return;
    }
    // A map from GetWorldMap is taken to mean that worldMenu is set too. The switch to the normal
    // or elite map comes before the focus calls, so the next location is sought after the switch.
    worldMenu->ToMap(elite);
    map->SetFocused();
    map->FocusNextLocation();
    SetupMapOverlay();
    SetShowCurrentPlayMenu([elite](GameModesMenu& screen) { screen.ToCampaign(elite); });
}

// Goes to one given location on the normal map. Pass a real std::string: a bare string literal
// would pick the bool overload, because C++ prefers the built-in conversion from pointer to bool
// over building a string.
void GameModesMenu::ToCampaign(const std::string& locationId) {
    WorldMap* map = GetWorldMap();
    if (map == nullptr) {
        return;
    }
    worldMenu->ClearPlayIsOnGameMode();
    worldMenu->ToMap(false);
    map->SetFocused();
    map->FocusLocation(locationId, 0, 0);
    // The capture copies the string, so the callback does not depend on the caller's reference,
    // which may be gone when the play button is pressed.
    SetShowCurrentPlayMenu([locationId](GameModesMenu& screen) { screen.ToCampaign(locationId); });
}

}  // namespace grix
