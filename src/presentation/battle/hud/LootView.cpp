/*
 * Flies the loot of a battle to the counters of the top bar and plays the burst of the level's
 * reward. Battle events only collect: OnLootDropped gathers loot by unit, and OnFrame starts an
 * AnimateLoot routine for each item and empties the list. For the burst, OnLevelLootDecided must
 * come before OnBaselineDestroyed, which starts LevelLootSequence. Both draw their drops from one
 * pool, while `viewRefCount` and `countupEffectRef` count who still needs the bar and the counting
 * sound. Init must come before Show, which binds the view to a battle; Hide unbinds it.
 */
#include "presentation/battle/hud/LootView.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/animation/Tween.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/battle/hud/GameHudLinks.h"
#include "presentation/battle/hud/LevelLootEffectSetup.h"
#include "presentation/battle/hud/LootDrop.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/behaviours/animation/ScaleAnimationSpeed.h"
#include "progress/rewards/RewardResult.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

namespace {

using engine::Wait;

// Only the stock made by Init: GetLootDropFromPool adds another drop when the pool is empty.
constexpr int kPoolSize = 32;
/// How far the game's speed setting speeds the drops up.
constexpr float kTimeScaleInfluence = 0.3f;
/// Where the loot of a unit that is gone starts.
constexpr Vector3 kUnknownStart{0, 0, 4};
/// Counting up goes at 20 a second, and takes a second at most.
constexpr float kCountsPerSecond = 20;
constexpr float kLongestCountUp = 1;
// Index divided by this gives the row, so items 0 to 3 share the first row and item 4 opens the
// second.
constexpr int kBurstRowLength = 4;
/// The designer's repeated burst waits this long after one has faded.
constexpr float kTestBurstPause = 0.5f;

// A wait has to be scaled just as the tween it waits for, or the two drift apart. The level's
// burst does not pass through here and runs on the plain seconds of its setup.
float Scaled(float seconds) {
    return ScaleAnimationSpeed::GetScaledTime(seconds, kTimeScaleInfluence);
}

void PlayOnDrop(LootDrop& drop, std::string_view effect) {
    if (Effects* effects = drop.GetEffects()) {
        effects->PlayEffect(effect);
    }
}

void SetActive(Node* node, bool active) {
    if (node != nullptr && node->IsActive() != active) {
        node->SetActive(active);
    }
}

}  // namespace

void LootView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, goldTarget, gemTarget, dustTarget, lootTarget, goldText, gemText, dustText, lootText, gemGroup,
                dustGroup, zoomedLootLocator, lootDrops, lootDropPoolLocator, topBar, lootBagIconNode, sunGemsIconNode,
                levelLootEffectSetup, defaultItemIcon, animationDuration);
    GRIX_FIELDS(archive, timeToHighlighted, timeHighlighted, timeAfterHighlightedToDelete, timeToTopBar, timeToEffect,
                easeMoveToHighlighted, easeScaleToHighlighted, easeMoveToTopBar, easeScaleToTopBar, dropScale,
                zoomedScale, lootGridScale, chestGridScale, topBarShowHideDuration, topBarWaitBeforeHide);
}

void LootView::Init(const MenuCanvas& menuCanvas, const MenuSetup& setup, Effects* effectPlayer,
                    const GameConfig& config, const std::string& group) {
    menuSetup = &setup;
    effects = effectPlayer;
    gameConfig = &config;
    assetBundleGroup = group;
    uiCamera = menuCanvas.uiCamera.Get();
    // `menuSetup` must be set by now, as AddLootDropToPool takes its template from there.
    for (int i = 0; i < kPoolSize; ++i) {
        AddLootDropToPool();
    }
}

