/*
 * Shows that a chest is boosted while it is being opened. BoostInfoSequence fills a small and a
 * large badge with the chest's items and modifiers, lets the small one follow the chest, moves it
 * to a target and swaps it for the large one. OnFrame does the following, and the two share the
 * chest and a flag that says which of them moves the locator. An idle effect from the pool is
 * attached to the chest during the sequence and given back when the opening effect plays. Init
 * must come first, as most methods use its pointers unchecked.
 */
#include "features/postgame/screens/LootOpeningChestBoostView.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Layers.h"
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
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

/// An effect of the pool drawn with the screen it stands in.
void ShowOnTheCanvas(Node& effect, const Node& parent) {
    // Both steps come after the effect has its new parent, whose sorting layer it takes over.
    RenderUtil::SetLayerRecursive(effect, engine::Layers::kUi);
    UIUtils::InheritSortingLayer(parent, effect);
}

}  // namespace

void LootOpeningChestBoostView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestBoostLocator, chestBoostContainer, chestBoostTarget, chestBoostInfoLocator);
}

// The arguments are kept as pointers and must outlive the view. Settings and sound player may be
// null, and their uses check for that.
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

// Only the locators are switched off. The badges stay in place, so InitBoost can reuse them for
// the next chest.
void LootOpeningChestBoostView::Hide() {
    chestBoostLocator->SetActive(false);
    chestBoostInfoLocator->SetActive(false);
}

// Returns a reference either into `rewardResult` or to `overrideModifiers`, which the next call in
// cheat mode overwrites. A caller that needs the list for longer has to copy it.
const std::vector<RewardModifierConfig>& LootOpeningChestBoostView::GetRewardModifiersForChest(
    const RewardResult& rewardResult) const {
    const BoostedRewardSetup* boosted = menuSetup != nullptr ? menuSetup->boostedRewardSetup : nullptr;
    if (settings != nullptr && settings->IsCheatMode() && boosted != nullptr && boosted->debug) {
        overrideModifiers = boosted->GetOverrideRewardModifiers(*gameConfig);
        return overrideModifiers;
    }
    return rewardResult.rewardModifiers;
}

// A chest counts as boosted from one boosted item up to and including `kMostBoostedItems`. A count
// of 0, a count above that limit or a chest without a result gives false.
bool LootOpeningChestBoostView::IsBoostedChest(const ChestView& chestView) const {
    if (chestView.rewardResult == nullptr) {
        return false;
    }
    const RewardResult& rewardResult = *chestView.rewardResult;
    const int boosted = userProgression->userProgressionData.loot.GetNumBoostedItems(
        rewardResult.lootNodeItems, GetRewardModifiersForChest(rewardResult), TimeManager::ServerTimeUtc());
    return boosted >= 1 && boosted <= kMostBoostedItems;
}

// Runs as a coroutine across several frames, so the view, the locators and the boost setup must
// stay alive until it ends. With 1 second at the chest and 0.5 seconds of travel, the large badge
// appears after about 1.5 seconds. Without a setup both times are 0.
engine::Routine LootOpeningChestBoostView::BoostInfoSequence(std::shared_ptr<ChestView> newChest) {
    // The chest is held in a member because OnFrame reads its position while this routine waits.
    chest = std::move(newChest);
    const RewardResult* result = chest->rewardResult.get();
    const BoostedRewardSetup* setup = menuSetup->boostedRewardSetup;
    // A copy, so the list depends neither on the result nor on `overrideModifiers`. Without a
    // result both lists are empty, and the badges are still set up with them.
    const std::vector<RewardModifierConfig> modifiers =
        result != nullptr ? GetRewardModifiersForChest(*result) : std::vector<RewardModifierConfig>();
    const std::vector<const ItemConfig*> items =
        result != nullptr ? result->lootNodeItems : std::vector<const ItemConfig*>();
    // The small badge rides with the chest, the large one waits at the bottom until the small one gets there.
    chestBoostLocator->SetActive(true);
    InitChestBoost(items, modifiers);
    if (chestBoost) {
        // The previous run ended by hiding this badge, and InitBoost reuses it, so it has to be
        // turned on again.
        chestBoost->GetNode().SetActive(true);
    }
    boostInfoFollowsChest = true;
    chestBoostInfoLocator->SetActive(true);
    InitChestBoostBig(items, modifiers);
    if (chestBoostBig) {
        // Only the badge is hidden, not its locator, so the swap at the end needs to touch nothing
        // but the badge.
        chestBoostBig->GetNode().SetActive(false);
    }
    if (chest->chestResult != nullptr) {
        PlayChestBoostEffect(*chest);
    }
    co_await Wait::Seconds(setup != nullptr ? setup->boostInfoAtChestDuration : 0);
    // Must be cleared before the tween starts, or OnFrame would put the locator back on the chest
    // in each frame of the move.
    boostInfoFollowsChest = false;
    if (soundPlayer != nullptr) {
        soundPlayer->OnBoostedIconTransitionAnimation();
    }
    const float seconds = setup != nullptr ? setup->boostInfoChestToBottomDuration : 0;
    if (seconds > 0) {
        engine::Tween move = Tweens::Position(*chestBoostLocator, chestBoostTarget->Position(), seconds);
        // `setup` can't be null here, since `seconds` is above 0 only when there is one. An empty
        // curve leaves the tween's own easing.
        if (!setup->boostInfoChestToBottomCurve.IsEmpty()) {
            move = move.Eased(setup->boostInfoChestToBottomCurve);
        }
        co_await Wait::Seconds(seconds);
    }
    // Puts the locator exactly on the target, which also covers a travel time of 0, when no tween
    // runs, and a target that moved during the tween.
    chestBoostLocator->SetPosition(chestBoostTarget->Position());
    if (chestBoostBig) {
        chestBoostBig->GetNode().SetActive(true);
    }
    if (chestBoost) {
        chestBoost->GetNode().SetActive(false);
    }
}

