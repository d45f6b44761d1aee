/*
 * Plays a chest's reveal as a series of coroutines: the outer one walks a fixed list of passes,
 * and each pass takes its matching items and then its matching drafts out of the chest's lists, so
 * later passes see only what is left. Reward items are built through the rewards state, which also
 * receives the picks made in drafts and later supplies the summary. `Init` has to come first, then
 * `CalculateStartAmounts`, then the reveal, because each step dereferences what the one before it
 * set. A test item, switched on by static setup fields, can follow the real ones.
 */
#include "features/postgame/screens/SpawnItemsSequence.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemVariantsConfig.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/ChestView.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/postgame/screens/SpawnItemSequence.h"
#include "features/store/screens/BoostedRewardSetup.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

namespace {

using engine::Wait;

}  // namespace

const std::vector<ItemType>& SpawnItemsSequence::IdolMaterialTypes() {
    static const std::vector<ItemType> types = {ItemType::Materials, ItemType::IdolCoreMaterial,
                                                ItemType::IdolMineralMaterial, ItemType::IdolRoleMaterial,
                                                ItemType::IdolSlotMaterial};
    return types;
}

// Built once, on the first call, and returned by reference, so a coroutine may go on iterating it
// across suspensions. The bands are looser than they look: an item that is neither legendary nor
// mythical matches an Epic pass whatever its own rarity. A common creature stone therefore goes in
// the first pass, and the untyped Epic pass sweeps up every such item still left before the
// legendary ones begin.
const std::vector<SpawnItemsSequence::SpawnOrderElement>& SpawnItemsSequence::SpawnOrder() {
    using Types = std::vector<ItemType>;
    static const std::vector<SpawnOrderElement> order = {
        {Rarity::Epic, Types{ItemType::CreatureStone}},
        {Rarity::Epic, IdolMaterialTypes()},
        {Rarity::Epic, Types{ItemType::IdolMold}},
        {Rarity::Epic, std::nullopt},
        {Rarity::Legendary, std::nullopt},
        {Rarity::Legendary, Types{ItemType::Idol}},
        {Rarity::Legendary, Types{ItemType::IdolMold}},
        {Rarity::Legendary, Types{ItemType::CreatureStone}},
        {Rarity::Mythical, std::nullopt},
        {Rarity::Mythical, Types{ItemType::IdolMold}},
        {Rarity::Mythical, Types{ItemType::Idol}},
        {Rarity::Mythical, Types{ItemType::CreatureStone}},
    };
    return order;
}

// Since a lesser item matches every band, it is the removal of revealed items from the chest's
// lists that keeps it from being shown again in a later pass. A rare item tested against the
// legendary band without types gives true.
bool SpawnItemsSequence::ItemMatchesTypeAndRarity(const ItemConfig& item,
                                                  const std::optional<std::vector<ItemType>>& itemTypes,
                                                  Rarity rarity) {
    if (itemTypes && std::ranges::find(*itemTypes, item.itemType) == itemTypes->end()) {
        return false;
    }
    if (item.rarity == Rarity::Legendary) {
        return rarity == Rarity::Legendary;
    }
    if (item.rarity == Rarity::Mythical) {
        return rarity == Rarity::Mythical;
    }
    return true;
}

void SpawnItemsSequence::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spawnItemSequence);
}

// Apart from the asset bundle group, which is moved on to the single-item sequence, the arguments
// are kept or passed on as pointers and references. The pointers stored here own nothing, so their
// objects must outlive this component's use of them. `settings` may be null; the code below checks
// it before use.
void SpawnItemsSequence::Init(const GameConfig& newGameConfig, Settings* newSettings, const MenuSetup& newMenuSetup,
                              UserProgression& newUserProgression, const LootOpeningMenuSetup& setup,
                              FastForwardController& newFastForwardController, MenuSystems& menuSystems,
                              SoundPlayer* soundPlayer, LootOpeningMenu& newLootOpeningMenu,
                              std::string assetBundleGroup) {
    gameConfig = &newGameConfig;
    settings = newSettings;
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    fastForwardController = &newFastForwardController;
    lootOpeningMenu = &newLootOpeningMenu;
    spawnItemSequence->Init(setup, newGameConfig, newFastForwardController, newSettings, newLootOpeningMenu,
                            menuSystems, newMenuSetup, soundPlayer, newUserProgression.userProgressionData,
                            std::move(assetBundleGroup));
}

// Replaces the previous state, and with it everything booked there. The reveal and both summary
// getters dereference this state unchecked, so this must run before them.
void SpawnItemsSequence::CalculateStartAmounts(const LootOpeningMenu::RewardList& rewardResults) {
    activeRewardsState =
        std::make_unique<ActiveRewardsState>(rewardResults, *gameConfig, userProgression->userProgressionData);
}

std::vector<RewardItem> SpawnItemsSequence::GetLootSummaryItems(bool consume) {
    return activeRewardsState->GetLootSummaryItems(consume);
}

std::vector<RewardItem> SpawnItemsSequence::GetTransmutedItems() {
    return activeRewardsState->GetTransmutedItems();
}

