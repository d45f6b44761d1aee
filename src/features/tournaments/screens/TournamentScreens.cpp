/*
 * Makes the tournament's components known to the engine and enters its two menus in the menu
 * registry. Each menu is declared with its template and a callback that initialises it from the
 * registry's services, and the registry keeps a pointer to it for other code to reach.
 */
#include "features/tournaments/screens/TournamentScreens.h"

#include "core/assets/AssetBundleReference.h"
#include "engine/scene/ComponentTypes.h"
#include "features/tournaments/screens/PvpTournamentDuelMenu.h"
#include "features/tournaments/screens/PvpTournamentEndedPopup.h"
#include "features/tournaments/screens/PvpTournamentJoinMenu.h"
#include "features/tournaments/screens/PvpTournamentLeaderboardMenu.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/tournaments/screens/PvpTournamentPickBoutMenu.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterTournamentScreens() {
    engine::RegisterComponents<PvpTournamentMenu, PvpTournamentJoinMenu, PvpTournamentEndedPopup,
                               PvpTournamentLeaderboardMenu, PvpTournamentLeaderboardElement, PvpTournamentDuelMenu,
                               PvpTournamentCompletedBoutElement, PvpTournamentPickBoutMenu,
                               PvpTournamentPickableBoutElement>();
}

void DeclareTournamentMenus(MenuSystems& menus) {
    // The popup's callback dereferences the user progression, so without one neither menu is
    // declared and both registry pointers stay as they were.
    if (menus.services.userProgression == nullptr) {
        return;
    }
    menus.pvpTournamentEndedPopup = &menus.CreateMenu<PvpTournamentEndedPopup>(
        AssetBundleReference("ui/tournaments/pvp_tournament_ended_popup.xml"),
        [&menus](PvpTournamentEndedPopup& menu) {
            // The callback holds the registry by reference and reads its services when it runs, so
            // the registry must outlive the menu.
            menu.Init(*menus.services.userProgression, menus, menus.services.soundPlayer, menus.menuSetup,
                      menus.gameConfig);
        },
        true, MenuSystems::MetaToRelease);
    menus.pvpTournamentMenu = &menus.CreateMenu<PvpTournamentMenu>(
        AssetBundleReference("ui/tournaments/pvp_tournament_menu.xml"),
        [&menus](PvpTournamentMenu& menu) { menu.Init(menus.menuReference, menus.services.heroGearManager); }, true,
        MenuSystems::GameModeToClose | MenuSystems::MetaToRelease);
}

}  // namespace grix