void LootView::Show(GameLogic& logic) {
    // Must come first: it unsubscribes through the old `gameEvents` and `battleLife`, which the
    // lines below overwrite.
    Unregister();
    // The converter was built on the boards of the last battle; Converter() makes a new one at its
    // first use. The reward goes too, so that an old one cannot burst in this battle.
    coordinateConverter.reset();
    overrideLootTargetTransform = nullptr;
    rewardResult.reset();
    gameLogic = &logic;
    gameEvents = &logic.gameEvents;
    battleLife = logic.Life();
    gameEvents->onLootDropped.Subscribe(this, &LootView::OnLootDropped);
    gameEvents->onBaselineDestroyed.Subscribe(this, &LootView::OnBaselineDestroyed);
    gameCamera = RenderUtil::GetGameCamera(true);
    // Count-ups that a hidden HUD stopped never ended; the sound of a new battle starts from none.
    countupEffectRef = 0;
    InitTopBar();
    ResetPool();
}

void LootView::Reset() {
    goldAmount = 0;
    gemAmount = 0;
    dustAmount = 0;
    lootAmount = 0;
    for (engine::Label* text : {goldText.Get(), gemText.Get(), dustText.Get(), lootText.Get()}) {
        text->SetText("0");
    }
    // With no battle bound, the bar shows gems and no dust.
    if (gameLogic == nullptr || gameLogic->battleConfig == nullptr) {
        SetActive(gemGroup.Get(), true);
        SetActive(dustGroup.Get(), false);
        return;
    }
    // The treasure caves give dust and sun gems where the other modes give gems.
    const GameMode mode = gameLogic->battleConfig->gameMode;
    const bool caves = mode == GameMode::DwarvenDwellings;
    SetActive(lootBagIconNode.Get(), !caves);
    SetActive(sunGemsIconNode.Get(), caves);
    // Crusade and GuildBoss show neither gems nor dust, but keep the loot bag's icon.
    SetActive(gemGroup.Get(), !caves && mode != GameMode::Crusade && mode != GameMode::GuildBoss);
    SetActive(dustGroup.Get(), caves);
}

void LootView::Hide() {
    // The events go first, so no new loot is queued once the drops in flight are put back.
    Unregister();
    ResetPool();
}

void LootView::Unregister() {
    if (gameEvents == nullptr) {
        return;
    }
    // `gameEvents` points into the GameLogic, so it may be touched only while that battle still
    // lives; after its end there is nothing left to unsubscribe from.
    if (battleLife.IsAlive()) {
        gameEvents->onLootDropped.Unsubscribe(this, &LootView::OnLootDropped);
        gameEvents->onBaselineDestroyed.Unsubscribe(this, &LootView::OnBaselineDestroyed);
    }
    gameEvents = nullptr;
    battleLife = {};
    gameLogic = nullptr;
    // The entries hold raw Unit pointers of the battle being left and must not be there at the
    // next OnFrame.
    lootResults.clear();
}

// Keeps one entry per unit until the next OnFrame. Further loot of the same unit joins the first,
// so it is laid out as one row and not as several on top of each other. The position override of
// the first drop stays in force and a later one is ignored.
void LootView::OnLootDropped(const LootResult& lootResult, Unit& unit, std::optional<Vector2i> overridePosition) {
    const auto pending = std::ranges::find(lootResults, &unit, &std::pair<Unit*, LootResultPosition>::first);
    if (pending != lootResults.end()) {
        pending->second.lootResult.Add(lootResult);
        return;
    }
    lootResults.emplace_back(&unit, LootResultPosition{lootResult, overridePosition});
}

void LootView::OnBaselineDestroyed(Board& /*board*/) {
    // No decided reward means no burst. The routine takes the loot by value, so a Show that resets
    // `rewardResult` does not pull it away from a running burst.
    if (rewardResult != nullptr) {
        StartRoutine(LevelLootSequence(rewardResult->everything), "LevelLootSequence");
    }
}

void LootView::OnLevelLootDecided(std::shared_ptr<RewardResult> levelReward) {
    rewardResult = std::move(levelReward);
}