// The lists are taken by value so that they live in this coroutine's frame while the passes
// consume them. The drafts themselves are only pointed to and must stay alive until the reveal has
// ended.
engine::Routine SpawnItemsSequence::SpawnItemSequences(std::shared_ptr<ChestView> chest,
                                                       std::vector<ItemAmountConfig> chestItems,
                                                       std::vector<ChestDraft*> chestDrafts, bool autoHideItem) {
    // A draft comes from the server: one that the pick board cannot lay out is not offered, and the chest's other
    // items are shown without it.
    std::erase_if(chestDrafts, [](const ChestDraft* draft) {
        const size_t size = draft->items.size();
        // The lower bound matters as much as the upper one: matching a draft to a pass reads its
        // first item, which an empty draft does not have.
        if (size >= 1 && size <= static_cast<size_t>(SpawnItemSequence::kMostDraftItems)) {
            return false;
        }
        GrixLogger::LogError("A draft of {} items cannot be offered; the chest is shown without it", size);
        return true;
    });
    for (const SpawnOrderElement& pass : SpawnOrder()) {
        // The pointers lead into this coroutine's own frame, which stays alive because each pass
        // is awaited before the next one starts.
        co_await SpawnItemsAndDrafts(chest, &chestItems, &chestDrafts, pass, autoHideItem);
    }
}

engine::Routine SpawnItemsSequence::SpawnItemsAndDrafts(std::shared_ptr<ChestView> chest,
                                                        std::vector<ItemAmountConfig>* chestItems,
                                                        std::vector<ChestDraft*>* chestDrafts, SpawnOrderElement pass,
                                                        bool autoHideItem) {
    // The items of the pass are collected before the first is shown, so the rewards state has
    // already handled the whole batch when its first item appears.
    co_await SpawnItems(chest, GetAndConsumeSpecificTypeInChest(*chestItems, pass), autoHideItem);
    // Drafts are taken one at a time, not as a batch: the choices of the second are created only
    // after the first has been played and its pick booked.
    while (std::optional<LootOpeningMenu::DraftableRewardItems> draft =
               GetAndConsumeSpecificDraftableTypeInChest(*chestDrafts, pass)) {
        // Made before the co_await: g++ 12 cannot take a braced list in the arguments of an awaited call.
        std::vector<LootOpeningMenu::DraftableRewardItems> drafts;
        drafts.push_back(std::move(*draft));
        co_await SpawnDrafts(chest, std::move(drafts));
    }
}

// Works in two steps, collecting the matches first and erasing them afterwards, because erasing
// during the iteration would shift the indices that the callback receives. An entry without an
// item matches no pass and simply stays in the list.
std::vector<RewardItem> SpawnItemsSequence::GetAndConsumeSpecificTypeInChest(std::vector<ItemAmountConfig>& chestItems,
                                                                             const SpawnOrderElement& pass) {
    std::vector<RewardItem> rewardItems;
    std::vector<int> matched;
    UIUtils::IterateItemAmountConfigsWithVariants(chestItems, [&](const ItemAmountConfig& entry, int index) {
        if (entry.item == nullptr || !ItemMatchesTypeAndRarity(*entry.item, pass.itemTypes, pass.rarity)) {
            return;
        }
        RewardItem rewardItem = activeRewardsState->CreateRewardItem(entry, true);
        // A developer pretending a boost sees every item as boosted.
        const BoostedRewardSetup* boosted = menuSetup != nullptr ? menuSetup->boostedRewardSetup : nullptr;
        // Cheat mode and the debug flag must both be on; otherwise the entry's own boost decides.
        const bool pretended = settings != nullptr && settings->IsCheatMode() && boosted != nullptr && boosted->debug;
        rewardItem.boosted = pretended || entry.IsBoostedReward();
        rewardItems.push_back(rewardItem);
        // One list entry can reach this callback several times, once per variant, with the same
        // index. Each match yields a reward item, but the index is noted once: matches at 1, 1 and
        // 3 give three reward items and the indices 1 and 3.
        if (matched.empty() || matched.back() != index) {
            matched.push_back(index);
        }
    });
    // Erased from the back so that the remaining indices stay valid: with 1 and 3 noted, removing
    // 1 first would move the entry at 3 to 2.
    for (auto index = matched.rbegin(); index != matched.rend(); ++index) {
        chestItems.erase(chestItems.begin() + *index);
    }
    return rewardItems;
}

std::optional<LootOpeningMenu::DraftableRewardItems> SpawnItemsSequence::GetAndConsumeSpecificDraftableTypeInChest(
    std::vector<ChestDraft*>& chestDrafts, const SpawnOrderElement& pass) {
    for (auto draft = chestDrafts.begin(); draft != chestDrafts.end(); ++draft) {
        const ItemAmountConfig& first = (*draft)->items.front();
        // The first item alone decides the pass for the whole draft, whatever the other choices
        // are.
        if (first.item == nullptr || !ItemMatchesTypeAndRarity(*first.item, pass.itemTypes, pass.rarity)) {
            continue;
        }
        LootOpeningMenu::DraftableRewardItems draftable{.originalChestDraft = *draft};
        for (const ItemAmountConfig& item : (*draft)->items) {
            // Created with false, unlike a chest item, since a choice on offer is not yet won; the
            // picked one is created again with true after the pick.
            draftable.items.push_back(activeRewardsState->CreateRewardItem(item, false));
        }
        // Erasing invalidates the iterator, so the function returns at once instead of continuing
        // the loop.
        chestDrafts.erase(draft);
        return draftable;
    }
    return std::nullopt;
}

