/*
 * Runs a carousel that shows one unit or item at a time. A Setup overload fills the list, leaving
 * out units whose model is not on the device, and resets the timer; OnFrame counts the timer down
 * and calls ShowNext, which swaps views through CreateView and Discard. Routines then scale the
 * new view and spawn an effect beside it. Views load under one asset group name per instance,
 * which OnDisable unloads.
 */
#include "features/units/screens/UnitViewChanging.h"

#include <random>

#include "base/Archive.h"
#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "features/units/screens/UnitCard.h"
#include "presentation/effects/Effects.h"
#include "progress/UserProgressionData.h"
#include "progression/UserProgression.h"
#include "services/downloads/AssetBundleDownloader.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

/// A model that must be downloaded first is left out of carousels.
bool IsOnDevice(const UnitTypeConfig& unit) {
    const UnitType* asset = unit.GetUnitAsset();
    // A unit without an asset, or without a full download, has nothing to wait for and stays in.
    if (asset == nullptr || !asset->fullDlc) {
        return true;
    }
    // The bundle of the Poor blueprint stands for the whole unit here; an empty name means there
    // is no bundle to download.
    const std::string bundle = asset->GetUnitBlueprint(Rarity::Poor).AssetBundleName();
    return bundle.empty() || AssetBundleDownloader::AssetBundleIsDownloaded(bundle);
}

float RandomFraction() {
    // Static, so it is seeded once and shared by the carousels; seeding per call would be
    // wasteful.
    static std::minstd_rand random(std::random_device{}());
    return std::uniform_real_distribution<float>(0, 1)(random);
}

}  // namespace

void UnitViewChanging::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitViewBlueprint, unitContainer, itemContainer, newGroup, boostedGroup, unitScaleOverTime,
                unitScaleOverTimeSingleUnit, spawnEffect, spawnEffectDelay, spawnEffectSmallScale);
}

void UnitViewChanging::Reset() {
    // ShowNext advances before it shows, so -1 makes the first entry come up first, and a time of
    // 0 makes that happen on the first frame that has a positive delta.
    currentItem = -1;
    time = 0;
    useUnitCard = false;
    SetActive(newGroup, false);
    SetActive(boostedGroup, false);
}

void UnitViewChanging::Setup(const std::vector<PromotedItem>& promotedItems, MenuSystems& newMenuSystems,
                             const MenuSetup& newMenuSetup) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    items.clear();
    for (const PromotedItem& entry : promotedItems) {
        // Items without a unit pass unchecked; the download test concerns unit models.
        if (entry.unit == nullptr || IsOnDevice(*entry.unit)) {
            items.push_back(entry);
        }
    }
    Reset();
}

void UnitViewChanging::Setup(const std::vector<const ItemConfig*>* shownItems, MenuSystems& newMenuSystems,
                             const MenuSetup& newMenuSetup) {
    std::vector<PromotedItem> entries;
    // A null list gives an empty carousel, which OnFrame then skips.
    if (shownItems != nullptr) {
        for (const ItemConfig* item : *shownItems) {
            entries.push_back({.item = item});
        }
    }
    Setup(entries, newMenuSystems, newMenuSetup);
}

void UnitViewChanging::Setup(const std::vector<std::string>& unitIds, MenuSystems& newMenuSystems,
                             const MenuSetup& newMenuSetup, const GameConfig& newGameConfig) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    items.clear();
    for (const std::string& id : unitIds) {
        const UnitTypeConfig* unit = newGameConfig.GetUnit(id, false);
        if (unit == nullptr) {
            // An unknown id is logged and skipped, so one bad entry does not empty the carousel.
            GrixLogger::LogError("Trying to instantiate missing unit " + id + " into Unit Carousel.");
            continue;
        }
        if (IsOnDevice(*unit)) {
            items.push_back({.unit = unit});
        }
    }
    Reset();
}

void UnitViewChanging::SetupWithUnitCard(const std::vector<PromotedItem>& promotedUnits,
                                         UserProgression& newUserProgression, const GameConfig& newGameConfig,
                                         const MenuSetup& newMenuSetup, MenuSystems& newMenuSystems) {
    // Has to come before the last line, because Setup ends in Reset, which turns useUnitCard off
    // again.
    Setup(promotedUnits, newMenuSystems, newMenuSetup);
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    useUnitCard = true;
}

void UnitViewChanging::OnFrame() {
    // The timer stands still during a menu transition, so no view is swapped in the middle of one.
    if (items.empty() || (menuSystems != nullptr && menuSystems->IsTransitionActive())) {
        return;
    }
    time -= engine::Time::Delta();
    if (time >= 0) {
        return;
    }
    ShowNext();
    const engine::Curve& curve = items.size() < 2 ? unitScaleOverTimeSingleUnit : unitScaleOverTime;
    duration = curve.EndTime();
    // Adds up to a fifth at random, so that carousels side by side drift apart: a curve of 3
    // seconds gives a wait between 3 and 3.6.
    time = duration * (1 + 0.2f * RandomFraction());
}

