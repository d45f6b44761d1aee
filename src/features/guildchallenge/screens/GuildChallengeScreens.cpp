#include "features/guildchallenge/screens/GuildChallengeScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationTooltip.h"
#include "features/guildchallenge/screens/GuildChallengeLevelInfo.h"
#include "features/guildchallenge/screens/GuildChallengeMatchPendingWidget.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/guildchallenge/screens/GuildChallengeOptInSwitch.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"
#include "features/guildchallenge/screens/GuildChallengeSection.h"
#include "features/guildchallenge/screens/LockedGameModePanelBehavior.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterGuildChallengeScreens() {
    engine::RegisterComponents<GuildChallengeFortificationElement, GuildChallengeFortificationTooltip,
                               GuildChallengeProgressWidget, GuildChallengeOptInSwitch, OptInElement,
                               GuildChallengeLevelInfo, LockedGameModePanelBehavior>();
    engine::RegisterComponents<GuildChallengeScoreRewardChestProgressBar, GuildChallengeMatchPendingWidget,
                               GuildChallengeMenu, GuildChallengeEligibilityInfo>();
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

void DeclareGuildChallengeMenus(MenuSystems& menus) {
    menus.guildChallengeMenu = &menus.CreateMenu<GuildChallengeMenu>(
        AssetBundleReference("ui/guildchallenge/guild_challenge_menu.xml"),
        [&menus](GuildChallengeMenu& menu) {
            menu.Init(menus, menus.services.soundPlayer, *menus.services.userProgression, menus.gameConfig,
                      menus.menuSetup, menus.settings, menus.services.universe);
        },
        true, MenuSystems::MetaToRelease);
}

}  // namespace grix
