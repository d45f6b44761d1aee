/*
 * Runs the reveal of a chest's rewards as coroutines over a shared set of scene nodes. Init has to
 * come first, and PrebuildLootBlueprints before SpawnItem, which takes its icon and panel from the
 * pools; SpawnDraft builds its own for each card. Both play a lead-in for the rarity, show the
 * item and then branch by its kind: shards count up, the rest goes to the currency routine or the
 * general one. These steps share one fast-forward controller and clear it between waits, so that a
 * skip ends one beat and not the whole reveal.
 */
#include "features/postgame/screens/SpawnItemSequence.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ChestOpeningVisualConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "features/postgame/screens/ChestView.h"
#include "features/postgame/screens/ItemInfo.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/animation/SequenceBoard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/picking/PickableItem.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/WaitInstructions.h"

namespace grix {

namespace {

namespace Tweens = engine::Tweens;
using engine::Ease;
using engine::Wait;

constexpr float kMoveToTargetDuration = 0.2f;
constexpr float kFirstBeat = 0.3f;
constexpr float kSecondBeat = 0.2f;
constexpr float kUnlockedCreatureBeat = 0.35f;
// An upper bound in seconds: the wait for the counter can end sooner.
constexpr float kCounterSlideInLimit = 1;
constexpr float kMiddleAndEndTime = 0.5f;
constexpr float kHideBeat = 0.5f;
constexpr float kPickLayoutBeat = 0.35f;
// Share of the rarity's delay that is kept after a draft pick: 1.5 seconds become 0.3.
constexpr float kLessDelayFactor = 0.2f;

}  // namespace

void SpawnItemSequence::Describe(Archive& archive) {
    // Only the scene references go through the archive. The pools, the draft cards and the
    // pointers from Init are run-time state.
    GRIX_FIELDS(archive, lootSource, lootContainer, lootTarget, lootTargetNoChest, itemInfoBlueprint,
                pickableSequenceBoard, pickableItemBlueprint, pickableItemInfoBlueprint, container, pickFrom1stop,
                pickFrom2stops, pickFrom3stops, pickFrom4stops, pickFrom5stops, pickFrom6stops, picked, notPicked);
}

// Keeps pointers to what it is given, apart from the asset group's name, so those objects must
// outlive this component and its running routines. The sound player may be null and is tested
// before each use.
void SpawnItemSequence::Init(const LootOpeningMenuSetup& newSetup, const GameConfig& newGameConfig,
                             FastForwardController& newFastForwardController, Settings* newSettings,
                             LootOpeningMenu& newLootOpeningMenu, MenuSystems& newMenuSystems,
                             const MenuSetup& newMenuSetup, SoundPlayer* newSoundPlayer,
                             UserProgressionData& newUserProgressionData, std::string newAssetBundleGroup) {
    setup = &newSetup;
    gameConfig = &newGameConfig;
    fastForwardController = &newFastForwardController;
    settings = newSettings;
    lootOpeningMenu = &newLootOpeningMenu;
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    soundPlayer = newSoundPlayer;
    userProgressionData = &newUserProgressionData;
    assetBundleGroup = std::move(newAssetBundleGroup);
}

// Selects the kinds that SpawnItem presents together with the item counter. Shards give false
// here; SpawnItem tests for those that count up before it asks.
bool SpawnItemSequence::IsCurrency(const RewardItem& rewardItem) {
    switch (rewardItem.item->itemType) {
        case ItemType::Currency:
        case ItemType::Materials:
        case ItemType::Idol:
        case ItemType::IdolMold:
        case ItemType::AbilityDust:
        case ItemType::Energy:
        case ItemType::PlayPass:
            return true;
        default:
            return false;
    }
}

// The rarity on show can depend on the amount as well as on the item; without a visual config the
// item's own rarity counts. The result refers into the menu setup, and the routines copy it
// because they hold it across waits.
const LootOpeningMenuSetup::RarityBasedSetup& SpawnItemSequence::ShownRaritySetup(const RewardItem& rewardItem) const {
    const ChestOpeningVisualConfig* visuals = gameConfig->chestOpeningVisualConfig.get();
    const Rarity shown = visuals != nullptr ? visuals->GetRarityEffectForItem(*rewardItem.item, rewardItem.amount)
                                            : rewardItem.item->rarity;
    return setup->GetSetup(shown);
}

// Returns gems and keys per conversion, in that order. Without a transmutation config both are 0,
// which callers pass on as they are.
std::pair<int, int> SpawnItemSequence::ConversionAmounts(const ItemConfig& item) const {
    const GemTransmutationConfig* transmutation = gameConfig->gemTransmutationConfig.get();
    return transmutation != nullptr ? transmutation->GetConversionAmounts(item.rarity) : std::pair<int, int>{0, 0};
}

void SpawnItemSequence::EnableRotation(ItemIcon& icon, const ItemConfig& item) const {
    const Item* asset = item.GetItemAsset();
    icon.EnableRotation(asset != nullptr && asset->rotateBlueprint);
}

// Drops the pool entries without destroying their nodes; Clear does that. Afterwards each pool
// holds exactly one entry, which the getters below rely on when they read the front.
void SpawnItemSequence::PrebuildLootBlueprints() {
    itemIconPool.clear();
    itemInfoPool.clear();
    PrebuildItemIcon();
    PrebuildItemInfo();
}

void SpawnItemSequence::PrebuildItemIcon() {
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), lootContainer.Get());
    Require(icon != nullptr, "The menu setup's icon template has no ItemIcon");
    icon->GetNode().SetLocalPosition(Vector3(0));
    // Puts the icon on the layer of the canvas found from this node; if there is none, the icon
    // keeps the layer of its template.
    if (const engine::Canvas* canvas = UIUtils::FindCanvasRecusive(GetNode())) {
        RenderUtil::SetSortingLayer(icon->GetNode(), canvas->sortingLayer);
    }
    // Stays inactive until GetNewItemIcon switches it on for a reward.
    icon->GetNode().SetActive(false);
    itemIconPool.emplace_back(icon);
}

