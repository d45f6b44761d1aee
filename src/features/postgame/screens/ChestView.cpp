/*
 * Puts one reward chest into the scene and drives its texts, effects and animations. The
 * constructor stores its inputs, and SpawnGraphics then builds the nodes and looks up the animator
 * and effects that the other methods use. Those can be missing when a chest has no visuals, so the
 * methods check for them and do nothing instead.
 */
#include "features/postgame/screens/ChestView.h"

#include "content/catalogue/Chest.h"
#include "content/store/ChestConfigExtension.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "presentation/effects/Effects.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

constexpr std::string_view kScaleRootName = "ChestScaleRoot";
/// The node of a chest template that the boost information follows.
constexpr std::string_view kChestBodyName = "ChestBody";
// Small step that moves a new punch tween off its starting point at once.
constexpr float kPunchHeadStart = 0.001f;

}  // namespace

// Creates no nodes yet. The setup is kept by address, so it must outlive the view.
ChestView::ChestView(Node* newChestContainer, const LootOpeningMenuSetup& setup,
                     std::shared_ptr<ChestResult> newChestResult, std::shared_ptr<RewardResult> newRewardResult,
                     std::string newAssetBundleGroup)
    : rewardResult(std::move(newRewardResult)),
      chestResult(std::move(newChestResult)),
      lootOpeningMenuSetup(&setup),
      chestContainer(newChestContainer),
      assetBundleGroup(std::move(newAssetBundleGroup)) {}

// The template goes under a scale root of its own, so punching, hiding and destroying act on that
// root and work even when no template could be loaded. The texts are filled in that case too.
void ChestView::SpawnGraphics(const ChestConfig* chest) {
    Node& root = Node::Create(std::string(kScaleRootName), chestContainer.Get());
    scaleRoot = &root;

    const Chest* visuals = ChestConfigExtension::GetChestVisuals(chest);
    Node* blueprint = visuals != nullptr ? visuals->LoadBlueprint(assetBundleGroup) : nullptr;
    Node* instance = blueprint != nullptr ? RenderUtil::InstantiateBlueprint(blueprint, &root) : nullptr;
    if (instance != nullptr) {
        animator = instance->GetComponent<engine::Animator>();
        effects = instance->GetComponentInChildren<Effects>(true);
        Node* body = RenderUtil::FindRecursive(*instance, kChestBodyName);
        // Templates without a body node fall back to the whole instance, so there is still a node
        // to follow.
        chestTransform = body != nullptr ? body : instance;
    }

    qualityText = ChestConfigExtension::GetDisplayName(chest);
    const int level = GetChestLevel();
    // Level 0 stands for no level, and the text stays empty rather than showing a zero.
    tierText = level == 0 ? std::string()
                          : LocalizationUtil::GetString2("ui/chest_level").Replace("chest_level", level).ToString();
    containedChest = chestResult != nullptr ? chestResult->upgradedChest : nullptr;
    // Must follow the lookup of `effects` above, or there would be nothing to play the effect on.
    PlaySpawnEffect();
}

bool ChestView::HasMoreThanOneItemInChestResult() const {
    if (chestResult == nullptr) {
        return false;
    }
    const LootResult* loot = chestResult->GetFinalLoot();
    // A draft counts as more than one item whatever its loot holds, even when there is no loot at
    // all.
    return (loot != nullptr && loot->items.size() >= 2) || chestResult->IsDraft();
}

// An explicit level wins over the reward size. Without one, a size of 2 gives level 3, while a
// size of 0 gives 0 and so no tier text.
int ChestView::GetChestLevel() const {
    if (chestResult == nullptr) {
        return 0;
    }
    if (chestResult->chestLevel > 0) {
        return chestResult->chestLevel;
    }
    return chestResult->rewardSize >= 1 ? chestResult->rewardSize + 1 : 0;
}

void ChestView::PlaySpawnEffect() {
    if (effects != nullptr) {
        effects->PlayEffect2("CT_Shadow");
        RenderUtil::SetLayerRecursive(effects->GetNode(), engine::Layers::kUi);
    }
}

void ChestView::PlayUpgradeEffect() {
    if (effects != nullptr) {
        effects->PlayEffect2("CT_Upgrade");
        UIUtils::InheritSortingLayer(effects->GetNode(), false);
    }
}

void ChestView::TriggerAnimation(std::string_view trigger) {
    if (animator != nullptr) {
        animator->SetTrigger(trigger);
    }
}

// Brings the root to full size before the trigger, so the upgrade animation does not play on a
// scaled chest.
void ChestView::AnimateUpgradeSpawn() {
    if (scaleRoot != nullptr) {
        scaleRoot->SetLocalScale(1);
    }
    TriggerAnimation(kUpgradeSpawnTrigger);
}

void ChestView::AnimateChestOut() {
    TriggerAnimation(kDisappearTrigger);
}

// Jumps to the punch scale and eases back to 1. With a magnitude of 1.2, the chest is at 1.2 at
// once and shrinks over the set duration.
void ChestView::DoScalePunchTween() {
    if (scaleRoot == nullptr) {
        return;
    }
    // A punch still running is finished first; left alone, it would go on writing the same scale
    // as the new tween.
    if (currentScalePunchTween) {
        currentScalePunchTween.Complete();
    }
    scaleRoot->SetLocalScale(lootOpeningMenuSetup->chestScalePunchMagnitude);
    currentScalePunchTween =
        engine::Tweens::Scale(*scaleRoot, Vector3(1), lootOpeningMenuSetup->chestScalePunchDuration)
            .Eased(lootOpeningMenuSetup->chestPunchCurve);
    currentScalePunchTween.Advance(kPunchHeadStart);
}

// Switches the nodes off but keeps them, whereas Destroy removes the root together with the chest
// beneath it.
void ChestView::Hide() {
    if (scaleRoot != nullptr) {
        scaleRoot->SetActive(false);
    }
}

void ChestView::Destroy() {
    if (scaleRoot != nullptr) {
        scaleRoot->Destroy();
    }
}

}  // namespace grix
