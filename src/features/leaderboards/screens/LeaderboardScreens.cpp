/*
 * Registers the component types of the leaderboard and reward screens and creates their menus in
 * the MenuSystems registry. DeclareLeaderboardMenus pairs each template reference with a callback
 * that initialises the menu, then stores the returned menu's address in a field of the registry.
 * The tier-up popups share one helper and differ in template and group flags. The callbacks hold
 * the registry by reference, so it has to outlive them.
 */
#include "features/leaderboards/screens/LeaderboardScreens.h"

#include "core/assets/AssetBundleReference.h"
#include "engine/scene/ComponentTypes.h"
#include "features/leaderboards/screens/LeaderboardElement.h"
#include "features/leaderboards/screens/LeaderboardMenu.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/leaderboards/screens/PvpTrophyLeaderboardMenu.h"
#include "features/leaderboards/screens/TierRewardElement.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// The callback dereferences userProgression, so a caller has to check it beforehand, as
// DeclareLeaderboardMenus does.
Menu<TierUpPopup>& DeclareTierUpPopup(MenuSystems& menus, const AssetBundleBlueprintReference& reference,
                                      unsigned groups) {
    return menus.CreateMenu<TierUpPopup>(
        reference,
        [&menus](TierUpPopup& menu) {
            menu.Init(menus, *menus.services.userProgression, menus.services.soundPlayer, menus.services.gameServices,
                      menus.menuSetup);
        },
        true, groups);
}

}  // namespace

void RegisterLeaderboardScreens() {
    engine::RegisterComponents<TierRewardElement, TierRewardListTooltip, TierUpPopup, PvpTournamentRewardsGroupElement,
                               PositionBasedRewardElement, PvpTrophyElement, PvpTournamentRewardsPopup,
                               PvpTournamentProgressBar, PvpTrophyLeaderboardElement, PvpTrophyLeaderboardMenu,
                               LeaderboardElementLayoutTemplate, LeaderboardElement, LeaderboardMenu>();
}

void DeclareLeaderboardMenus(MenuSystems& menus) {
    // Without user progression nothing is declared, and the registry's menu pointers keep the
    // values they had. This check also covers the dereferences inside the callbacks below.
    if (menus.services.userProgression == nullptr) {
        return;
    }
    menus.pvpTierUpPopup = &DeclareTierUpPopup(menus, menus.menuSetup.pvpTierUpPopup, MenuSystems::None);
    menus.pvpTournamentTierUpPopup =
        &DeclareTierUpPopup(menus, menus.menuSetup.pvpTournamentTierUpPopup, MenuSystems::MetaToRelease);
    menus.guildBossDefeatedPopup =
        &DeclareTierUpPopup(menus, menus.menuSetup.guildBossDefeatedPopup, MenuSystems::None);
    menus.bountySetCompletePopup =
        &DeclareTierUpPopup(menus, menus.menuSetup.bountySetCompletePopup, MenuSystems::None);

    menus.progressRewardOverviewPopup = &menus.CreateMenu<TierRewardListTooltip>(
        AssetBundleReference("ui/leaderboards/progress_reward_overview_popup.xml"),
        [](TierRewardListTooltip& menu) { menu.Init(); }, true, MenuSystems::MetaToRelease);

    // One initialiser serves both forms of the rewards popup. The static Show functions of
    // PvpTournamentRewardsPopup switch between the two by list length, so both need the same
    // setup.
    const auto initRewards = [&menus](PvpTournamentRewardsPopup& menu) {
        menu.Init(menus, menus.menuSetup, menus.services.universe, menus.gameConfig);
    };
    menus.pvpTournamentRewardsPopup = &menus.CreateMenu<PvpTournamentRewardsPopup>(
        menus.menuSetup.pvpTournamentRewardsPopup, initRewards, true, MenuSystems::MetaToRelease);
    menus.pvpTournamentRewardsScrollablePopup = &menus.CreateMenu<PvpTournamentRewardsPopup>(
        menus.menuSetup.pvpTournamentRewardsScrollablePopup, initRewards, true, MenuSystems::MetaToRelease);

    menus.pvpHallOfFamePopup = &menus.CreateMenu<PvpTrophyLeaderboardMenu>(
        menus.menuSetup.pvpHallOfFamePopup,
        [&menus](PvpTrophyLeaderboardMenu& menu) {
            menu.Init(*menus.services.userProgression, menus, menus.menuSetup);
        },
        true, MenuSystems::MetaToRelease);
}

}  // namespace grix