void LootView::SetOverrideLootTargetPosition(Node* target) {
    // While a target is set, drops fly there whatever their item, and new ones leave the top bar
    // alone. Null goes back to the counters. Show clears the target, so it has to be set after
    // Show.
    overrideLootTargetTransform = target;
}

bool LootView::Debug_KeepVisible() const {
    return levelLootEffectSetup != nullptr && levelLootEffectSetup->enableTest;
}

// The bar of counters

void LootView::InitTopBar() {
    // The visible place is read once, while the bar still stands where the template put it. At a
    // later Show the bar may be hidden or halfway, and that place would be taken for the visible
    // one.
    if (!topBarInitialized) {
        topBarInitialized = true;
        topBarVisibleTarget = topBar->LocalPosition();
        const engine::RectTransform* rect = topBar->FindRect();
        const float height = rect != nullptr ? rect->LocalRect().height : 0;
        // Hidden means two bar heights higher: a bar 100 high at y 500 waits at 700.
        topBarHiddenTarget = topBarVisibleTarget + Vector3(0, 2 * height, 0);
    }
    // Drops that a hidden HUD stopped never let go of the bar.
    viewRefCount = 0;
    engine::Tweens::LocalPosition(*topBar, topBarHiddenTarget, topBarShowHideDuration).Eased(Ease::ExpoIn);
}

// Each call needs one HideTopBar to match it. Three overlapping drops take the count from 0 to 3
// and back, but the bar slides only twice: in with the first holder and out with the last.
void LootView::ShowTopBar() {
    if (viewRefCount < 0) {
        GrixLogger::LogError("LootView ref count negative.");
    }
    if (viewRefCount == 0) {
        engine::Tweens::LocalPosition(*topBar, topBarVisibleTarget, topBarShowHideDuration).Eased(Ease::ExpoIn);
    }
    ++viewRefCount;
}

void LootView::HideTopBar() {
    --viewRefCount;
    if (viewRefCount == 0) {
        engine::Tweens::LocalPosition(*topBar, topBarHiddenTarget, topBarShowHideDuration).Eased(Ease::ExpoIn);
    } else if (viewRefCount < 0) {
        GrixLogger::LogError("LootView ref count negative.");
    }
}

void LootView::StartCountup(int amount) {
    if (Effects* player = effects.Get()) {
        // One item leaves nothing to count through, so the closing sound plays at once. Larger
        // amounts share the running sound, which the last EndCountup stops.
        if (amount == 1) {
            player->PlayEffect("SFX_CountUp_End");
        } else {
            player->PlayEffectSingleton("SFX_CountUp");
        }
    }
    // Counted even without an effects player, because EndCountup lowers the count in either case.
    ++countupEffectRef;
}

void LootView::EndCountup(int amount) {
    --countupEffectRef;
    if (countupEffectRef != 0) {
        return;
    }
    if (Effects* player = effects.Get()) {
        player->StopEffect("SFX_CountUp");
        // An amount of 1 already played this sound in StartCountup.
        if (amount > 1) {
            player->PlayEffect("SFX_CountUp_End");
        }
    }
    // Overlapping count-ups write to the same label in turn, so the last one to end puts the exact
    // totals there. The loot counter is left out, as it runs without sound and never comes through
    // here.
    goldText->SetText(std::to_string(goldAmount));
    gemText->SetText(std::to_string(gemAmount));
    dustText->SetText(std::to_string(dustAmount));
}

// The pool of drops

LootDrop* LootView::GetEffectForItem(const ItemAmountConfig& itemAmount, const Vector3& worldPosition) {
    // Checked before the pool is touched: on null the caller has no drop to give back.
    if (itemAmount.item == nullptr || itemAmount.item->GetItemAsset() == nullptr) {
        return nullptr;
    }
    LootDrop& drop = GetLootDropFromPool();
    Node& node = drop.GetNode();
    node.SetActive(true);
    node.SetPosition(worldPosition);
    drop.Init(itemAmount, assetBundleGroup);
    // An item that has neither a model nor an icon of its own still shows as loot.
    engine::UiImage* icon = drop.icon.Get();
    if (icon != nullptr && icon->GetSprite() == nullptr && defaultItemIcon != nullptr) {
        icon->SetSprite(defaultItemIcon);
    }
    // Set anew at each use, since the drop's last flight may have shrunk it to 0.
    node.SetLocalScale(Vector3(dropScale));
    return &drop;
}

