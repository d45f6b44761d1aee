/*
 * Makes the pre-game components known to the type registry and creates two menus of the same
 * class, PreGameMenu: one from the pre-game template and one from the level-failed template.
 * Registration ends by calling RegisterPreGameTypes, so one call covers both sets of types. Both
 * menus are initialised by one shared function, which reads what they need from MenuSystems, and
 * MenuSystems keeps the address of each.
 */
#include "features/pregame/screens/PreGameScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/pregame/screens/PreGameContentTreasureCaves.h"
#include "features/pregame/screens/PreGameCrestFit.h"
#include "features/pregame/screens/PreGameLineupHeader.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuBossArenaContent.h"
#include "features/pregame/screens/PreGameMenuBountyContent.h"
#include "features/pregame/screens/PreGameMenuDifficulty.h"
#include "features/pregame/screens/PreGameMenuEventContents.h"
#include "features/pregame/screens/PreGameMenuPvpOpponent.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/PreGameTypes.h"
#include "features/pregame/screens/ResetCooldownPopup.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterPreGameScreens() {
    engine::RegisterComponents<PreGameMenu, PreGameMenuUnitSelector, UnitSelectMenu, UnitSlot, PreGameLineupHeader,
                               ResetCooldownPopup, PreGameMenuBossArenaContent, PreGameMenuAutoWinContent>();
    engine::RegisterComponents<PreGameMenuPvpOpponent, PregameMenuPvpOpponentOverlay>();
    engine::RegisterComponents<PreGameMenuDifficulty, PreGameMenuRainbowEventContent,
                               PregameMenuTreasureCavesEventContent>();
    engine::RegisterComponents<PreGameMenuBountyContent, PreGameContentTreasureCaves, PreGameCrestFit>();
    // The post-game screen has a block of the same name.
    TypeRegistry<Component>::Register<PregameMenu::TreasureHuntContent>("PregameTreasureHuntContent");
    RegisterPreGameTypes();
}

void DeclarePreGameMenus(MenuSystems& menus) {
    // The function holds `menus` by reference, so it may run only while that MenuSystems exists.
    // It reads the services and settings when it runs, not when it is made, and passes the
    // MenuSystems itself as the last argument.
    const auto initPreGameMenu = [&menus](PreGameMenu& menu) {
        menu.Init(menus.services.universe, menus.gameConfig, menus.services.userProgression,
                  menus.services.gameServices, menus.settings, menus.services.soundPlayer, menus.menuSetup, menus);
    };
    menus.preGameMenu = &menus.CreateMenu<PreGameMenu>(menus.menuSetup.preGameMenu, initPreGameMenu, true,
                                                       MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
    // Same class and initialisation as the menu above, with its own template. The flags differ
    // too: both menus carry MetaToRelease, but this one has GentleBattleToRelease where the other
    // has MiscToClose.
    menus.levelFailedMenu =
        &menus.CreateMenu<PreGameMenu>(menus.menuSetup.levelFailedMenu, initPreGameMenu, true,
                                       MenuSystems::MetaToRelease | MenuSystems::GentleBattleToRelease);
}

}  // namespace grix
