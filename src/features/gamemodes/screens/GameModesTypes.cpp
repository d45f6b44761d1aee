/*
 * Makes the types of the game-modes screen known to the engine and hooks the mode menus into the
 * menus' injection. RegisterGameModesTypes hands over the function that makes the builders, then
 * registers the component types and the one data asset type. The builders themselves are made from
 * the services that the injection passes in, and each menu they serve is given its menu systems
 * and sound player through Init.
 */
#include "features/gamemodes/screens/GameModesTypes.h"

#include "engine/assets/Asset.h"
#include "engine/scene/ComponentTypes.h"
#include "features/gamemodes/screens/FlipContent.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/gamemodes/screens/GameModePanel.h"
#include "features/gamemodes/screens/GameModeUnlockSequence.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuBossArenaSection.h"
#include "features/gamemodes/screens/GameModesMenuBountySections.h"
#include "features/gamemodes/screens/GameModesMenuCrusadeSection.h"
#include "features/gamemodes/screens/GameModesMenuNextUnlockSection.h"
#include "features/gamemodes/screens/GameModesMenuPanel.h"
#include "features/gamemodes/screens/GameModesMenuPvpSection.h"
#include "features/gamemodes/screens/GameModesMenuPvpTournamentSection.h"
#include "features/gamemodes/screens/GameModesMenuTreasureCavesSection.h"
#include "features/gamemodes/screens/GameModesMenuUnlockablePanel.h"
#include "features/gamemodes/screens/PanelSection.h"
#include "features/gamemodes/screens/PosterSection.h"
#include "ui/framework/InitializationBuilders.h"

namespace grix {

namespace {

/// What the menus' injection gives a mode's menu that is made at run time.
std::vector<InitializationBuilder> GameModesBuilders(const InitializationServices& services) {
    // The builder is returned and outlives this call, so the lambda copies `services`; a captured
    // reference to the parameter could dangle. The copy keeps the menu systems pointer as it is
    // now, so it must be set before the builders are made.
    return {BuilderOf<GameModeMenu>(
        [services](GameModeMenu& menu) { menu.Init(*services.menuSystems, services.soundPlayer, {}); })};
}

}  // namespace

void RegisterGameModesTypes() {
    AddInitializationBuilders(GameModesBuilders);
    engine::RegisterComponents<GameModeMenu, GameModeIcon, GameModesMenu, GameModesMenuUnlockablePanel,
                               GameModesMenuNextUnlockSection, GameModeUnlockSequence, GameModesMenuCrusadeSection,
                               GameModesMenuTreasureCavesSection, GameModesMenuTreasureCavesSubSection,
                               GameModesMenuBountySections, GameModesMenuBountySection, GameModesMenuPanel,
                               PosterSection, PanelSection, GameModePanel, GameModePanelFestivalEvent,
                               GameModesMenuBossArenaSection, FlipContent, GameModesMenuPvpSection,
                               GameModesMenuPvpSubSection, GameModesMenuPvpTournamentSection>();
    // PanelConfigSetup derives from ZTContentAsset and not from Component, so it is registered
    // apart from the list above.
    engine::RegisterDataAssets<PanelConfigSetup>();
}

}  // namespace grix
