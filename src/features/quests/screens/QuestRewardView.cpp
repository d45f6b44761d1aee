#include "features/quests/screens/QuestRewardView.h"

#include "base/Archive.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/world/EncounterConfig.h"
#include "engine/scene/Node.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardUtil.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/rewards/RewardList.h"

namespace grix {

void QuestRewardView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, chestView, lootGrid);
}

void QuestRewardView::Init(const MenuSetup& setup, UserProgressionData& data, const std::string& group) {
    menuSetup = &setup;
    userProgressionData = &data;
    assetBundleGroup = group;
}

void QuestRewardView::ShowReward(std::shared_ptr<const Reward> shown) {
    reward = std::move(shown);
    const bool visible = reward != nullptr && (reward->chestReward ||
                                               !RewardUtil::GetRewardAsMinList(reward.get()).empty() || reward->xp > 0);
    GetNode().SetActive(visible);
    if (visible) {
        PopulateReward();
    }
}

void QuestRewardView::Show(const QuestInstancePtr& quest, bool isActiveInState) {
    if (!isActiveInState || quest == nullptr || userProgressionData == nullptr) {
        GetNode().SetActive(false);
        return;
    }
    ShowReward(userProgressionData->quests.GetReward(*quest, 0));
}

void QuestRewardView::Show(const EncounterConfig& encounterConfig, bool hasCompletedOnce) {
    if (hasCompletedOnce) {
        GetNode().SetActive(false);
        return;
    }
    ShowReward(encounterConfig.firstTimeReward != nullptr ? encounterConfig.firstTimeReward : encounterConfig.reward);
}

void QuestRewardView::PopulateReward() {
    if (menuSetup == nullptr || userProgressionData == nullptr) {
        return;
    }
    if (chestView) {
        // TODO(ChestView): the reward's chest model, whose tap opens the purchase popup as a preview of the reward.
        chestView->SetActive(reward != nullptr && reward->chestReward.has_value());
    }
    const Universe* universe = userProgressionData->GetUniverse();
    const GameConfig* gameConfig = userProgressionData->GetGameConfig();
    if (universe == nullptr || gameConfig == nullptr) {
        lootGrid->Setup(RewardUtil::GetRewardAsMinList(reward.get()), *menuSetup, assetBundleGroup);
        return;
    }
    const RewardPreviewInfo preview = RewardUtil::GetRewardPreviewInfo(*universe, *gameConfig, reward.get());
    lootGrid->Setup(preview.guaranteedLoot, preview.atLeastLoot, *menuSetup, assetBundleGroup);
    lootGrid->Add(preview.possibleGemLoot, *menuSetup, assetBundleGroup);
}

}  // namespace grix
