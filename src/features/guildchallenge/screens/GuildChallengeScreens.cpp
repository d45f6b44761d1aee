/*
 * Makes the guild challenge's user interface known to the engine and to the menu registry.
 * RegisterGuildChallengeScreens registers the component types, and DeclareGuildChallengeMenus
 * creates a menu entry for each screen and popup from its XML template and a callback that runs
 * the menu's Init. The callbacks share the registry, which they hold by reference and from which
 * they take services, setup and settings. The component types have to be registered before a
 * template that names them is built.
 */
#include "features/guildchallenge/screens/GuildChallengeScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/guildchallenge/screens/GuildChallengeBoutMenu.h"
#include "features/guildchallenge/screens/GuildChallengeChatSlideUp.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/GuildChallengeContestantElement.h"
#include "features/guildchallenge/screens/GuildChallengeContestantElementPlaceholder.h"
#include "features/guildchallenge/screens/GuildChallengeDefensiveLineupRow.h"
#include "features/guildchallenge/screens/GuildChallengeDuelRewardsPopup.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationTooltip.h"
#include "features/guildchallenge/screens/GuildChallengeLevelInfo.h"
#include "features/guildchallenge/screens/GuildChallengeMatchPendingWidget.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengeOptInSwitch.h"
#include "features/guildchallenge/screens/GuildChallengeOverviewMenu.h"
#include "features/guildchallenge/screens/GuildChallengePickDefensiveLineupMenu.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/guildchallenge/screens/GuildChallengeSection.h"
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"
#include "features/guildchallenge/screens/LockedGameModePanelBehavior.h"
#include "features/guildchallenge/screens/PostGameGuildChallengeContent.h"
#include "features/guildchallenge/screens/PreGameMenuGuildChallengeContent.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

// Works through type lists alone, with no state of its own. A component that a guild challenge
// template uses has to appear in one of these lists, so a new one is added here together with its
// header above.
void RegisterGuildChallengeScreens() {
    engine::RegisterComponents<
        GuildChallengeFortificationElement, GuildChallengeFortificationTooltip, GuildChallengeProgressWidget,
        GuildChallengeOptInSwitch, OptInElement, GuildChallengeLevelInfo, LockedGameModePanelBehavior,
        GuildChallengeChatSlideUp, GuildChallengeWipeOutEffect, GuildChallengeWipeOutPopup,
        GuildChallengeSeasonResetPopup, GuildChallengeDuelRewardElement, GuildChallengeDuelRewardsPopup,
        GuildChallengeClaimChestPopup, GuildChallengeCrest, GuildChallengeDefensiveLineupRow,
        GuildChallengePickDefensiveLineupMenu, PostGameGuildChallengeContent, PreGameMenuGuildChallengeContent>();
    // The split into several calls has no bearing on the result; each call registers its own list
    // of types.
    engine::RegisterComponents<GuildChallengeScoreRewardChestProgressBar, GuildChallengeMatchPendingWidget,
                               GuildChallengeMenu, GuildChallengeEligibilityInfo>();
    engine::RegisterComponents<GuildChallengeContestantElement, GuildChallengeContestantElementPlaceholder,
                               GuildChallengeOverviewColumn, GuildChallengeOverviewMenu, GuildChallengeBoutMenu>();
    // Holds the game mode panel's section, its toggle and the faces that the toggle switches
    // between, one for each kind of state the panel can show.
    engine::RegisterComponents<
        GuildChallengeSection, GuildChallengeGameModePanelStateToggleBehaviour,
        GuildChallengeGameModePanelNoConnectionBehaviour, GuildChallengeGameModePanelNoGuildBehaviour,
        GuildChallengeGameModePanelNoChallengeBehaviour, GuildChallengeGameModePanelPhase3EndingBehaviour,
        GuildChallengeGameModePanelPhase4ResultsAvailableBehaviour,
        GuildChallengeGameModePanelPhase1PreparationBehaviour, GuildChallengeGameModePanelPhase2DuelsBehaviour,
        GuildChallengeGameModePanelPhase2DuelLimitReachedBehaviour,
        GuildChallengeGameModePanelPhase2DuelsEndingBehaviour,
        GuildChallengeGameModePanelGuildChallengeRewardAvailableBehaviour>();
}

