#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/postgame/logic/ActiveRewardsState.h"

namespace grix::engine {
class Animator;
class CanvasGroup;
class SceneLoad;
}  // namespace grix::engine

namespace grix {

class ChestView;
class GameConfig;
class Globals;
class MenuSystems;
class UserProgressionData;
struct LootOpeningMenuSetup;
struct RewardResult;

/// One place of the ring on which a multi-buy's chests stand: where the chest goes and where its rarity effects play.
/// With a canvas group, a place fades as it turns away from the view, so that the far side of the ring stays out of
/// the picture.
class MultiPurchaseChestContainer : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<Node> chestRoot;
    Ref<Node> orbEffectRoot;
    Ref<Node> discEffectRoot;
    OptionalRef<engine::CanvasGroup> canvasGroup;

protected:
    void OnLateFrame() override;
};

class ChestMultiPurchase;

/// Sits on the animated nodes of the multi-buy scene and hands their animation events to the sequence.
class ChestMultiPurchaseChestEventReceiver : public Component {
public:
    void Describe(Archive& archive) override;

    void StartChestDrop(int chest);
    void ChestLand(int chest);
    void EnableChestAnimator(int chest);
    void StartCameraZoom();
    void ZoomedInAndReady();
    /// The sequence opens its chests itself.
    void OpenChest(int /*chest*/) {}

    Ref<ChestMultiPurchase> chestMultiPurchaseMain;
};

/// The opening of a multi-buy of chests: every chest stands on a ring, drops and lands with the colours of the best
/// creature inside, and the chests are then opened one by one on the loot-opening screen while the camera turns from
/// chest to chest. A skip runs on to the next chest that unlocks a new creature; one summary of everything closes it.
/// It lives in the additive scene "ChestMultiPurchase", which `LoadAndShow` loads and unloads.
class ChestMultiPurchase : public Component {
public:
    using RewardResults = std::vector<std::shared_ptr<RewardResult>>;

    static constexpr std::string_view kSceneName = "ChestMultiPurchase";
    static constexpr std::string_view kAssetBundleGroup = "ChestMultiPurchase";
    static constexpr std::string_view kStartHoldState = "StartHold";
    static constexpr std::string_view kStartTrigger = "Start";
    /// Degrees between two places of the ring.
    static constexpr float kDegreesPerChest = 36;
    static constexpr int kBackdropDepth = 450;

    void Describe(Archive& archive) override;

    /// Loads the scene over the post-game backdrop and plays the sequence there: `onShow` once the backdrop covers the
    /// screen, `onClose` once the scene has been unloaded again.
    static void LoadAndShow(MenuSystems& menuSystems, RewardResults rewards, std::function<void()> onClose,
                            std::function<void()> onShow);
    /// Forgets a sequence waiting for its scene, for the end of a test.
    static void Reset();

    /// Starts the sequence on the loaded scene; `onDone` runs once the summary has been closed.
    void PlaySequence(RewardResults rewards, const GameConfig& gameConfig,
                      const UserProgressionData& userProgressionData, std::function<void()> onDone);
    /// The scene's services: the registry of its loot-opening screen.
    void Init(MenuSystems& registry) { menuSystems = &registry; }

    void OnStartChestDrop(int chest);
    void OnChestLand(int chest);
    void EnableChestAnimator(int chest);
    void StartCameraZoom();
    void ZoomedInAndReady() { OpenChest(0, false); }
    /// For an animation event placed on this component's own node.
    void OnSequenceReadyForFirstChestOpening() { OpenChest(0, false); }

    void OpenChest(int chestIndex, bool fast);
    /// Claims the chests from `chestIndex` on until one unlocks a new creature, and answers its index, or the number
    /// of chests when none does. Without a player in the registry it claims nothing, logs the error and answers
    /// `chestIndex`, so that the chest is opened rather than skipped.
    int SkipFrom(int chestIndex);
    /// Whether the chest's final loot unlocks a creature that the player does not own yet; `rewardItems` are all the
    /// items of that loot.
    bool ChestContainsUnlock(int chestIndex, std::vector<RewardItem>& rewardItems);
    /// The highest rarity among the creature stones of the chest's final loot, Common without any.
    static Rarity GetBestCreatureRarity(const RewardResult& rewardResult);

    Routine RotateToChest(int chestIndex, std::function<void()> onRotateDone);
    Routine SetSkipButtonStateInOneFrame(int chestIndex);
    Routine ShowSummary();

    const std::vector<std::shared_ptr<ChestView>>& GetChestViews() const { return chestViews; }
    bool IsRotating() const { return updateRotateCamera; }
    bool IsSkipping() const { return skipping; }
    bool IsFastForwarding() const { return fastForward; }
    Vector3 GetTargetRotation() const { return targetRotation; }

    const LootOpeningMenuSetup* lootOpeningMenuSetup = nullptr;
    Ref<Node> initialEffectRoot;
    std::vector<Ref<MultiPurchaseChestContainer>> chestContainers2;
    /// By rarity index, Common to Mythical.
    std::vector<Ref<Node>> orbEffectBlueprints;
    std::vector<Ref<Node>> discEffectBlueprints;
    Ref<engine::Animator> chestContainerAnimator;
    Ref<engine::Animator> cameraAnimator;
    Ref<Node> cameraRotateParent;
    /// From the time of a turn to how far it has come; it must reach 1 for the turn to end.
    Curve rotateCameraCurve = Curve::EaseInOut(0, 0, 0.6f, 1);

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    static void OnSceneLoaded();
    const Node* EffectOf(const std::vector<Ref<Node>>& blueprints, Rarity rarity) const;
    static void ReplaceChildren(Node& root, const Node* blueprint);
    Rarity BestRarityOf(int chestIndex) const;
    void OnChestLootDone(int chestIndex);
    void OnChestSkipped(int chestIndex);
    void PlayRarityEffects(int chestIndex);
    void FinishSummary();

    RewardResults rewardResults;
    std::vector<std::shared_ptr<ChestView>> chestViews;
    bool updateRotateCamera = false;
    Vector3 targetRotation{};
    Vector3 startRotation{};
    float animationTimePosition = 0;
    std::function<void()> onDone;
    bool fastForward = false;
    bool skipping = false;
    std::unique_ptr<ActiveRewardsState> activeRewardsState;
    const GameConfig* gameConfig = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
    MenuSystems* menuSystems = nullptr;
};

/// For a test scene: Space buys ten of the content's main chests and plays the sequence with them.
class ChestMultiPurchaseTester : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<ChestMultiPurchase> chestMultiPurchaseMain;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Globals* globals = nullptr;
};

/// For a test scene: plays the transition into the multi-buy and out of it again.
class ChestMultiPurchaseTransitionTester : public Component {
public:
    void Describe(Archive& archive) override;

    void StartTransition();
    void StartOffTranstion();
    void Restart();

    Ref<Node> transitionBlueprint;
    Ref<engine::Animator> transitionAnimator;
};

}  // namespace grix