LootDrop& LootView::GetLootDropFromPool() {
    if (lootDropPool.empty()) {
        AddLootDropToPool();
    }
    LootDrop& drop = *lootDropPool.back();
    lootDropPool.pop_back();
    // Drops in use hang under `lootDrops`, which is where ResetPool looks for them.
    drop.GetNode().SetParent(lootDrops.Get(), engine::Keep::Local);
    return drop;
}

// The pool does not look for duplicates, so a drop must come back once per use; twice in the pool,
// it would be handed to two items at once.
void LootView::ReturnLootDropToPool(LootDrop& drop) {
    drop.GetNode().SetParent(lootDropPoolLocator.Get(), engine::Keep::Local);
    drop.GetNode().SetActive(false);
    lootDropPool.emplace_back(&drop);
}

void LootView::AddLootDropToPool() {
    const Node* blueprint = menuSetup != nullptr ? menuSetup->lootDrop.Get() : nullptr;
    auto* drop = RenderUtil::InstantiateBlueprint<LootDrop>(blueprint, lootDropPoolLocator.Get());
    if (drop == nullptr) {
        return;
    }
    drop->GetNode().SetActive(false);
    lootDropPool.emplace_back(drop);
}

void LootView::ResetPool() {
    // Listed first, because returning a drop takes it out of `lootDrops` and would shift the
    // children still to be visited.
    std::vector<Node*> children;
    for (int i = 0; i < lootDrops->ChildCount(); ++i) {
        children.push_back(&lootDrops->GetChild(i));
    }
    for (Node* child : children) {
        if (LootDrop* drop = child->GetComponent<LootDrop>()) {
            ReturnLootDropToPool(*drop);
        } else {
            // Anything else that was hung among the drops cannot be pooled, so it is removed and
            // destroyed.
            child->SetParent(nullptr);
            child->Destroy();
        }
    }
}

// Motion

void LootView::MoveAndScaleTo(Node& object, const Vector3& position, float scale, float time, Ease easeScale,
                              Ease easeMove) {
    const float scaledTime = Scaled(time);
    engine::Tweens::Scale(object, Vector3(scale), scaledTime).Eased(easeScale);
    engine::Tweens::Position(object, position, scaledTime).Eased(easeMove);
}

// With `moveToZoomed` the drop goes to its place at the locator; without it, the same offset is
// taken from where the drop is now. With an unscaled, unturned locator at x 10, a drop at x 2 and
// an offset of 1, the target is 11 + (2 - 10) = 3.
void LootView::AnimateToZoomed(LootDrop& drop, Vector2 offset, float depthOffset, bool moveToZoomed, float zoom) {
    Node& node = drop.GetNode();
    Vector3 target = zoomedLootLocator->TransformPoint(Vector3(offset, 0));
    if (!moveToZoomed) {
        target += node.Position() - zoomedLootLocator->Position();
    }
    target.z = lootDrops->Position().z + depthOffset;
    MoveAndScaleTo(node, target, zoom, timeToHighlighted, easeScaleToHighlighted, easeMoveToHighlighted);
    PlayOnDrop(drop, "CT_Loot_LootView_Start");
}

// The burst's variant: the drop always travels to its place in the grid, on the setup's curves and
// unscaled seconds. `levelLootEffectSetup` must be set, which LevelLootSequence checks first.
void LootView::AnimateToZoomed2(LootDrop& drop, Vector2 offset, float depthOffset, float zoom) {
    Node& node = drop.GetNode();
    Vector3 target = zoomedLootLocator->TransformPoint(Vector3(offset, 0));
    target.z = lootDrops->Position().z + depthOffset;
    const LevelLootEffectSetup& setup = *levelLootEffectSetup;
    engine::Tweens::Position(node, target, setup.timeToZoomed).Eased(setup.moveToZoomedCurve);
    engine::Tweens::Scale(node, Vector3(zoom), setup.timeToZoomed).Eased(setup.scaleToZoomedCurve);
    PlayOnDrop(drop, "CT_Loot_LootView_Start");
}