void SpawnItemSequence::PrebuildItemInfo() {
    auto* info = RenderUtil::InstantiateBlueprint<ItemInfo>(itemInfoBlueprint.Get(), lootContainer.Get());
    Require(info != nullptr, "The item panel's template has no ItemInfo");
    info->GetNode().SetActive(false);
    itemInfoPool.emplace_back(info);
}

// The entry stays in the pool, so each call returns the same icon until the next prebuild. Two
// single-item reveals must therefore not overlap. The pool must not be empty, because front() on
// an empty vector is undefined.
ItemIcon* SpawnItemSequence::GetNewItemIcon() {
    ItemIcon& icon = *itemIconPool.front();
    icon.GetNode().SetActive(true);
    return &icon;
}

ItemInfo* SpawnItemSequence::GetNewItemInfo() {
    ItemInfo& info = *itemInfoPool.front();
    // The panel still carries the state of the previous reward, so it is reset before it is handed
    // out again.
    info.SetToVanillaState();
    return &info;
}

// Empties the pools along with the nodes they refer to, so PrebuildLootBlueprints has to run again
// before the next SpawnItem.
void SpawnItemSequence::Clear() {
    RenderUtil::DestroyChildren(lootContainer.Get());
    itemInfoPool.clear();
    itemIconPool.clear();
}

// Leaves the pools and the loot container alone; only the pick cards and what hangs under them go.
void SpawnItemSequence::OnSkip() {
    RenderUtil::DestroyChildren(container.Get());
    draftCards.clear();
}

// Fast-forwarding is enabled here because a rarity's lead-in may have switched it off. The routine
// ends when the panel's hide animation has finished, so callers can await it before the next item.
engine::Routine SpawnItemSequence::HideItem(ItemInfo* itemInfo) {
    fastForwardController->Enable();
    itemInfo->PlayLootOpeningEndEffect();
    co_await itemInfo->AnimateHideItem();
}