engine::Routine SpawnItemsSequence::SpawnItems(std::shared_ptr<ChestView> chest, std::vector<RewardItem> rewardItems,
                                               bool autoHideItem) {
    for (const RewardItem& rewardItem : rewardItems) {
        lootOpeningMenu->RemoveCurrentLootObjects();
        co_await Wait::NextFrame();
        // Stopped before each item, so that fast-forwarding through one reveal does not run on
        // into the next.
        fastForwardController->StopFastForwarding();
        co_await spawnItemSequence->SpawnItem(rewardItem, chest, autoHideItem);
    }
    // A pass that revealed nothing shows no test item either; with the test on, every batch of
    // real items is followed by one.
    if (rewardItems.empty() || !LootOpeningMenuSetup::testEnabled) {
        co_return;
    }
    co_await SpawnTestItem(chest);
    // The flags are read again after each showing, so switching one off ends the loop.
    // `SpawnTestItem` waits a frame even when it finds no item, which keeps this loop from
    // spinning without yielding.
    while (LootOpeningMenuSetup::testEnabled && LootOpeningMenuSetup::loopTestItem && settings != nullptr &&
           settings->IsCheatMode()) {
        co_await SpawnTestItem(chest);
    }
}

engine::Routine SpawnItemsSequence::SpawnDrafts(std::shared_ptr<ChestView> chest,
                                                std::vector<LootOpeningMenu::DraftableRewardItems> drafts) {
    for (LootOpeningMenu::DraftableRewardItems& draft : drafts) {
        lootOpeningMenu->RemoveCurrentLootObjects();
        ChestDraft* original = draft.originalChestDraft;
        // Both the pointer and the items are copied out before the draft is moved into the call
        // below, because they are needed again after it.
        const std::vector<RewardItem> items = draft.items;
        co_await spawnItemSequence->SpawnDraft(std::move(draft), chest, [this](const RewardItem& picked) {
            activeRewardsState->IncreasePickedAmount(picked.item->id, picked.amount);
        });
        // Without a recorded choice nothing is booked as won.
        if (original == nullptr || original->choices.empty()) {
            continue;
        }
        // The choice is an index into the offered items: a first choice of 1 books the second
        // item. `at` throws on an index outside the list.
        const RewardItem& picked = items.at(original->choices.front());
        // Called for its effect on the rewards state; the returned item is not needed. The boost
        // is passed along so that the booked reward matches the one offered.
        activeRewardsState->CreateRewardItem(
            ItemAmountConfig(picked.item, picked.amount, RewardItemProperties::Create(picked.boosted)), true);
    }
}

engine::Routine SpawnItemsSequence::SpawnTestItem(std::shared_ptr<ChestView> chest) {
    const LootOpeningMenuSetup::TestRewardItem& test = LootOpeningMenuSetup::testItem;
    lootOpeningMenu->RemoveCurrentLootObjects();
    co_await Wait::NextFrame();
    fastForwardController->StopFastForwarding();
    // Looked up again by id, so the item shown is the one from the current game config.
    const ItemConfig* item = test.item != nullptr ? gameConfig->GetItem(test.item->id, false) : nullptr;
    if (item == nullptr) {
        co_return;
    }
    // The amounts come straight from the test setup and not from the rewards state, so any
    // combination can be tried.
    const RewardItem rewardItem{.item = item,
                                .amount = test.amount,
                                .inventoryAmountBeforeCountUp = test.inventoryAmountBeforeCountUp,
                                .needed = test.needed,
                                .creatureUnlocked = test.creatureUnlocked,
                                .boosted = test.boosted,
                                .maxedOut = test.maxedOut,
                                .newTotalEquipmentLevel = test.newEquipmentLevel,
                                .variantIndex = test.variantIndex};
    if (LootOpeningMenuSetup::testDraftChest) {
        // A local of the coroutine, which therefore outlives the awaited showing that holds its
        // address. The same item is offered twice to fill the board.
        ChestDraft draft;
        // Made before the co_await, as above.
        LootOpeningMenu::DraftableRewardItems offered;
        offered.items = {rewardItem, rewardItem};
        offered.originalChestDraft = &draft;
        co_await spawnItemSequence->SpawnDraft(std::move(offered), chest, [this](const RewardItem& picked) {
            activeRewardsState->IncreasePickedAmount(picked.item->id, picked.amount);
        });
    } else {
        co_await spawnItemSequence->SpawnItem(rewardItem, chest, lootOpeningMenu->HasMoreThanOneItemInChestResult());
    }
}

}  // namespace grix
