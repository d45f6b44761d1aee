#include "features/postgame/screens/LootOpeningChestBoostView.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/ChestView.h"
#include "features/store/screens/BoostedRewardSetup.h"
#include "features/store/screens/ChestContainer.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"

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
    const BoostedRewardSetup* boosted = menuSetup != nullptr ? menuSetup->boostedRewardSetup : nullptr;
    if (settings != nullptr && settings->IsCheatMode() && boosted != nullptr && boosted->debug) {
        overrideModifiers = boosted->GetOverrideRewardModifiers(*gameConfig);
        return overrideModifiers;
    }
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
    const RewardResult* result = chest->rewardResult.get();
    const BoostedRewardSetup* setup = menuSetup->boostedRewardSetup;
    const std::vector<RewardModifierConfig> modifiers =
        result != nullptr ? GetRewardModifiersForChest(*result) : std::vector<RewardModifierConfig>();
    const std::vector<const ItemConfig*> items =
        result != nullptr ? result->lootNodeItems : std::vector<const ItemConfig*>();
    const UserProgressionData& player = userProgression->userProgressionData;
    // The small badge rides with the chest, the large one waits at the bottom until the small one gets there.
    ChestBoost* small = MakeBoost(menuSetup->chestBoostBlueprint.Get(), *chestBoostContainer, items, modifiers, player);
    ChestBoost* large =
        MakeBoost(menuSetup->chestBoostBigBlueprint.Get(), *chestBoostInfoLocator, items, modifiers, player);
    if (large != nullptr) {
        large->GetNode().SetActive(false);
    }
    if (setup != nullptr && chest->chestTransform != nullptr) {
        idleEffect = ChestBoost::BoostEffect(setup->boostChestIdleEffect.Get(), *chest->chestTransform);
    }
    co_await Wait::Seconds(setup != nullptr ? setup->boostInfoAtChestDuration : 0);
    boostInfoFollowsChest = false;
    if (soundPlayer != nullptr) {
        soundPlayer->OnBoostedIconTransitionAnimation();
    }
    const float seconds = setup != nullptr ? setup->boostInfoChestToBottomDuration : 0;
    if (seconds > 0) {
        engine::Tween move = Tweens::Position(*chestBoostLocator, chestBoostTarget->Position(), seconds);
        if (!setup->boostInfoChestToBottomCurve.IsEmpty()) {
            move = move.Eased(setup->boostInfoChestToBottomCurve);
        }
        co_await Wait::Seconds(seconds);
    }
    chestBoostLocator->SetPosition(chestBoostTarget->Position());
    if (small != nullptr) {
        small->GetNode().SetActive(false);
    }
    if (large != nullptr) {
        large->GetNode().SetActive(true);
    }
}

void LootOpeningChestBoostView::PlayBoostOpenEffect(const ChestView& chestView) {
    if (chestView.rewardResult == nullptr || chestView.rewardResult->rewardModifiers.empty()) {
        return;
    }
    const BoostedRewardSetup* setup = menuSetup->boostedRewardSetup;
    if (idleEffect) {
        EffectPool::Release(idleEffect.Get());
        idleEffect = nullptr;
    }
    if (setup != nullptr && chestView.scaleRoot != nullptr) {
        ChestBoost::BoostEffect(setup->boostChestOpenEffect.Get(), *chestView.scaleRoot);
    }
}

ChestBoost* LootOpeningChestBoostView::MakeBoost(const Node* blueprint, Node& parent,
                                                 const std::vector<const ItemConfig*>& items,
                                                 const std::vector<RewardModifierConfig>& modifiers,
                                                 const UserProgressionData& player) {
    RenderUtil::DestroyChildren(&parent);
    Node* made = RenderUtil::InstantiateBlueprint(blueprint, &parent);
    ChestBoost* boost = made != nullptr ? made->GetComponentInChildren<ChestBoost>(true) : nullptr;
    if (boost != nullptr) {
        boost->Init(items, modifiers, *menuSetup, nullptr, player, false, assetBundleGroup);
    }
    return boost;
}

void LootOpeningChestBoostView::OnFrame() {
    if (boostInfoFollowsChest && chest != nullptr && chest->chestTransform != nullptr) {
        chestBoostLocator->SetPosition(chest->chestTransform->Position());
    }
}

}  // namespace grix
