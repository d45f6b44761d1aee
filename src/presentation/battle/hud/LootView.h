#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Tracked.h"
#include "battle/board/CoordinateConverter.h"
#include "content/loot/LootResult.h"
#include "core/math/Vector2i.h"
#include "engine/animation/Ease.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix::engine {
class Camera;
class Label;
class Sprite;
}  // namespace grix::engine

namespace grix {

class Board;
class Effects;
class GameConfig;
class GameEvents;
class GameLogic;
class IGameHudViews;
class LootDrop;
class MenuCanvas;
class MenuSetup;
class Unit;
struct ItemAmountConfig;
struct LevelLootEffectSetup;
struct RewardResult;

/// The loot of a running battle, in the HUD: each item a killed enemy drops grows over it, pauses and flies into its
/// counter on a bar that slides in at the top (gold, gems, dust, or everything else), where the number counts up;
/// when the enemy's back line falls, the level's whole reward bursts out of it. The HUD owns it: `Init` once, `Show`
/// for each battle, `Reset` at each level, `Hide` when the HUD closes.
class LootView : public Component {
public:
    /// The loot a unit dropped in this frame, and the cell it dropped it on when that is not the unit's own.
    struct LootResultPosition {
        LootResult lootResult;
        std::optional<Vector2i> position;
    };

    void Describe(Archive& archive) override;

    void Init(const MenuCanvas& menuCanvas, const MenuSetup& menuSetup, Effects* effects, const GameConfig& gameConfig,
              const std::string& assetBundleGroup);
    void Show(GameLogic& gameLogic);
    /// At each level: the counters back to 0, and the counters of the level's game mode shown.
    void Reset();
    void Hide();
    void Unregister();
    /// Where the battle's units stand on the screen; the HUD hands it over with the level.
    void SetUnitViews(const IGameHudViews* views) { unitViews = views; }

    void OnLootDropped(const LootResult& lootResult, Unit& unit, std::optional<Vector2i> overridePosition);
    void OnBaselineDestroyed(Board& board);
    /// The level's reward, once the battle knows it; the back line's fall bursts it out.
    void OnLevelLootDecided(std::shared_ptr<RewardResult> levelReward);
    /// Every drop flies to `target` instead, and the bar stays where it is; null goes back to the counters.
    void SetOverrideLootTargetPosition(Node* target);
    /// No item of the level's burst is still on its way.
    bool IsLootSequenceDone() const { return numActiveEndGameLootObjects < 1; }
    bool Debug_KeepVisible() const;

    void ShowTopBar();
    void HideTopBar();
    void InitTopBar();
    void StartCountup(int amount);
    void EndCountup(int amount);

    /// A pooled drop of the item at the position; null for an item that has no look of its own.
    LootDrop* GetEffectForItem(const ItemAmountConfig& itemAmount, const Vector3& worldPosition);
    LootDrop& GetLootDropFromPool();
    void ReturnLootDropToPool(LootDrop& drop);
    void AddLootDropToPool();
    void ResetPool();

    void MoveAndScaleTo(Node& object, const Vector3& position, float scale, float time, Ease easeScale, Ease easeMove);
    void AnimateToZoomed(LootDrop& drop, Vector2 offset, float depthOffset, bool moveToZoomed, float zoom);
    void AnimateToZoomed2(LootDrop& drop, Vector2 offset, float depthOffset, float zoom);
    void Zoomed(LootDrop& drop);
    void AnimateToTop(LootDrop& drop, const Node& target);
    /// The offset of the index-th of `count` drops of one unit, side by side.
    Vector2 GetLootScreenPosition(int index, int count) const;
    /// The place of the index-th of `count` items of the level's burst, in centred rows of four.
    Vector2 GetChestScreenPosition(int index, int count) const;

    int GetGoldAmount() const { return goldAmount; }
    int GetGemAmount() const { return gemAmount; }
    int GetDustAmount() const { return dustAmount; }
    int GetLootAmount() const { return lootAmount; }

