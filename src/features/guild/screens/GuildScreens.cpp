/*
 * Ties the guild screens to the rest of the game: one function registers their component types,
 * the other creates three menus and leaves pointers to them in the menu systems.
 */
#include "features/guild/screens/GuildScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/guild/screens/GuildChatSlideUp.h"
#include "features/guild/screens/GuildChatWidthToggleHandler.h"
#include "features/guild/screens/GuildCreateMenu.h"
#include "features/guild/screens/GuildEdit.h"
#include "features/guild/screens/GuildEditPopup.h"
#include "features/guild/screens/GuildElement.h"
#include "features/guild/screens/GuildFindMenu.h"
#include "features/guild/screens/GuildInfoMemberList.h"
#include "features/guild/screens/GuildInfoPanel.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/guild/screens/GuildLeaderboardMenu.h"
#include "features/guild/screens/GuildLeavePopup.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guild/screens/GuildMenuInfo.h"
#include "features/guild/screens/GuildMenuLeaderboardSection.h"
#include "features/guild/screens/GuildMenuMain.h"
#include "features/guild/screens/PlayerListElement.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

// Must run before a template that names one of these components is loaded. A new guild component
// used in a template has to join this list.
void RegisterGuildScreens() {
    engine::RegisterComponents<GuildMenu, GuildMenuMain, GuildMenuInfo, GuildInfoPanel, GuildInfoMemberList,
                               GuildLeavePopup, GuildFindMenu, GuildElement, GuildInfoSlideUp, GuildCreateMenu,
                               GuildEdit, GuildEditPopup, PlayerListElement, GuildChatSlideUp, GuildLeaderboardMenu,
                               GuildLeaderboardList, GuildMenuLeaderboardSection, GuildChatWidthToggleHandler>();
}

void DeclareGuildMenus(MenuSystems& menus) {
    // The guild menus work on a player's progression; without one none is created and the three
    // pointers keep their values.
    if (menus.services.userProgression == nullptr) {
        return;
    }
    // The guild's lists show each player's picture; no 3-D hero is built in them.
    HeroGearManager* gear = nullptr;
    // The setup callback holds the menu systems by reference, so they must outlive it, while the
    // null gear pointer is copied. The same goes for the two callbacks below.
    menus.guildMenu = &menus.CreateMenu<GuildMenu>(
        menus.menuSetup.guildMenu, [&menus, gear](GuildMenu& menu) { menu.Init(menus.menuReference, gear); }, true,
        MenuSystems::MetaToRelease);
    // Both slide-ups carry MiscToClose on top of the MetaToRelease flag that the guild screen has
    // alone.
    menus.guildInfoSlideUp = &menus.CreateMenu<GuildInfoSlideUp>(
        menus.menuSetup.guildInfoSlideUp,
        [&menus, gear](GuildInfoSlideUp& menu) { menu.Init(menus.menuReference, gear); }, true,
        MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
    menus.guildChatSlideUp = &menus.CreateMenu<GuildChatSlideUp>(
        menus.menuSetup.guildChatSlideUp,
        [&menus, gear](GuildChatSlideUp& menu) { menu.Init(menus.menuReference, gear); }, true,
        MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
}

}  // namespace grix
