#include "features/guildboss/screens/GuildBossScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/guildboss/screens/BuffListPopup.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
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
                               GuildBuffCard, BuffListPopup>();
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
}

}  // namespace grix