void UnitViewChanging::ShowNext() {
    // A lone entry stays on screen once shown instead of being rebuilt each time the timer runs
    // out.
    if (items.size() == 1 && currentItem == 0) {
        return;
    }
    // Named at the first view and kept, so later views of this carousel load into the same group.
    if (assetBundleGroup.empty()) {
        assetBundleGroup = kAssetBundleGroupPrefix + std::to_string(instanceCounter++);
    }
    // Wraps at the end: three entries run 0, 1, 2 and then 0 again.
    currentItem = currentItem + 1 >= static_cast<int>(items.size()) ? 0 : currentItem + 1;
    // The outgoing view is hidden now but destroyed one step later, so at most two views are held:
    // the current one and the hidden one before it.
    Discard(previousView);
    previousView = currentView;
    if (previousView != nullptr) {
        previousView->SetActive(false);
    }
    const PromotedItem& entry = items[currentItem];
    currentView = CreateView(entry);
    SetActive(newGroup, entry.isNew);
    SetActive(boostedGroup, entry.isBoosted);
    if (currentView != nullptr) {
        UIUtils::InheritSortingLayer(*currentView, false);
        if (auto* effects = currentView->GetComponent<Effects>()) {
            effects->PlayEffectSingleton("CT_Demo");
        }
    }
}

void UnitViewChanging::Discard(Node* view) {
    if (view == nullptr) {
        return;
    }
    // A card gives up its unit view and clears itself before its node is destroyed.
    if (auto* card = view->GetComponent<UnitCard>()) {
        card->ReleaseUnitView();
        card->Clear();
    }
    RenderUtil::DestroyAndUnparent(view);
}

Node* UnitViewChanging::CreateView(const PromotedItem& entry) {
    // Routines are started just when the carousel is active in the hierarchy; otherwise the view
    // is created without animation.
    const bool active = GetNode().IsActiveInHierarchy();
    if (entry.unit != nullptr) {
        const UnitType* asset = entry.unit->GetUnitAsset();
        unitColor = asset != nullptr ? asset->artColor : Color::White();
        // Cards need the progression and config that SetupWithUnitCard stores. Without them the
        // plain unit view below is used. A card gets the spawn effect but no scaling.
        if (useUnitCard && userProgression != nullptr && gameConfig != nullptr) {
            auto* card =
                RenderUtil::InstantiateBlueprint<UnitCard>(menuSetup->unitCardMedium2.Get(), unitContainer.Get());
            if (card == nullptr) {
                return nullptr;
            }
            card->GetNode().SetActive(true);
            UnitCardConfig config;
            config.unit = entry.unit;
            config.collected = true;
            config.showHeader = false;
            config.assetGroup = assetBundleGroup;
            card->Init(userProgression->userProgressionData, *gameConfig, *menuSetup, config);
            if (active) {
                StartRoutine(Spawn(unitContainer.Get(), unitColor));
            }
            return &card->GetNode();
        }
        // The carousel's own blueprint wins; the one from the menu setup is the fallback.
        const Node* blueprint = unitViewBlueprint ? unitViewBlueprint.Get() : menuSetup->menuUnitViewBlueprint.Get();
        auto* view = RenderUtil::InstantiateBlueprint<MenuUnitView>(blueprint, unitContainer.Get());
        if (view == nullptr) {
            return nullptr;
        }
        view->GetNode().SetActive(true);
        // The model comes after the view took its parent's sorting, and takes it too.
        view->Init(asset, assetBundleGroup, true, false,
                   Bind(view, [view] { UIUtils::InheritSortingLayer(view->GetNode(), false); }));
        if (active) {
            // The earlier routine holds a plain pointer to the outgoing view, which is destroyed
            // at the next step, so it is stopped before a new one starts.
            runningScaleRoutine.Stop();
            runningScaleRoutine = StartRoutine(
                ScaleOverTime(&view->GetNode(), items.size() < 2 ? &unitScaleOverTimeSingleUnit : &unitScaleOverTime));
            StartRoutine(Spawn(unitContainer.Get(), unitColor));
        }
        return &view->GetNode();
    }
    // An entry with neither unit nor item yields no view, and ShowNext copes with the null.
    if (entry.item == nullptr) {
        return nullptr;
    }
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), itemContainer.Get());
    if (icon == nullptr) {
        return nullptr;
    }
    icon->GetNode().SetActive(true);
    icon->Init(entry.item->ToItemVisuals(), *menuSetup, assetBundleGroup);
    if (active) {
        runningScaleRoutine.Stop();
        runningScaleRoutine = StartRoutine(
            ScaleOverTime(&icon->GetNode(), items.size() < 2 ? &unitScaleOverTimeSingleUnit : &unitScaleOverTime));
        // Items have no art colour of their own here, so their effect is tinted white.
        StartRoutine(Spawn(itemContainer.Get(), Color::White()));
    }
    return &icon->GetNode();
}

engine::Routine UnitViewChanging::ScaleOverTime(Node* view, const engine::Curve* curve) {
    float t = 0;
    while (true) {
        // The scale is set before the end test, so the last write lies just past the duration and
        // the view settles on the curve's final value.
        view->SetLocalScale(curve->Evaluate(t));
        if (t > duration) {
            co_return;
        }
        co_await engine::Wait::NextFrame();
        t += engine::Time::Delta();
    }
}

engine::Routine UnitViewChanging::Spawn(Node* container, Color color) {
    if (!spawnEffect) {
        co_return;
    }
    // The view may have changed during this delay, so the effect is attached to the container and
    // uses the colour passed in, not the current view.
    co_await engine::Wait::Seconds(spawnEffectDelay);
    Node* effect = RenderUtil::InstantiateBlueprint(spawnEffect.Get(), container);
    if (effect == nullptr) {
        co_return;
    }
    effect->SetActive(true);
    effect->SetLocalScale(spawnEffectSmallScale);
    RenderUtil::ColorChildrenParticleEffects(effect, color);
}

void UnitViewChanging::OnDisable() {
    // An empty name means ShowNext has not yet got as far as loading a view, so there is nothing
    // to unload.
    if (!assetBundleGroup.empty()) {
        GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    }
}

}  // namespace grix