// Starts the tween and returns at once; the container arrives 0.2 seconds later. SpawnItem sets
// the position directly instead.
void SpawnItemSequence::MoveLootContainerToLootTarget() {
    Tweens::Position(*lootContainer, lootTarget->Position(), kMoveToTargetDuration).Eased(Ease::ExpoInOut);
}

// A null panel is allowed and leaves just the sound, which is how WaitForItemPicked uses it.
void SpawnItemSequence::PlayLootRewardMiddleFX(const RewardItem& rewardItem, ItemInfo* itemInfo) {
    if (soundPlayer != nullptr) {
        soundPlayer->OnLootRewardMiddle(rewardItem.item);
    }
    if (itemInfo != nullptr) {
        itemInfo->PlayLootOpeningMiddleEffect();
        lootOpeningMenu->ShowBoostedRewardItem(rewardItem, itemInfo);
    }
}

// Tests the same flag as ApplyRaritySetup, so a setup that did not recolour the backdrop does not
// reset it either.
void SpawnItemSequence::ResetBackdrop(const LootOpeningMenuSetup::RarityBasedSetup& raritySetup) {
    if (!raritySetup.customBackground) {
        return;
    }
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(true)) {
        backdrop->ResetColors(setup->customBackgroundFadeInDuration);
    }
}

// Plays the lead-in of a rarity before its item appears. The chest pointer and the setup are taken
// by value, so the routine keeps both alive across its delay.
engine::Routine SpawnItemSequence::ApplyRaritySetup(std::shared_ptr<ChestView> fromChest,
                                                    LootOpeningMenuSetup::RarityBasedSetup raritySetup, bool isMaxedOut,
                                                    bool lessDelayAndNoChestTrigger) {
    if (raritySetup.enabled) {
        // Maxed-out rewards can still be fast-forwarded. SpawnItem_Currency, SpawnItem_Other and
        // HideItem enable the controller again after it was switched off here.
        if (raritySetup.blockTapToFastForward && !isMaxedOut) {
            fastForwardController->Disable();
        }
        if (raritySetup.customBackground) {
            if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(true)) {
                backdrop->SetColors(raritySetup.topBackgroundColor, raritySetup.middleBackgroundColor,
                                    raritySetup.bottomBackgroundColor, setup->customBackgroundFadeInDuration);
            }
        }
        if (!raritySetup.chestTrigger.empty() && !lessDelayAndNoChestTrigger) {
            fromChest->TriggerAnimation(raritySetup.chestTrigger);
        }
        if (raritySetup.delayBeforeSpawning > 0) {
            const float factor = lessDelayAndNoChestTrigger ? kLessDelayFactor : 1.0f;
            co_await WaitForSecondsSkippable(raritySetup.delayBeforeSpawning * factor, *fastForwardController);
        }
    }
    // Stands outside the enabled check, so a setup that is otherwise disabled can still punch the
    // chest. With a delay, the punch follows it.
    if (raritySetup.chestScalePunch) {
        lootOpeningMenu->DoScalePunchTween();
    }
}

