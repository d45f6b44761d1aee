/*
 * Joins the feature folders to the client through one table of function pointers.
 * RegisterClientScreens walks it to register component and asset types, and
 * MenuSystems::DeclareMenus, a member defined here beside the table, walks it again to fill a menu
 * registry. Both go from top to bottom, so a row's place decides when its menus come into being. A
 * new folder needs its header and one row, placed after the rows whose menus it reaches while it
 * is being declared.
 */
#include "app/ClientScreens.h"

#include <array>

#include "app/AppTypes.h"
#include "features/ads/screens/AdsScreens.h"
#include "features/battlepass/screens/BattlePassScreens.h"
#include "features/bounties/screens/BountyScreens.h"
#include "features/chat/screens/ChatScreens.h"
#include "features/crusade/screens/CrusadeScreens.h"
#include "features/debug/screens/DebugScreenTypes.h"
#include "features/encounters/screens/EncounterScreens.h"
#include "features/energy/screens/EnergyScreens.h"
#include "features/ftue/screens/FtueTypes.h"
#include "features/gamemodes/screens/GameModesTypes.h"
#include "features/guild/screens/GuildScreens.h"
#include "features/guildboss/screens/GuildBossScreens.h"
#include "features/guildchallenge/screens/GuildChallengeScreens.h"
#include "features/hero/screens/HeroScreens.h"
#include "features/idols/screens/IdolScreens.h"
#include "features/leaderboards/screens/LeaderboardScreens.h"
#include "features/liveevents/screens/LiveEventsScreenTypes.h"
#include "features/liveevents/screens/festival/FestivalScreens.h"
#include "features/postgame/screens/PostGameScreens.h"
#include "features/pregame/screens/PreGameScreens.h"
#include "features/profiles/screens/ProfileScreens.h"
#include "features/pvp/screens/PvpScreens.h"
#include "features/qatools/screens/QaToolsScreens.h"
#include "features/quests/screens/QuestScreens.h"
#include "features/rating/screens/RatingScreens.h"
#include "features/referral/screens/ReferralScreens.h"
#include "features/schedules/screens/ScheduleScreens.h"
#include "features/settings/screens/SettingsScreens.h"
#include "features/store/screens/StoreScreens.h"
#include "features/tournaments/screens/TournamentScreens.h"
#include "features/treasurecaves/screens/TreasureCavesScreens.h"
#include "features/units/screens/UnitScreens.h"
#include "features/worldmap/screens/WorldMapScreens.h"
#include "features/worldmenu/screens/WorldMenuScreens.h"
#include "presentation/battle/BattleViewTypes.h"
#include "ui/UiTypes.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// What one folder adds to the client: the function that lets templates name its components and assets, and the one
/// that declares its menus in a registry as it is built.
struct FolderScreens {
    // Required in every row: RegisterClientScreens calls it without a null test.
    void (*registerTypes)();
    // May be null for a folder that has types but declares no menus, as in the rows for the
    // first-time experience, the game modes and the chat. The registry is passed in, so the
    // function keeps no tie to a particular one.
    void (*declareMenus)(MenuSystems&);
};

/// Every folder with screens, one line each, in the order of their menus' declaration: a menu that is made at once
/// (the world menu, the main navigation, the toasts) reaches only the menus declared before it.
const std::array kFolderScreens{
    FolderScreens{RegisterBattleViewTypes, DeclareBattleViewMenus},
    FolderScreens{RegisterPostGameScreens, DeclarePostGameMenus},
    FolderScreens{RegisterWorldMenuScreens, DeclareWorldMenuMenus},
    FolderScreens{RegisterUiTypes, DeclareUiMenus},
    FolderScreens{RegisterPreGameScreens, DeclarePreGameMenus},
    FolderScreens{RegisterAppTypes, DeclareAppMenus},
    FolderScreens{RegisterEnergyScreens, DeclareEnergyMenus},
    FolderScreens{RegisterWorldMapScreens, DeclareWorldMapMenus},
    FolderScreens{RegisterStoreScreens, DeclareStoreMenus},
    FolderScreens{RegisterEncounterScreens, DeclareEncounterMenus},
    FolderScreens{RegisterSettingsScreens, DeclareSettingsMenus},
    FolderScreens{RegisterRatingScreens, DeclareRatingMenus},
    FolderScreens{RegisterAdsScreens, DeclareAdsMenus},
    FolderScreens{RegisterDebugScreenTypes, DeclareDebugMenus},
    FolderScreens{RegisterLiveEventsScreenTypes, DeclareLiveEventsMenus},
    FolderScreens{RegisterFestivalScreens, DeclareFestivalMenus},
    FolderScreens{RegisterCrusadeScreens, DeclareCrusadeMenus},
    FolderScreens{RegisterGuildBossScreens, DeclareGuildBossMenus},
    FolderScreens{RegisterUnitScreens, DeclareUnitMenus},
    FolderScreens{RegisterQuestScreens, DeclareQuestMenus},
    FolderScreens{RegisterBattlePassScreens, DeclareBattlePassMenus},
    FolderScreens{RegisterScheduleScreens, DeclareScheduleMenus},
    FolderScreens{RegisterHeroScreens, DeclareHeroMenus},
    FolderScreens{RegisterIdolScreens, DeclareIdolMenus},
    FolderScreens{RegisterBountyScreens, DeclareBountyMenus},
    FolderScreens{RegisterTreasureCavesScreens, DeclareTreasureCavesMenus},
    FolderScreens{RegisterFtueTypes, nullptr},
    FolderScreens{RegisterGameModesTypes, nullptr},
    FolderScreens{RegisterPvpScreens, DeclarePvpMenus},
    FolderScreens{RegisterChatScreens, nullptr},
    FolderScreens{RegisterGuildChallengeScreens, DeclareGuildChallengeMenus},
    FolderScreens{RegisterLeaderboardScreens, DeclareLeaderboardMenus},
    FolderScreens{RegisterTournamentScreens, DeclareTournamentMenus},
    FolderScreens{RegisterProfileScreens, DeclareProfileMenus},
    FolderScreens{RegisterReferralScreens, DeclareReferralMenus},
    FolderScreens{RegisterGuildScreens, DeclareGuildMenus},
    FolderScreens{RegisterQaToolsScreens, DeclareQaToolsMenus},
};

}  // namespace

// Needs no menu registry, so it can run at program start, before any MenuSystems exists.
// RegisterAppTypes is among the rows, which is why RegisterClientTypes does not call it by itself.
void RegisterClientScreens() {
    for (const FolderScreens& folder : kFolderScreens) {
        folder.registerTypes();
    }
}

// Hands out this registry while it is still being filled, so a declaring function sees just what
// earlier rows have set. DeclareAppMenus stands in the sixth row, for example: the update popup is
// not there yet for the first five rows, but the energy menus and those after them can reach it.
// Moving a row can therefore break a menu that looks up another as it is made.
void MenuSystems::DeclareMenus() {
    for (const FolderScreens& folder : kFolderScreens) {
        // Calling through a null function pointer is undefined, so rows without menus are skipped;
        // the order of the others is unaffected.
        if (folder.declareMenus != nullptr) {
            folder.declareMenus(*this);
        }
    }
}

}  // namespace grix
