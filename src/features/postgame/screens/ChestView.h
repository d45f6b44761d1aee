#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Ref.h"
#include "features/postgame/logic/ActiveRewardsState.h"

namespace grix {

namespace engine {
class Animator;
}  // namespace engine

class Effects;
struct ChestConfig;
struct ChestResult;
struct LootOpeningMenuSetup;
struct RewardResult;

/// One chest of a reward reveal: its scene object with the animation triggers and effects, the tier and quality texts
/// shown for it, the chest result it stands for with the chest it upgrades into, and the summary lists filled once it
/// was opened. The loot opening screen makes one per chest of a reward; the store makes its own and hands them over.
/// Whoever holds the view destroys its scene object.
class ChestView {
public:
    static constexpr std::string_view kDisappearTrigger = "Disappear";
    static constexpr std::string_view kFallSpawnTrigger = "FallSpawn";
    static constexpr std::string_view kClickedTrigger = "Clicked";
    static constexpr std::string_view kUpgradeTrigger = "Upgrade";
    static constexpr std::string_view kUpgradeSpawnTrigger = "UpgradeSpawn";

    /// No scene object yet.
    ChestView(Node* chestContainer, const LootOpeningMenuSetup& lootOpeningMenuSetup,
              std::shared_ptr<ChestResult> chestResult, std::shared_ptr<RewardResult> rewardResult,
              std::string assetBundleGroup);

    /// Makes the scene object of the chest's look under the container, with its texts and the chest it upgrades into.
    void SpawnGraphics(const ChestConfig* chest);
    bool HasSceneNode() const { return scaleRoot != nullptr; }
    /// Two or more items, or a draft at the end of its upgrade chain.
    bool HasMoreThanOneItemInChestResult() const;
    /// The chest level, else the reward size + 1 from a size of 1 on, else 0.
    int GetChestLevel() const;

    void PlaySpawnEffect();
    void PlayUpgradeEffect();
    void PlayFallAnimation() { TriggerAnimation(kFallSpawnTrigger); }
    void AnimateClicked() { TriggerAnimation(kClickedTrigger); }
    void AnimateUpgrade() { TriggerAnimation(kUpgradeTrigger); }
    /// Nothing without an animator.
    void TriggerAnimation(std::string_view trigger);
    void AnimateUpgradeSpawn();
    void AnimateChestOut();
    void DoScalePunchTween();
    void Hide();
    void Destroy();

    OptionalRef<Node> scaleRoot;
    OptionalRef<engine::Animator> animator;
    OptionalRef<Effects> effects;
    /// What the boost information follows.
    OptionalRef<Node> chestTransform;
    std::string tierText;
    std::string qualityText;
    std::shared_ptr<ChestResult> containedChest;
    std::vector<RewardItem> lootSummaryItems;
    std::vector<RewardItem> transmutedItems;
    std::shared_ptr<RewardResult> rewardResult;
    std::shared_ptr<ChestResult> chestResult;

private:
    const LootOpeningMenuSetup* lootOpeningMenuSetup;
    OptionalRef<Node> chestContainer;
    std::string assetBundleGroup;
    engine::Tween currentScalePunchTween;
};

}  // namespace grix