// Reveals one item from start to end: lead-in, pooled icon and panel, flight out of the chest,
// then the routine for its kind. The reward is a copy, so the change of its item below does not
// reach the caller.
engine::Routine SpawnItemSequence::SpawnItem(RewardItem rewardItem, std::shared_ptr<ChestView> fromChest,
                                             bool autoHideItem) {
    const ItemVisuals visuals = rewardItem.item->ToItemVisuals(rewardItem.variantIndex);
    // The visuals may name another config than the reward did. The swap comes before the rarity
    // lookup, so that rarity, conversion, sounds and kind are all taken from the config on show.
    rewardItem.item = visuals.config;

    const LootOpeningMenuSetup::RarityBasedSetup raritySetup = ShownRaritySetup(rewardItem);
    co_await ApplyRaritySetup(fromChest, raritySetup, rewardItem.maxedOut, false);

    ItemIcon* icon = GetNewItemIcon();
    // The icon gets an amount of 0, where the reward list passes the real one; here the reward
    // itself goes to the panel.
    icon->Init(visuals, *menuSetup, assetBundleGroup, 0, true, false, false, nullptr, false, false, nullptr, false);
    ItemInfo* info = GetNewItemInfo();
    info->Init(*icon, *menuSetup, rewardItem, *setup, raritySetup, *fastForwardController, *lootOpeningMenu,
               *gameConfig, assetBundleGroup);
    if (fromChest->HasMoreThanOneItemInChestResult()) {
        lootOpeningMenu->currentLootObjects.push_back(&info->GetNode());
    }
    // The container jumps to the target, and the same point is the end of the panel's flight from
    // the loot source. A chest without a scene node has a target of its own.
    const Vector3 position = fromChest->HasSceneNode() ? lootTarget->Position() : lootTargetNoChest->Position();
    lootContainer->SetPosition(position);

    const auto [gemsPerConversion, keysPerConversion] = ConversionAmounts(*rewardItem.item);
    info->Show(rewardItem.maxedOut, gemsPerConversion, keysPerConversion);
    info->AnimateAppearance(*lootSource, position, true);
    const bool shards = rewardItem.item->itemType == ItemType::CreatureStone;
    // The bar starts at the amount before this reward, so that the count-up has something to add.
    // With 30 held, 10 gained and 50 needed it starts at 30 of 50; a maxed-out unit is measured
    // against the gems of one conversion.
    if (shards) {
        info->SetProgress(rewardItem.inventoryAmountBeforeCountUp,
                          rewardItem.maxedOut ? gemsPerConversion : rewardItem.needed);
    }
    co_await Wait::NextFrame();

    if (soundPlayer != nullptr) {
        soundPlayer->OnLootRewardStart(rewardItem.item);
    }
    info->PlayLootOpeningStartEffect();

    const GemTransmutationConfig* transmutation = gameConfig->gemTransmutationConfig.get();
    // Shards of a maxed-out unit count up only if they can be converted. Otherwise they fall
    // through to SpawnItem_Other, as IsCurrency does not list them.
    const bool countsShards =
        shards && (!rewardItem.maxedOut || (transmutation != nullptr && transmutation->CanTransmute(*rewardItem.item)));
    if (countsShards) {
        if (rewardItem.creatureUnlocked) {
            co_await SpawnItem_UnlockedCreature(rewardItem, info, icon);
        } else {
            co_await lootOpeningMenu->CountUnitShards(rewardItem, info, icon, fromChest);
        }
    } else if (IsCurrency(rewardItem)) {
        co_await SpawnItem_Currency(rewardItem, info, icon, autoHideItem);
    } else {
        co_await SpawnItem_Other(rewardItem, info, autoHideItem);
    }
    // Uses the copy that the lead-in was given, so the reset matches what was applied.
    ResetBackdrop(raritySetup);
}

// The time limit keeps a counter that never reports from holding up the reveal. The predicate
// reads this component, which must stay alive during the wait.
engine::Routine SpawnItemSequence::WaitForCounterSlideIn() {
    co_await WaitForSecondsSkippable(kCounterSlideInLimit, [this] {
        return lootOpeningMenu->IsItemCounterSlidingIn() || fastForwardController->IsFastForwarding();
    });
}

engine::Routine SpawnItemSequence::SpawnItem_Currency(RewardItem rewardItem, ItemInfo* itemInfo, ItemIcon* icon,
                                                      bool autoHideItem) {
    fastForwardController->Enable();
    // A reward shown without auto-hide leaves its counter up, so the old one is dismissed before
    // the new one is asked for.
    lootOpeningMenu->HideItemCounter();
    lootOpeningMenu->ShowItemCounter(rewardItem);
    EnableRotation(*icon, *rewardItem.item);

    co_await WaitForSecondsSkippable(kFirstBeat, *fastForwardController);
    co_await Wait::NextFrame();
    // Clears a skip made during the first beat; left set, it would cut short the waits that follow
    // as well.
    fastForwardController->StopFastForwarding();
    co_await WaitForCounterSlideIn();

    fastForwardController->StopFastForwarding();
    PlayLootRewardMiddleFX(rewardItem, itemInfo);
    co_await WaitForSecondsSkippable(setup->itemShowDuration - kMiddleAndEndTime - kMiddleAndEndTime,
                                     *fastForwardController);
    // Without auto-hide the panel and the counter stay on screen, and removing them is left to the
    // caller.
    if (!autoHideItem) {
        co_return;
    }
    lootOpeningMenu->HideItemCounter();
    co_await WaitForCounterSlideIn();
    co_await HideItem(itemInfo);
}