    // Set on the template
    Ref<Node> goldTarget;
    Ref<Node> gemTarget;
    Ref<Node> dustTarget;
    Ref<Node> lootTarget;
    Ref<engine::Label> goldText;
    Ref<engine::Label> gemText;
    Ref<engine::Label> dustText;
    Ref<engine::Label> lootText;
    Ref<Node> gemGroup;
    Ref<Node> dustGroup;
    /// The frame in which the drops of one unit are laid out.
    Ref<Node> zoomedLootLocator;
    /// The parent of the drops in flight, whose depth they all take.
    Ref<Node> lootDrops;
    Ref<Node> lootDropPoolLocator;
    /// The bar of counters that slides in while drops fly to it.
    Ref<Node> topBar;
    OptionalRef<Node> lootBagIconNode;
    OptionalRef<Node> sunGemsIconNode;
    const LevelLootEffectSetup* levelLootEffectSetup = nullptr;
    const engine::Sprite* defaultItemIcon = nullptr;
    float animationDuration = 1;

    float timeToHighlighted = 0.5f;
    float timeHighlighted = 0.35f;
    float timeAfterHighlightedToDelete = 0.1f;
    float timeToTopBar = 0.5f;
    float timeToEffect = 0.22f;
    Ease easeMoveToHighlighted = Ease::ExpoOut;
    Ease easeScaleToHighlighted = Ease::ExpoOut;
    Ease easeMoveToTopBar = Ease::ExpoOut;
    Ease easeScaleToTopBar = Ease::ExpoOut;
    float dropScale = 0.1f;
    float zoomedScale = 2;
    float lootGridScale = 200;
    float chestGridScale = 200;
    float topBarShowHideDuration = 0.5f;
    float topBarWaitBeforeHide = 1;

protected:
    void OnFrame() override;
    void OnDisable() override { Unregister(); }

private:
    Routine AnimateLoot(ItemAmountConfig item, int index, int count, Vector3 start, float depthOffset);
    Routine OnTop(Ref<LootDrop> drop);
    Routine LevelLootSequence(LootResult loot);
    Routine LevelLootItemSequence(Ref<LootDrop> drop);

    /// From the battle's world to the HUD's, at the depth of the drops.
    Vector3 ToUiWorld(const Vector3& gameWorldPosition, float depthOffset);
    Node& TargetFor(const ItemAmountConfig& itemAmount) const;
    /// Made on first use, from the battle's two boards.
    const CoordinateConverter& Converter();
    void CountUpTo(engine::Label& text, int& counter, int amount, float duration, bool withSound);

    int goldAmount = 0;
    int gemAmount = 0;
    int dustAmount = 0;
    int lootAmount = 0;
    int countupEffectRef = 0;
    int viewRefCount = 0;
    bool topBarInitialized = false;
    Vector3 topBarVisibleTarget{0};
    Vector3 topBarHiddenTarget{0};
    int numActiveEndGameLootObjects = 0;
    std::vector<Ref<LootDrop>> lootDropPool;
    /// In the order of the drops, so that they fly in the order the battle dropped them.
    std::vector<std::pair<Unit*, LootResultPosition>> lootResults;
    std::shared_ptr<RewardResult> rewardResult;
    Ref<Node> overrideLootTargetTransform;

    GameLogic* gameLogic = nullptr;
    GameEvents* gameEvents = nullptr;
    /// Whether the battle still exists: one destroyed before the HUD let go of it (as every scene unloads at the end)
    /// took its events with it.
    LifeToken battleLife;
    std::optional<CoordinateConverter> coordinateConverter;
    Ref<engine::Camera> gameCamera;
    Ref<engine::Camera> uiCamera;
    const IGameHudViews* unitViews = nullptr;
    const GameConfig* gameConfig = nullptr;
    Ref<Effects> effects;
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
};

/// Tuning of a scatter of drops that the battle no longer plays; kept so that templates that carry it still load.
class LootDropController : public Component {
public:
    void Describe(Archive& archive) override;

    Node* Animate() { return nullptr; }
    void OnItemDropped() {}
    Node* GetEffectForItem() { return nullptr; }
    void Reset() {}

    float velocityMin = 0;
    float velocityMax = 0;
    float spreadRange = 0;
};

}  // namespace grix