void LootView::Zoomed(LootDrop& drop) {
    PlayOnDrop(drop, "CT_Loot_LootView_Middle");
}

void LootView::AnimateToTop(LootDrop& drop, const Node& target) {
    // Only x and y come from the counter; z stays on the plane of the drops. The scale of 0 makes
    // the drop vanish as it arrives.
    Vector3 position = target.Position();
    position.z = lootDrops->Position().z;
    MoveAndScaleTo(drop.GetNode(), position, 0, timeToTopBar, easeScaleToTopBar, easeMoveToTopBar);
}

Vector2 LootView::GetLootScreenPosition(int index, int count) const {
    // Centres the row on 0: three items with a grid scale of 2 lie at x -2, 0 and 2.
    return {(static_cast<float>(index) - static_cast<float>(count) * 0.5f + 0.5f) * lootGridScale, 0};
}

Vector2 LootView::GetChestScreenPosition(int index, int count) const {
    const int row = index / kBurstRowLength;
    // The last row may be shorter and is centred by its own length. Of six items, the first row
    // holds four at -1.5 to 1.5 times the grid scale, the second two at -0.5 and 0.5, one grid
    // scale lower.
    const int inRow = std::min(count - kBurstRowLength * row, kBurstRowLength);
    const float chestDroppedY = gameLogic != nullptr ? gameLogic->tweakValues.chestDroppedScreenPositionY : 0;
    return {(static_cast<float>(index % kBurstRowLength) - static_cast<float>(inRow) * 0.5f + 0.5f) * chestGridScale,
            -static_cast<float>(row) * chestGridScale + chestDroppedY};
}

// Each frame, the drops of the frame set off

void LootView::OnFrame() {
    if (lootResults.empty()) {
        return;
    }
    for (auto& [unit, pending] : lootResults) {
        Vector3 start = kUnknownStart;
        const bool unitExists = gameLogic != nullptr && unit->active;
        if (unitExists && unitViews != nullptr) {
            start = unitViews->GetUnitPosition(*unit).value_or(kUnknownStart);
        }
        // The override wins over the position from the unit's view, but the conversion needs the
        // unit's side. Loot of a unit that is no longer active therefore starts at the unknown
        // start, override or not.
        if (pending.position && unitExists) {
            start = Converter().BoardToWorld(*pending.position, unit->GetSide());
        }
        const std::vector<ItemAmountConfig>& items = pending.lootResult.items;
        const int count = static_cast<int>(items.size());
        for (int i = 0; i < count; ++i) {
            // Each item lies 0.01 further in depth than the one before, the third at 0.02, so
            // overlapping neighbours do not share a depth.
            StartRoutine(AnimateLoot(items[i], i, count, start, 0.01f * static_cast<float>(i)), "AnimateLoot");
        }
    }
    // AnimateLoot takes its item by value, so emptying the list does not disturb the routines just
    // started.
    lootResults.clear();
}

const CoordinateConverter& LootView::Converter() {
    // Needs a bound battle when it has to build. The result is kept until the next Show, so a
    // reference to it must not be held longer.
    if (!coordinateConverter) {
        coordinateConverter.emplace(*gameLogic->playerBoard, *gameLogic->enemyBoard);
    }
    return *coordinateConverter;
}

