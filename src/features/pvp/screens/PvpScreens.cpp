/*
 * Makes the arena's screens known to the engine and the menu registry. RegisterPvpScreens
 * registers the component types, the arena's data asset and the builder for match elements made at
 * run time, while DeclarePvpMenus creates the registry's entries for four menus. Each entry pairs
 * a layout with a callback that passes the registry's services to the menu's Init, and its address
 * is kept in MenuSystems, where the other screens find it.
 */
#include "features/pvp/screens/PvpScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/guildboss/screens/BuffListPopup.h"
#include "features/pvp/screens/PostGamePvpContent.h"
#include "features/pvp/screens/PostGamePvpTournamentContent.h"
#include "features/pvp/screens/PreGameMenuPvpContent.h"
#include "features/pvp/screens/PreGameMenuPvpTournamentContent.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpLeaderboardBuffElement.h"
#include "features/pvp/screens/PvpLeaderboardElement.h"
#include "features/pvp/screens/PvpLeaderboardLeagueElement.h"
#include "features/pvp/screens/PvpLeaderboardMenu.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpPortrait.h"
#include "features/pvp/screens/PvpSeasonResetPopup.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/pvp/screens/PvpTierMenu.h"
#include "features/pvp/screens/PvpTournamentMatchElement.h"
#include "features/pvp/screens/PvpTournamentPlayer.h"
#include "presentation/battle/hud/PvpMenuSetup.h"
#include "ui/framework/InitializationBuilders.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

/// What the menus' injection gives a tournament's match element that is made at run time.
std::vector<InitializationBuilder> PvpBuilders(const InitializationServices& services) {
    // The services are captured by copy, because the builder is kept and runs after this call's
    // reference has ended. The four pointers are dereferenced only when an element is built, so
    // they must be set by then.
    return {BuilderOf<PvpTournamentMatchElement>([services](PvpTournamentMatchElement& element) {
        element.Init(*services.menuSetup, *services.menuSystems, *services.userProgression, *services.gameConfig);
    })};
}

}  // namespace

void RegisterPvpScreens() {
    AddInitializationBuilders(PvpBuilders);
    engine::RegisterDataAssets<PvpMenuSetup>();
    // A new component of these screens has to be added to these lists as well, since including its
    // header does not register it.
    engine::RegisterComponents<PvpMenu, PvpDuelMenu, PvpDuelElement, PvpLeagueStyle, PvpSeasonResetPopup,
                               PvpTournamentMatchElement, PvpTournamentPlayer, PvpLeaderboardMenu,
                               PvpLeaderboardLeagueElement, PvpLeaderboardElement, PvpLeaderboardBuffElement,
                               PvpLeaderboardDividerElement, PvpStatusUpdatedPopup, PvpTierMenu, PvpTierElement,
                               PvpPortrait>();
    engine::RegisterComponents<PreGameMenuPvpContent, PreGameMenuPvpTournamentContent, PostGamePvpContent,
                               PostGamePvpTournamentContent>();
}

// The callbacks hold `menus` by reference, so the registry must outlive the menus it creates.
void DeclarePvpMenus(MenuSystems& menus) {
    menus.pvpMenu = &menus.CreateMenu<PvpMenu>(
        AssetBundleReference("ui/pvp/pvp_menu.xml"),
        [&menus](PvpMenu& menu) {
            // The last argument is the hero gear manager: the arena runs with none here and hands
            // that null on to its duel panel and the store's lesson.
            menu.Init(*menus.services.userProgression, menus, menus.menuSetup, *menus.services.universe,
                      menus.services.soundPlayer, menus.settings, menus.gameConfig, nullptr);
        },
        true, MenuSystems::GameModeToClose | MenuSystems::MetaToRelease);
    // Its layout comes from the menu setup, unlike the other three, whose paths are written here.
    menus.pvpSeasonResetPopup = &menus.CreateMenu<PvpSeasonResetPopup>(
        menus.menuSetup.pvpSeasonResetPopup,
        [&menus](PvpSeasonResetPopup& popup) {
            popup.Init(menus, menus.gameConfig, *menus.services.userProgression, menus.services.soundPlayer,
                       menus.menuSetup);
        },
        true);
    // Reuses the guild boss's buff list, layout included, under an entry of its own, so the
    // arena's copy is set up separately.
    menus.pvpBuffsPopup = &menus.CreateMenu<BuffListPopup>(
        AssetBundleReference("ui/guildboss/buff_list_popup.xml"),
        [&menus](BuffListPopup& popup) {
            popup.Init(*menus.services.userProgression, menus.menuSetup, menus, menus.gameConfig,
                       menus.services.universe, menus.services.soundPlayer, menus.settings, menus.services.adsManager);
        },
        true, MenuSystems::MetaToRelease);
    menus.pvpStatusUpdatedPopup = &menus.CreateMenu<PvpStatusUpdatedPopup>(
        AssetBundleReference("ui/pvp/pvp_status_updated_popup.xml"),
        [&menus](PvpStatusUpdatedPopup& popup) {
            popup.Init(menus, menus.menuSetup, *menus.services.userProgression, *menus.services.universe);
        },
        true, MenuSystems::MetaToRelease);
}

}  // namespace grix
