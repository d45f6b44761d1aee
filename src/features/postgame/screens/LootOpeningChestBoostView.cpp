#include "features/postgame/screens/LootOpeningChestBoostView.h"

#include "base/Archive.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/ChestView.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"

namespace grix {

void LootOpeningChestBoostView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestBoostLocator, chestBoostContainer, chestBoostTarget, chestBoostInfoLocator);
}

void LootOpeningChestBoostView::Init(const MenuSetup& newMenuSetup, Settings* newSettings,
                                     const GameConfig& newGameConfig, UserProgression& newUserProgression,
                                     SoundPlayer* newSoundPlayer, std::string newAssetBundleGroup) {
    menuSetup = &newMenuSetup;
    settings = newSettings;
    gameConfig = &newGameConfig;
    userProgression = &newUserProgression;
    soundPlayer = newSoundPlayer;
    assetBundleGroup = std::move(newAssetBundleGroup);
}

void LootOpeningChestBoostView::Hide() {
    chestBoostLocator->SetActive(false);
    chestBoostInfoLocator->SetActive(false);
}

const std::vector<RewardModifierConfig>& LootOpeningChestBoostView::GetRewardModifiersForChest(
    const RewardResult& rewardResult) const {
    // TODO(BoostedRewardSetup): in cheat mode with the setup's debug switch, its override modifiers instead.
    return rewardResult.rewardModifiers;
}

bool LootOpeningChestBoostView::IsBoostedChest(const ChestView& chestView) const {
    if (chestView.rewardResult == nullptr) {
        return false;
    }
    const RewardResult& rewardResult = *chestView.rewardResult;
    const int boosted = userProgression->userProgressionData.loot.GetNumBoostedItems(
        rewardResult.lootNodeItems, GetRewardModifiersForChest(rewardResult), TimeManager::ServerTimeUtc());
    return boosted >= 1 && boosted <= kMostBoostedItems;
}

engine::Routine LootOpeningChestBoostView::BoostInfoSequence(std::shared_ptr<ChestView> newChest) {
    chest = std::move(newChest);
    chestBoostLocator->SetActive(true);
    boostInfoFollowsChest = true;
    chestBoostInfoLocator->SetActive(true);
    // TODO(ChestBoost): the small boost widget under the container and the large one, set up with the reward's
    // loot-node items and modifiers, the large one hidden until the small one reaches the bottom.
    // TODO(BoostedRewardSetup): the idle effect on the chest, the wait at the chest, the boosted-icon transition sound
    // and the move to `chestBoostTarget`, by the setup's durations and curve.
    boostInfoFollowsChest = false;
    co_return;
}

void LootOpeningChestBoostView::PlayBoostOpenEffect(const ChestView& chestView) {
    if (chestView.rewardResult == nullptr || chestView.rewardResult->rewardModifiers.empty()) {
        return;
    }
    // TODO(BoostedRewardSetup): replace the idle effect with a pooled instance of the setup's open effect under the
    // chest's scale root.
}

void LootOpeningChestBoostView::OnFrame() {
    if (boostInfoFollowsChest && chest != nullptr && chest->chestTransform != nullptr) {
        chestBoostLocator->SetPosition(chest->chestTransform->Position());
    }
}

}  // namespace grix