// Presents what has neither a count-up nor a counter of its own. It follows the beats of
// SpawnItem_Currency, with a fixed second beat in place of the wait for the counter.
engine::Routine SpawnItemSequence::SpawnItem_Other(RewardItem rewardItem, ItemInfo* itemInfo, bool autoHideItem) {
    fastForwardController->Enable();
    co_await WaitForSecondsSkippable(kFirstBeat, *fastForwardController);
    co_await Wait::NextFrame();
    fastForwardController->StopFastForwarding();
    co_await WaitForSecondsSkippable(kSecondBeat, *fastForwardController);

    fastForwardController->StopFastForwarding();
    PlayLootRewardMiddleFX(rewardItem, itemInfo);
    // A new level of 0 means there is no gear level to show. The extra time is a plain wait, so
    // fast-forwarding does not shorten it.
    if (rewardItem.newTotalEquipmentLevel >= 1) {
        itemInfo->TriggerGearLevelUpSequence(rewardItem.newTotalEquipmentLevel, rewardItem.oldTotalEquipmentLevel);
        co_await Wait::Seconds(setup->gearLevelUpExtraDuration);
    }
    co_await WaitForSecondsSkippable(setup->itemShowDuration - kMiddleAndEndTime - kMiddleAndEndTime,
                                     *fastForwardController);
    if (!autoHideItem) {
        co_return;
    }
    // This routine shows no counter itself; the call dismisses one that an earlier reward may have
    // left.
    lootOpeningMenu->HideItemCounter();
    co_await WaitForSecondsSkippable(kHideBeat, *fastForwardController);
    co_await HideItem(itemInfo);
}

engine::Routine SpawnItemSequence::SpawnItem_UnlockedCreature(RewardItem rewardItem, ItemInfo* itemInfo,
                                                              ItemIcon* icon) {
    co_await Wait::NextFrame();
    // Shared with the count-up, which may outlive this routine when the screen closes.
    auto done = std::make_shared<bool>(false);
    lootOpeningMenu->StartGemCountup(rewardItem, itemInfo, [done] { *done = true; });
    EnableRotation(*icon, *rewardItem.item);
    co_await WaitForSecondsSkippable(kUnlockedCreatureBeat, *fastForwardController);

    // Plays about a third of a second into the count-up, not after it.
    PlayLootRewardMiddleFX(rewardItem, itemInfo);
    // Has no time limit: the routine goes on only once StartGemCountup has run its callback.
    co_await Wait::Until([done] { return *done; });
    co_await Wait::NextFrame();
    fastForwardController->StopFastForwarding();
}

std::vector<std::vector<Node*>> SpawnItemSequence::CollectPickAbleSequenceBoardAnchors() const {
    const auto collect = [](const std::vector<Ref<Node>>& anchors) {
        std::vector<Node*> nodes;
        for (const Ref<Node>& anchor : anchors) {
            nodes.push_back(anchor.Get());
        }
        return nodes;
    };
    // The order is the lookup key: the entry at index n holds the anchors for n + 1 cards, so
    // three cards read index 2, pickFrom3stops.
    return {{pickFrom1stop.Get()},   collect(pickFrom2stops), collect(pickFrom3stops),
            collect(pickFrom4stops), collect(pickFrom5stops), collect(pickFrom6stops)};
}