// The entries that other code opens are kept as pointers in the registry's own fields. Each
// callback captures the registry by reference and reads the services when it runs, not when the
// menu is declared, so the registry must outlive the callbacks.
void DeclareGuildChallengeMenus(MenuSystems& menus) {
    menus.guildChallengeMenu = &menus.CreateMenu<GuildChallengeMenu>(
        AssetBundleReference("ui/guildchallenge/guild_challenge_menu.xml"),
        [&menus](GuildChallengeMenu& menu) {
            // GetDontCreate may give null, so the gear manager is passed as a null pointer in that
            // case instead of bringing the globals to life from here.
            Globals* globals = Globals::GetDontCreate();
            menu.Init(menus, menus.services.soundPlayer, *menus.services.userProgression, menus.gameConfig,
                      menus.menuSetup, menus.settings, menus.services.universe,
                      globals != nullptr ? globals->heroGearManager.Get() : nullptr);
        },
        true, MenuSystems::MetaToRelease);
    // The popups below dereference userProgression or universe in their callbacks, so without
    // either of them none is declared and their fields in the registry keep the values they had.
    // Code that opens these popups has to allow for that.
    if (menus.services.userProgression == nullptr || menus.services.universe == nullptr) {
        return;
    }
    // Used by the chat slide-up and the line-up picker, which belong to both groups; the other
    // menus declared here are in MetaToRelease alone.
    const unsigned popupGroups = MenuSystems::MiscToClose | MenuSystems::MetaToRelease;
    menus.guildChallengeChatSlideUp = &menus.CreateMenu<GuildChallengeChatSlideUp>(
        AssetBundleReference("ui/guildchallenge/guild_challenge_chat_slide_up.xml"),
        [&menus](GuildChallengeChatSlideUp& menu) {
            Globals* globals = Globals::GetDontCreate();
            menu.Init(*menus.services.userProgression, *menus.services.universe, menus, menus.menuSetup, menus.settings,
                      menus.services.soundPlayer, globals != nullptr ? globals->heroGearManager.Get() : nullptr);
        },
        true, popupGroups);
    // The returned menu isn't stored in a field, unlike the other entries here, so nothing in the
    // registry's guild challenge fields points to it.
    menus.CreateMenu<GuildChallengeWipeOutPopup>(
        AssetBundleReference("ui/guildchallenge/guild_challenge_wipe_out_popup.xml"),
        [&menus](GuildChallengeWipeOutPopup& menu) {
            menu.Init(*menus.services.userProgression, menus, menus.menuSetup, menus.services.soundPlayer);
        },
        true, MenuSystems::MetaToRelease);
    // Init takes the progression by reference but the sound player as a pointer, since the popup
    // can do without sound and checks for null before it plays any.
    menus.guildChallengeSeasonResetPopup = &menus.CreateMenu<GuildChallengeSeasonResetPopup>(
        AssetBundleReference("ui/guildchallenge/guild_challenge_season_reset_popup.xml"),
        [&menus](GuildChallengeSeasonResetPopup& menu) {
            menu.Init(*menus.services.userProgression, menus, menus.menuSetup, menus.services.soundPlayer);
        },
        true, MenuSystems::MetaToRelease);
    // Needs no progression or services at Init; the registry and the menu setup are enough.
    menus.guildChallengeDuelRewardsPopup = &menus.CreateMenu<GuildChallengeDuelRewardsPopup>(
        AssetBundleReference("ui/guildchallenge/guild_challenge_duel_rewards_popup.xml"),
        [&menus](GuildChallengeDuelRewardsPopup& menu) { menu.Init(menus, menus.menuSetup); }, true,
        MenuSystems::MetaToRelease);
    menus.guildChallengeClaimChestPopup = &menus.CreateMenu<GuildChallengeClaimChestPopup>(
        AssetBundleReference("ui/guildchallenge/guild_challenge_claim_chest_popup.xml"),
        [&menus](GuildChallengeClaimChestPopup& menu) {
            menu.Init(*menus.services.userProgression, menus, menus.menuSetup);
        },
        true, MenuSystems::MetaToRelease);
    // Dereferences both the progression and the universe, which the check above has found to be
    // set at the time of declaring.
    menus.guildChallengePickDefensiveLineupMenu = &menus.CreateMenu<GuildChallengePickDefensiveLineupMenu>(
        AssetBundleReference("ui/guildchallenge/guild_challenge_pick_defensive_lineup_menu.xml"),
        [&menus](GuildChallengePickDefensiveLineupMenu& menu) {
            menu.Init(menus, menus.menuSetup, *menus.services.userProgression, menus.gameConfig,
                      menus.services.soundPlayer, *menus.services.universe);
        },
        true, popupGroups);
}

}  // namespace grix