Vector3 LootView::ToUiWorld(const Vector3& gameWorldPosition, float depthOffset) {
    Vector3 position = gameWorldPosition;
    if (gameCamera && uiCamera) {
        // Battle and HUD have cameras of their own: the point goes to the screen through the one
        // and back into the world through the other, so the drop starts where the player sees the
        // unit. The z of that trip is then replaced by the plane of the drops.
        position = uiCamera->ScreenToWorldPoint(gameCamera->WorldToScreenPoint(gameWorldPosition));
    }
    position.z = lootDrops->Position().z + depthOffset;
    return position;
}

// The item must not be null. AnimateLoot asks only after GetEffectForItem has turned such items
// away.
Node& LootView::TargetFor(const ItemAmountConfig& itemAmount) const {
    if (Node* target = overrideLootTargetTransform.Get()) {
        return *target;
    }
    const auto& standard = gameConfig->standardItems;
    if (itemAmount.item == standard.hcItem) {
        return *gemTarget;
    }
    if (itemAmount.item == standard.goldItem) {
        return *goldTarget;
    }
    if (itemAmount.item->itemType == ItemType::AbilityDust) {
        return *dustTarget;
    }
    return *lootTarget;
}

void LootView::CountUpTo(engine::Label& text, int& counter, int amount, float duration, bool withSound) {
    const int from = counter;
    // The total is raised at once and only the label lags behind. With 10 gold, 5 more run the
    // label from 10 to 15, and 3 that land meanwhile count from 15 to 18 without losing any.
    counter += amount;
    // The callbacks run in later frames, when the label may be gone, so they hold a Ref and test
    // it.
    Ref<engine::Label> label = &text;
    UIUtils::CountUp(
        *this, from, counter, duration, 0,
        [this, amount, withSound] {
            if (withSound) {
                StartCountup(amount);
            }
        },
        [label](float value) {
            if (engine::Label* shown = label.Get()) {
                shown->SetText(std::to_string(static_cast<int>(value)));
            }
        },
        [this, amount, withSound] {
            if (withSound) {
                EndCountup(amount);
            }
        });
}

Routine LootView::AnimateLoot(ItemAmountConfig item, int index, int count, Vector3 start, float depthOffset) {
    // Decided once for the whole routine: the override may change during a wait, and a ShowTopBar
    // must still meet its HideTopBar.
    const bool toOverride = static_cast<bool>(overrideLootTargetTransform);
    if (!toOverride) {
        ShowTopBar();
    }
    LootDrop* made = GetEffectForItem(item, ToUiWorld(start, depthOffset));
    if (made == nullptr) {
        // An item without a look of its own shows nothing, and must not keep the bar in sight.
        if (!toOverride) {
            HideTopBar();
        }
        co_return;
    }
    // The drop can be destroyed during a wait, so it is held by a Ref and tested after the waits
    // that come before its use.
    const Ref<LootDrop> drop = made;

    AnimateToZoomed(*drop, GetLootScreenPosition(index, count), depthOffset, false, zoomedScale);
    co_await Wait::Seconds(Scaled(timeToHighlighted));
    if (!drop) {
        co_return;
    }
    Zoomed(*drop);
    co_await Wait::Seconds(Scaled(timeHighlighted));
    if (!drop) {
        co_return;
    }

    AnimateToTop(*drop, TargetFor(item));
    // Runs beside this routine: the drop's removal and the count-up are timed separately from the
    // same start.
    StartRoutine(OnTop(drop), "OnTop");
    co_await Wait::Seconds(Scaled(timeToEffect));

    // 5 items count for 0.25 seconds and 20 for a full one; 100 also take one second and just run
    // faster.
    const float countUpTime = std::min(static_cast<float>(item.amount) / kCountsPerSecond, kLongestCountUp);
    const auto& standard = gameConfig->standardItems;
    // The kinds match those of TargetFor, so the counter that rises is the one the drop flew to.
    // With an override target the totals still grow, though this routine does not call the bar in.
    if (item.item == standard.goldItem) {
        CountUpTo(*goldText, goldAmount, item.amount, countUpTime, true);
    } else if (item.item == standard.hcItem) {
        CountUpTo(*gemText, gemAmount, item.amount, countUpTime, true);
    } else if (item.item->itemType == ItemType::AbilityDust) {
        CountUpTo(*dustText, dustAmount, item.amount, countUpTime, true);
    } else {
        CountUpTo(*lootText, lootAmount, item.amount, countUpTime, false);
    }
    // Holds the bar until the count-up is over and the new total has stood for a moment.
    co_await Wait::Seconds(countUpTime + topBarWaitBeforeHide);

    if (!toOverride) {
        HideTopBar();
    }
}

