// A phase's chest is the store's chest container.
#include <functional>
#include <string>
#include <utility>

#include "features/store/screens/ChestContainer.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"

namespace grix {

void ProgressBarPhase::ShowPhaseChest(bool lastPhase, std::function<void()> onRewardClicked, const MenuSetup& menuSetup,
                                      const Reward* reward, const std::string& assetBundleGroup) {
    BlueprintPlaceholderUtil* holder = lastPhase ? lastChestViewHolder.Get() : chestViewHolder.Get();
    ChestContainer* chest = holder != nullptr ? holder->Get<ChestContainer>() : nullptr;
    if (chest != nullptr) {
        chest->Init(reward, menuSetup, true, false, false, std::move(onRewardClicked), assetBundleGroup);
    }
}

}  // namespace grix
