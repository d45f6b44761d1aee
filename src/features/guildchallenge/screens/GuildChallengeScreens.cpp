#include "features/guildchallenge/screens/GuildChallengeScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationTooltip.h"
#include "features/guildchallenge/screens/GuildChallengeLevelInfo.h"
#include "features/guildchallenge/screens/GuildChallengeMatchPendingWidget.h"
#include "features/guildchallenge/screens/GuildChallengeOptInSwitch.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/guildchallenge/screens/GuildChallengeScoreRewardChestProgressBar.h"
#include "features/guildchallenge/screens/GuildChallengeSection.h"
#include "features/guildchallenge/screens/LockedGameModePanelBehavior.h"

namespace grix {

void RegisterGuildChallengeScreens() {
    engine::RegisterComponents<GuildChallengeFortificationElement, GuildChallengeFortificationTooltip,
                               GuildChallengeProgressWidget, GuildChallengeOptInSwitch, OptInElement,
                               GuildChallengeLevelInfo, LockedGameModePanelBehavior>();
    engine::RegisterComponents<GuildChallengeScoreRewardChestProgressBar, GuildChallengeMatchPendingWidget>();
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

}  // namespace grix