Routine LootView::OnTop(Ref<LootDrop> drop) {
    co_await Wait::Seconds(Scaled(timeAfterHighlightedToDelete));
    if (!drop) {
        co_return;
    }
    // A drop without effects has nothing to finish, and goes back with the next reset of the pool.
    if (drop->GetEffects() != nullptr) {
        PlayOnDrop(*drop, "CT_Loot_LootView_End");
        ReturnLootDropToPool(*drop);
    }
}

Routine LootView::LevelLootSequence(LootResult loot) {
    const LevelLootEffectSetup* setup = levelLootEffectSetup;
    if (setup == nullptr || gameLogic == nullptr) {
        co_return;
    }
    numActiveEndGameLootObjects = 0;
    const Vector3 position = ToUiWorld(Converter().GameToWorld(Converter().GetBaseLinePosition(Side::Enemy)), 0);
    const ItemConfig* testItem = setup->testItem != nullptr ? gameConfig->GetItem(setup->testItem->id, false) : nullptr;
    do {
        const int count = static_cast<int>(loot.items.size());
        for (int i = 0; i < count; ++i) {
            ItemAmountConfig shown = loot.items[i];
            // `shown` is a copy, so the test item changes the look but keeps the amount, and
            // `loot` stays as it was for the next round.
            if (testItem != nullptr) {
                shown.item = testItem;
            }
            LootDrop* drop = GetEffectForItem(shown, position);
            if (drop == nullptr) {
                // The skipped item leaves a gap in the grid, as `i` and `count` still include it.
                continue;
            }
            ++numActiveEndGameLootObjects;
            AnimateToZoomed2(*drop, GetChestScreenPosition(i, count), 0, setup->zoomedScale);
            StartRoutine(LevelLootItemSequence(drop), "LevelLootItemSequence");
        }
        // Waits out a whole burst before the next: with the setup's default times, 0.4 + 0.6 + 0.3
        // + 0.5 = 1.8 seconds. The switch is read again each round, so turning it off ends the
        // repetition; without it the body runs once.
        if (setup->enableTest) {
            co_await Wait::Seconds(setup->timeToZoomed + setup->timeZoomed + setup->timeToRemoved + kTestBurstPause);
        }
    } while (setup->enableTest);
}

Routine LootView::LevelLootItemSequence(Ref<LootDrop> drop) {
    const LevelLootEffectSetup& setup = *levelLootEffectSetup;
    // The waits go on even when the drop is gone, so that the last line still lowers the count
    // that LevelLootSequence raised for it.
    co_await Wait::Seconds(setup.timeToZoomed);
    if (drop) {
        Zoomed(*drop);
    }
    co_await Wait::Seconds(setup.timeZoomed);
    if (drop) {
        engine::Tweens::Scale(drop->GetNode(), Vector3(0), setup.timeToRemoved).Eased(setup.scaleOutCurve);
    }
    co_await Wait::Seconds(setup.timeToRemoved);
    // A drop without effects is not returned here; shrunk to 0, it stays under `lootDrops` until
    // ResetPool collects it.
    if (drop && drop->GetEffects() != nullptr) {
        PlayOnDrop(*drop, "CT_Loot_LootView_End");
        ReturnLootDropToPool(*drop);
    }
    --numActiveEndGameLootObjects;
}

void LootDropController::Describe(Archive& archive) {
    GRIX_FIELDS(archive, velocityMin, velocityMax, spreadRange);
}

}  // namespace grix