// Lays the items out as cards, waits for one pick, moves the cards to their end places and
// presents the picked item. The draft needs at least one item, because the first one sets the
// lead-in.
engine::Routine SpawnItemSequence::SpawnDraft(LootOpeningMenu::DraftableRewardItems chestDraft,
                                              std::shared_ptr<ChestView> fromChest,
                                              std::function<void(const RewardItem&)> increasePickAmountCallback) {
    // Refers into the routine's own copy of the draft, so the items stay valid across all waits
    // below.
    std::vector<RewardItem>& items = chestDraft.items;
    const LootOpeningMenuSetup::RarityBasedSetup firstSetup = setup->GetSetup(items.front().item->rarity);
    co_await ApplyRaritySetup(fromChest, firstSetup, false, false);

    // These lists run parallel to the items: one index, the picked one, selects the item, its
    // panel and its icon.
    std::vector<ItemIcon*> icons;
    std::vector<ItemInfo*> panels;
    std::vector<PickableItem*> cards;
    draftCards.clear();
    for (const RewardItem& item : items) {
        auto* card = RenderUtil::InstantiateBlueprint<PickableItem>(pickableItemBlueprint.Get(), container.Get());
        Require(card != nullptr, "The draft card's template has no PickableItem");
        auto* panel = RenderUtil::InstantiateBlueprint<ItemInfo>(pickableItemInfoBlueprint.Get(), lootContainer.Get());
        Require(panel != nullptr, "The draft card's panel template has no ItemInfo");
        // Keeping the local transform places the panel relative to its card and not where it stood
        // under the loot container.
        panel->GetNode().SetParent(card->itemContainer.Get(), engine::Keep::Local);
        auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), lootContainer.Get());
        Require(icon != nullptr, "The menu setup's icon template has no ItemIcon");
        if (const engine::Canvas* canvas = UIUtils::FindCanvasRecusive(GetNode())) {
            RenderUtil::SetSortingLayer(icon->GetNode(), canvas->sortingLayer);
        }
        icon->Init(item.item->ToItemVisuals(item.variantIndex), *menuSetup, assetBundleGroup, 0, true, false, false,
                   nullptr, false, false, nullptr, false);
        icon->InitItemCard(false, false);
        panel->Init(*icon, *menuSetup, item, *setup, firstSetup, *fastForwardController, *lootOpeningMenu, *gameConfig,
                    assetBundleGroup);
        icon->GetNode().SetLocalPosition(Vector3(0));

        const auto [gemsPerConversion, keysPerConversion] = ConversionAmounts(*item.item);
        panel->Show(item.maxedOut, gemsPerConversion, keysPerConversion);
        // A card's item appears in place, from the panel's own icon locator, and does not fly out
        // of the chest.
        panel->AnimateAppearance(*panel->itemIconLocator, Vector3(0), false);
        panel->SetupAsPickItem(item.maxedOut);
        menuSystems->modalManager.UpdateModalStack();
        icons.push_back(icon);
        panels.push_back(panel);
        cards.push_back(card);
        draftCards.emplace_back(card);
    }

    co_await Wait::NextFrame();
    if (soundPlayer != nullptr) {
        soundPlayer->OnDraftLootRewardStart();
    }
    for (ItemInfo* panel : panels) {
        panel->PlayLootOpeningStartEffect();
    }
    // Shared with the pick callback, so a card that still holds the callback after this routine
    // has ended writes to live memory.
    auto pickResult = std::make_shared<PickResult>();
    co_await Wait::NextFrame();

    pickResult->result = 0;
    co_await WaitForItemPicked(chestDraft, cards, [pickResult](int index) { pickResult->result = index; });

    fastForwardController->StopFastForwarding();
    const int index = pickResult->result;
    if (increasePickAmountCallback) {
        increasePickAmountCallback(items[index]);
    }
    for (ItemIcon* icon : icons) {
        icon->DisableInput();
    }
    for (size_t card = 0; card < cards.size(); ++card) {
        // Closes every card before the blend starts, so that no second pick can come in while they
        // move.
        cards[card]->SetPickable(false);
        const bool isPicked = static_cast<int>(card) == index;
        pickableSequenceBoard->BlendTo(cards[card]->GetNode(), isPicked ? *picked : *notPicked,
                                       isPicked ? setup->itemPickedDuration : setup->itemNotPickedDuration,
                                       isPicked ? setup->itemPickedPositionCurve : setup->itemNotPickedPositionCurve);
    }
    if (chestDraft.originalChestDraft != nullptr) {
        // The draft held here is a copy, so the pick is written back through this pointer. It
        // replaces earlier choices: picking the third card leaves just index 2.
        chestDraft.originalChestDraft->choices = {index};
    }

    const RewardItem& rewardItem = items[index];
    const LootOpeningMenuSetup::RarityBasedSetup pickedSetup = ShownRaritySetup(rewardItem);
    // The chest has had its lead-in for the first item, so this one skips the trigger and keeps a
    // fifth of the delay.
    co_await ApplyRaritySetup(fromChest, pickedSetup, rewardItem.maxedOut, true);

    const bool autoHide = lootOpeningMenu->HasMoreThanOneItemInChestResult();
    ItemInfo* panel = panels[index];
    ItemIcon* icon = icons[index];
    const bool shards = rewardItem.item->itemType == ItemType::CreatureStone;
    const bool countsShards =
        shards && (!rewardItem.maxedOut || userProgressionData->items.CanTransmuteItem(rewardItem.item));
    if (countsShards) {
        if (rewardItem.creatureUnlocked) {
            auto done = std::make_shared<bool>(false);
            // The same count-up as in SpawnItem_UnlockedCreature, but without the middle effect,
            // and hiding is handled here because that routine does not hide its panel.
            lootOpeningMenu->StartGemCountup(rewardItem, panel, [done] { *done = true; });
            co_await Wait::Until([done] { return *done; });
            fastForwardController->StopFastForwarding();
            if (autoHide) {
                co_await HideItem(panel);
            }
        } else {
            co_await lootOpeningMenu->CountUnitShards(rewardItem, panel, icon, fromChest);
        }
    } else if (rewardItem.item->itemType == ItemType::Currency || rewardItem.item->itemType == ItemType::Materials) {
        co_await SpawnItem_Currency(rewardItem, panel, icon, autoHide);
    } else {
        co_await SpawnItem_Other(rewardItem, panel, autoHide);
    }

    // Comes last because the panels hang under the cards: destroying the cards sooner would take
    // away the panel that the reveal above still uses.
    RenderUtil::DestroyChildren(container.Get());
    draftCards.clear();
    ResetBackdrop(pickedSetup);
}

