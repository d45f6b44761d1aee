/*
 * Makes the raid's component types known to the engine and puts its menus into the menu registry.
 * Registering is a plain list of types. Declaring pairs an XML template with a callback that hands
 * the menu its services, and stores a pointer to the menu in MenuSystems, where other code can
 * reach it. The callbacks capture that MenuSystems by reference, so it has to outlive them.
 */
#include "features/guildboss/screens/GuildBossScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/guildboss/screens/BuffListPopup.h"
#include "features/guildboss/screens/GuildBossPlayerBuffsPopup.h"
#include "features/guildboss/screens/GuildBossPromoPanel.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/guildboss/screens/GuildBossSeasonResetPopup.h"
#include "features/guildboss/screens/GuildBossSection.h"
#include "features/guildboss/screens/GuildBossTierColor.h"
#include "features/guildboss/screens/GuildBuffCard.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/guildboss/screens/PostGameGuildBossContent.h"
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterGuildBossScreens() {
    engine::RegisterComponents<GuildRaidMenu, GuildBossSeasonEndPanel, GuildBossSetElement, GuildBossEncounterElement,
                               GuildBossTierElement, GuildBossLeaderboardElement, GuildBossTierColor, GuildBossSection,
                               GuildBuffCard, BuffListPopup, GuildBossSeasonResetPopup, GuildBossPlayerBuffsPopup,
                               GuildBossPromoPanel>();
    engine::RegisterComponents<PreGameMenuGuildBossContent, PostGameGuildBossContent>();
}

void DeclareGuildBossMenus(MenuSystems& menus) {
    menus.guildRaidMenu = &menus.CreateMenu<GuildRaidMenu>(
        AssetBundleReference("ui/guildboss/guild_raid_menu.xml"),
        [&menus](GuildRaidMenu& menu) {
            menu.Init(menus, &menus.gameConfig, menus.services.universe, menus.services.userProgression,
                      &menus.menuSetup, menus.settings);
        },
        true, MenuSystems::MetaToRelease);
    menus.guildBossSeasonResetPopup = &menus.CreateMenu<GuildBossSeasonResetPopup>(
        AssetBundleReference("ui/guildboss/guild_boss_season_reset_popup.xml"),
        [&menus](GuildBossSeasonResetPopup& menu) {
            // The progression goes in as a pointer and may be null: the popup tests it before it
            // reads the start of the next season.
            menu.Init(menus, menus.services.userProgression, menus.menuReference.soundPlayer, menus.menuSetup,
                      menus.gameConfig);
        },
        true, MenuSystems::None);
    // This popup takes the progression by reference, so it is declared only when there is one.
    // Without it guildBossPlayerBuffsPopup is not assigned here, and code that opens the popup has
    // to allow for that.
    if (menus.services.userProgression != nullptr) {
        menus.guildBossPlayerBuffsPopup = &menus.CreateMenu<GuildBossPlayerBuffsPopup>(
            AssetBundleReference("ui/guildboss/guild_boss_player_buffs_popup.xml"),
            [&menus](GuildBossPlayerBuffsPopup& menu) {
                menu.Init(*menus.services.userProgression, menus, menus.gameConfig, menus.menuSetup,
                          menus.services.universe, menus.menuReference.soundPlayer, menus.settings,
                          menus.services.adsManager, menus.services.heroGearManager);
            },
            true, MenuSystems::None);
    }
}

}  // namespace grix
