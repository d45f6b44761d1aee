/*
 * Puts a reward container into the optional holder beside the bar, made on the first SetReward and
 * used again for later rewards; without a holder SetReward does nothing.
 */
#include "ui/widgets/progress/PvpTournamentProgressBar.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/rewards/RewardContainer.h"

namespace grix {

void PvpTournamentProgressBar::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressBar, nextChestHolder);
}

void PvpTournamentProgressBar::SetReward(const Reward* reward, const MenuSetup& menuSetup,
                                         const std::string& assetBundleGroup) {
    if (!nextChestHolder) {
        return;
    }
    // Init with the menu setup runs once, ahead of the Init per reward. A failed creation leaves
    // the reference empty, so the next call tries again.
    if (!tierRewardContainer) {
        tierRewardContainer =
            RenderUtil::InstantiateBlueprint<RewardContainer>(menuSetup.rewardContainer.Get(), nextChestHolder.Get());
        if (!tierRewardContainer) {
            return;
        }
        tierRewardContainer->Init(menuSetup, 1);
    }
    tierRewardContainer->Init(reward, assetBundleGroup);
}

}  // namespace grix