// Returns after the callback has received the index of the picked card, which is also its index in
// the draft's items.
engine::Routine SpawnItemSequence::WaitForItemPicked(LootOpeningMenu::DraftableRewardItems chestDraft,
                                                     std::vector<PickableItem*> picks,
                                                     std::function<void(int)> onPicked) {
    auto waitForPick = std::make_shared<bool>(true);
    const std::vector<std::vector<Node*>> anchors = CollectPickAbleSequenceBoardAnchors();
    // The checked access throws for zero cards or for more than six, as there is no anchor set for
    // them.
    const std::vector<Node*>& cardAnchors = anchors.at(picks.size() - 1);
    for (size_t card = 0; card < picks.size(); ++card) {
        // The index is captured by value, so each card reports its own place. The flag is shared
        // because the cards keep the callback.
        picks[card]->Init([waitForPick, onPicked, card] {
            *waitForPick = false;
            onPicked(static_cast<int>(card));
        });
        pickableSequenceBoard->Connect(picks[card]->GetNode(), *cardAnchors.at(card));
    }
    // A plain wait, so the pause before the cards open cannot be skipped.
    co_await Wait::Seconds(kPickLayoutBeat);

    PlayLootRewardMiddleFX(chestDraft.items.front(), nullptr);
    for (PickableItem* card : picks) {
        // Cards open for picking only now, when all of them have their callback and their anchor.
        card->SetPickable(true);
    }
    fastForwardController->StopFastForwarding();
    // Has no time limit, and fast-forwarding does not end it: only a pick does.
    co_await Wait::Until([waitForPick] { return !*waitForPick; });
}

}  // namespace grix