void LootOpeningChestBoostView::InitChestBoost(const std::vector<const ItemConfig*>& items,
                                               const std::vector<RewardModifierConfig>& rewardModifiers) {
    InitBoost(chestBoost, menuSetup->chestBoostBlueprint.Get(), *chestBoostContainer, items, rewardModifiers);
}

void LootOpeningChestBoostView::InitChestBoostBig(const std::vector<const ItemConfig*>& items,
                                                  const std::vector<RewardModifierConfig>& rewardModifiers) {
    InitBoost(chestBoostBig, menuSetup->chestBoostBigBlueprint.Get(), *chestBoostInfoLocator, items, rewardModifiers);
}

// Makes the badge on the first call and afterwards only gives it new contents. If the blueprint
// yields no ChestBoost the reference stays empty, which is why the sequence checks each badge
// before using it.
void LootOpeningChestBoostView::InitBoost(OptionalRef<ChestBoost>& boost, const Node* blueprint, Node& parent,
                                          const std::vector<const ItemConfig*>& items,
                                          const std::vector<RewardModifierConfig>& modifiers) {
    if (boost.Get() == nullptr) {
        Node* made = RenderUtil::InstantiateBlueprint(blueprint, &parent);
        boost = made != nullptr ? made->GetComponentInChildren<ChestBoost>(true) : nullptr;
    }
    if (ChestBoost* widget = boost.Get()) {
        widget->Init(items, modifiers, *menuSetup, nullptr, userProgression->userProgressionData, false,
                     assetBundleGroup);
    }
}

// Returns before asking the pool when there is no template or nothing to attach to, so no effect
// is taken that would have to go back.
void LootOpeningChestBoostView::PlayChestBoostEffect(const ChestView& chestView) {
    const BoostedRewardSetup* setup = menuSetup->boostedRewardSetup;
    const Node* effectTemplate = setup != nullptr ? setup->boostChestIdleEffect.Get() : nullptr;
    if (effectTemplate == nullptr || chestView.scaleRoot == nullptr) {
        return;
    }
    // Kept in a member so that PlayBoostOpenEffect can release it.
    chestBoostIdleEffect = EffectPool::Get(effectTemplate, true, true);
    Node* effect = chestBoostIdleEffect.Get();
    if (effect == nullptr) {
        return;  // effects are switched off
    }
    effect->SetParent(chestView.scaleRoot.Get(), Keep::Local);
    // Reparenting keeps the local values, and a pooled effect may still carry those of an earlier
    // use, so they are set again from the template.
    effect->SetLocalPosition(effectTemplate->LocalPosition());
    effect->SetLocalRotation(effectTemplate->LocalRotation());
    effect->SetLocalScale(effectTemplate->LocalScale());
    ShowOnTheCanvas(*effect, *chestView.scaleRoot);
}

void LootOpeningChestBoostView::PlayBoostOpenEffect(const ChestView& chestView) {
    const BoostedRewardSetup* setup = menuSetup->boostedRewardSetup;
    // The same condition as in GetRewardModifiersForChest. The override list isn't stored in the
    // result, so a pretended boost has to pass even when the result's own modifiers are empty.
    const bool pretended = settings != nullptr && settings->IsCheatMode() && setup != nullptr && setup->debug;
    if ((chestView.rewardResult == nullptr || chestView.rewardResult->rewardModifiers.empty()) && !pretended) {
        return;
    }
    // The idle effect goes back even if there is no opening effect to replace it. Clearing the
    // reference keeps a second call from releasing it twice.
    if (chestBoostIdleEffect) {
        EffectPool::Release(chestBoostIdleEffect.Get());
        chestBoostIdleEffect = nullptr;
    }
    const Node* effectTemplate = setup != nullptr ? setup->boostChestOpenEffect.Get() : nullptr;
    if (effectTemplate == nullptr) {
        return;
    }
    Node* effect = EffectPool::Get(effectTemplate, chestView.scaleRoot != nullptr, true);
    // Without a scale root the effect has no parent to stand under, so one already taken from the
    // pool is returned.
    if (effect == nullptr || chestView.scaleRoot == nullptr) {
        if (effect != nullptr) {
            EffectPool::Release(effect);
        }
        return;
    }
    effect->SetParent(chestView.scaleRoot.Get(), Keep::Local);
    effect->SetLocalPosition(effectTemplate->LocalPosition());
    effect->SetLocalScale(effectTemplate->LocalScale());
    ShowOnTheCanvas(*effect, *chestView.scaleRoot);
}

// Keeps the small badge on the chest until the sequence clears the flag. The badge moves with its
// locator, so only the locator is placed.
void LootOpeningChestBoostView::OnFrame() {
    if (boostInfoFollowsChest && chest != nullptr && chest->chestTransform != nullptr) {
        chestBoostLocator->SetPosition(chest->chestTransform->Position());
    }
}

}  // namespace grix
