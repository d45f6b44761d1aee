#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "features/leaderboards/screens/TierRewardElement.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "ui/widgets/progress/PvpTournamentProgressBar.h"
#include "ui/widgets/progress/ScoreRewardProgressBar.h"

namespace grix {

void ScoreRewardProgressBar::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressBar, rewardsLeftGroup, allRewardsClaimedGroup, tierRewardListTooltip);
    GRIX_METHODS(archive, OnInfoButtonPressed);
}

void ScoreRewardProgressBar::HideTierRewardListTooltip() {
    if (tierRewardListTooltip) {
        tierRewardListTooltip->GetNode().SetActive(false);
    }
}

void ScoreRewardProgressBar::OnInfoButtonPressed() {
    const ScoreRewardsProgressionData* lane = Lane();
    if (tierRewardListTooltip && lane != nullptr && menuSetup != nullptr && menuSystems != nullptr) {
        tierRewardListTooltip->Init(headerTerm, lane->tiers, getLastSeenScore ? getLastSeenScore() : 0, *menuSetup,
                                    *menuSystems, false, assetBundleGroup);
        tierRewardListTooltip->Show();
        return;
    }
    if (onInfoButton) {
        const std::function<void()> action = onInfoButton;
        action();
    }
}

}  // namespace grix
