/*
 * Changes the inventory counts and keeps the records that depend on them in step: new-item badges,
 * time stamps, colour variants and the queue of craftable idols. Additions by config pass through
 * one overload, which sends energy and attunement experience to other records, changes the count
 * for other items, turns spare creature stones into keys and then raises the added events. The id
 * overload underneath changes the count silently. Consumption goes through TryConsumeItem, which
 * prunes the idol queue before it raises its event. RemoveItem and RemoveDelayedReward work on
 * counts handed in by the caller, not on items.
 */
#include "progress/items/ItemProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootResult.h"
#include "content/store/Recipe.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

namespace {

// The pointers must not be null. The order is kept.
std::vector<std::string> IdsOf(const std::vector<const ItemConfig*>& items) {
    std::vector<std::string> ids;
    ids.reserve(items.size());
    for (const ItemConfig* item : items) {
        ids.push_back(item->id);
    }
    return ids;
}

bool HasId(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

void ItemProgressionData::Describe(Archive& archive) {
    // The cached gear level is left out: it is derived from the items and can be worked out again.
    GRIX_FIELDS(archive, items, newItems, craftableIdolsNotInspected, itemTimeStamps, unlockedItemVisualVariants);
}

void ItemProgressionData::OnLoad() {
    // A badge makes no sense for an item that is no longer held, so ids with a count below 1 lose
    // theirs.
    std::erase_if(newItems, [this](const std::string& itemId) { return GetAmountOf(itemId) < 1; });
}

void ItemProgressionData::Reset() {
    items.clear();
    newItems.clear();
    itemTimeStamps.clear();
    unlockedItemVisualVariants.clear();
    // Anything below 0 means not worked out yet, so the next GetTotalHeroGearLevel computes it
    // even when asked for the cached value.
    cachedTotalHeroGearLevel = -1;
}

// Unlike Reset, this keeps the badges and the time stamps, so an item that comes back with the
// server's counts is still new if it was new before.
void ItemProgressionData::ClearItems() {
    items.clear();
    unlockedItemVisualVariants.clear();
}

int ItemProgressionData::GetAmountOf(const ItemConfig* item) const {
    return item != nullptr ? GetAmountOf(item->id) : 0;
}

// Adding

void ItemProgressionData::AddItem(const ItemConfig* item, int amount, bool isCheat,
                                  RewardTime rewardResultCreatedOnServerTime) {
    const ItemConfig& added = Required(item, "an item is added");
    // Fixed once here, so that the events for a stone and for the keys made from it carry the same
    // time.
    const DateTime rewardTime = rewardResultCreatedOnServerTime.value_or(TimeManager::ServerTimeUtc());

    const ItemConfig* attunementXp = Content().standardItems.attunementXp;
    if (added.itemType == ItemType::Energy) {
        // Energy belongs to the energy record alone: the server never holds it in the inventory, so a count here
        // would only differ from the server's at the next synchronisation.
        Root().energy.AddEnergy(amount, TimeManager::CurrentClientTimeUtc());
    } else if (attunementXp != nullptr && added.id == attunementXp->id) {
        // Attunement experience belongs to the hero's spells, not to the inventory.
        Root().heroSpells.AddAttunementXp(amount, true);
    } else {
        // Picks the id overload, where the last argument means start-up item, not cheat. It raises
        // no event; the one below does.
        AddItem(added.id, amount, false);
        // Stones added by a cheat stay stones, even if their creature cannot use them.
        if (!isCheat) {
            TransmuteItem(&added, false, rewardTime);
        }
    }
    // Raised for energy and attunement experience too. When stones were converted, the event for
    // the keys has already gone out, and this one still reports the full amount added, not what is
    // left.
    NotifyItemAdded(&added, amount, isCheat, rewardTime);
}

void ItemProgressionData::AddItem(const ItemConfig* item, int amount, RewardTime rewardResultCreatedOnServerTime) {
    AddItem(item, amount, false, rewardResultCreatedOnServerTime);
}

void ItemProgressionData::AddItem(const ItemAmountConfig& itemAmount, RewardTime rewardResultCreatedOnServerTime) {
    // A reward entry whose item the content lacks was logged when it was read.
    if (itemAmount.item == nullptr) {
        return;
    }
    // An entry may grant nothing but colour variants, and then the count, the badge and the added
    // events are left alone.
    if (!itemAmount.IsOnlyVariantsForItem()) {
        AddItem(itemAmount.item, itemAmount.amount, false, rewardResultCreatedOnServerTime);
    }
    AddUnlockedItemVisualVariant(itemAmount.item->id, itemAmount.GetVariants());
}

void ItemProgressionData::AddItem(const std::string& itemId, int amount, bool isStartupItem) {
    // Asks for an entry, not for a positive count: stones that were all converted stay at 0 and
    // are not marked as new when more arrive, while an item consumed to 0 loses its entry and will
    // be.
    const bool wasHeld = items.contains(itemId);
    std::vector<std::string> craftableBefore;
    // The idols have to be listed before the count changes; afterwards there would be no telling
    // which of them became craftable through this item. Start-up items skip both listings.
    if (!isStartupItem) {
        std::vector<const ItemConfig*> idols;
        GetCraftableIdols(idols);
        craftableBefore = IdsOf(idols);
    }

    ChangeCount(itemId, amount);
    if (!wasHeld) {
        const ItemConfig* item = HasContent() ? Content().GetItem(itemId, false) : nullptr;
        if (item != nullptr && item->equipment) {
            // Variants may have been granted before the item itself, and are kept.
            unlockedItemVisualVariants[itemId] |= static_cast<uint64_t>(item->equipment->defaultUnlockedVariants);
        }
    }
    if (isStartupItem) {
        UpdateItemTimestamp(itemId);
        return;
    }
    // The second check keeps the id single in the list, for an item that was consumed and came
    // back before it was viewed.
    if (!wasHeld && !HasId(newItems, itemId)) {
        newItems.push_back(itemId);
    }

    std::vector<const ItemConfig*> craftableAfter;
    GetCraftableIdols(craftableAfter);
    // With 4 of 5 materials held, adding the fifth makes the idol appear only in the second
    // listing, and it is queued. One that was craftable before is not queued again, even if the
    // player has inspected it since.
    for (const ItemConfig* idol : craftableAfter) {
        if (!HasId(craftableBefore, idol->id)) {
            QueueItemToBeInspected(idol);
        }
    }
    UpdateItemTimestamp(itemId);
}

// The amount may be negative: TransmuteItem takes converted stones away through here. An entry
// that reaches 0 stays.
void ItemProgressionData::ChangeCount(const std::string& itemId, int amount) {
    // Neither capped nor refused: the server state caps counts before they come here.
    items[itemId] += amount;
}

void ItemProgressionData::AddItems(const std::vector<ItemAmountConfig>& itemAmounts, const std::string& source,
                                   bool log, RewardTime rewardResultCreatedOnServerTime) {
    if (log) {
        GrixLogger::LogDebug("AddItems: {}source: {}", LootResult::GetLootString(itemAmounts), source);
    }
    for (const ItemAmountConfig& itemAmount : itemAmounts) {
        if (itemAmount.item != nullptr) {
            // Raised with the amount of the entry as it came, before energy is routed elsewhere or
            // stones are converted.
            onLootReceived(itemAmount.item->id, itemAmount.amount, source);
        }
        AddItem(itemAmount, rewardResultCreatedOnServerTime);
    }
}

void ItemProgressionData::AddLoot(Maybe<const LootResult> loot, const std::string& source, bool log,
                                  RewardTime rewardResultCreatedOnServerTime) {
    if (loot != nullptr) {
        AddItems(loot->items, source, log, rewardResultCreatedOnServerTime);
    }
}

std::vector<int> ItemProgressionData::AddRewardResult(RewardResult& rewardResult, const std::string& logHint,
                                                      bool log) {
    // Resolving comes first because it may change the result: whatever then stands in everything
    // is what gets added.
    const std::vector<int> chosenIndices = rewardResult.ResolveDraftResult();
    const std::string source = "Reward inbox " + EnumName(rewardResult.inboxType) + " " + logHint;
    if (!rewardResult.everything.items.empty()) {
        // Passing the creation time makes listeners see when the reward was made, not when it was
        // collected.
        AddItems(rewardResult.everything.items, source, log, rewardResult.createdOn);
    }
    return chosenIndices;
}

// A refund takes the same path as a reward, so it raises the added events and may turn stones into
// keys. Unused entries have no item and are skipped.
void ItemProgressionData::AddCost(const Cost& cost) {
    AddCostAmount(cost.itemCost1);
    AddCostAmount(cost.itemCost2);
}

void ItemProgressionData::AddCostAmount(const CostAmount& costAmount) {
    if (costAmount.item != nullptr) {
        AddItem(costAmount.item, costAmount.amount);
    }
}

void ItemProgressionData::AddUnlockedItemVisualVariant(std::string_view itemId, uint64_t variants) {
    // Bits are only ever added here: 0b0101 with 0b0010 granted becomes 0b0111. Granting the same
    // variant twice changes nothing.
    unlockedItemVisualVariants[itemId] |= variants;
}

// Consuming

bool ItemProgressionData::TryConsumeItem(const ItemConfig* item, int amount) {
    // Nothing to take counts as success, even for a null item, and raises no event.
    if (amount == 0) {
        return true;
    }
    int* held = item != nullptr ? items.Find(item->id) : nullptr;
    // It is all or nothing: with 3 held and 5 asked for, the 3 stay.
    if (held == nullptr || *held < amount) {
        return false;
    }

    *held -= amount;
    if (*held < 1) {
        // The entry goes, so that the item counts as new when it next arrives. The pointer held
        // leads into the map and must not be used after this.
        items.erase(item->id);
    }
    // Spent materials can make a queued idol uncraftable. This comes before the event, so
    // listeners already see the shortened queue.
    RemoveAllNonCratableItemsFromQueueToBeInspected();
    NotifyItemConsumed(item, amount, TimeManager::ServerTimeUtc());
    return true;
}

Cost ItemProgressionData::ConsumeCost(const Cost& cost) {
    // One entry that fails does not stop the other.
    Cost taken = cost;
    for (CostAmount* entry : {&taken.itemCost1, &taken.itemCost2}) {
        if (!ConsumeCostAmount(*entry)) {
            // With 100 gold held and 5 tokens short, a cost of both returns 100 gold and 0 tokens,
            // so a refund of the returned cost gives back no more than was paid.
            entry->amount = 0;
        }
    }
    return taken;
}

bool ItemProgressionData::ConsumeCostAmount(const CostAmount& costAmount) {
    // An unused second entry, with amount 0, is thus not reported as a failure.
    if (costAmount.amount <= 0) {
        return true;
    }
    if (!TryConsumeItem(costAmount.item, costAmount.amount)) {
        GrixLogger::LogError("Failed to consume cost amount.");
        return false;
    }
    return true;
}

void ItemProgressionData::ConsumeItemAmounts(const std::vector<ItemAmountConfig>& itemAmounts) {
    for (const ItemAmountConfig& itemAmount : itemAmounts) {
        if (itemAmount.amount >= 1 && !TryConsumeItem(itemAmount.item, itemAmount.amount)) {
            GrixLogger::LogError("Failed to consume item amount.");
        }
    }
}

void ItemProgressionData::NotifyItemAdded(const ItemConfig* item, int amount, bool isCheat,
                                          DateTime rewardResultCreatedOnServerTime) {
    // The count has changed by now, so listeners can read the new amount. Listeners of this class
    // hear of it before those of GlobalEvents.
    onItemAdded(item, amount, isCheat, rewardResultCreatedOnServerTime);
    GlobalEvents::OnAddItem(item, amount, isCheat);
}

void ItemProgressionData::NotifyItemConsumed(const ItemConfig* item, int amount, DateTime serverTime) {
    onItemConsumed(item, amount, serverTime);
}

// Each handler is compared with those before it, so the first subscription is not counted: one
// method subscribed three times by the same owner gives 2.
int ItemProgressionData::OnItemAddedEvent::CountDuplicates() const {
    int duplicates = 0;
    const Snapshot snapshot = TakeSnapshot();
    if (snapshot == nullptr) {
        return duplicates;
    }
    const std::vector<Handler>& handlers = *snapshot;
    for (size_t index = 0; index < handlers.size(); ++index) {
        const Handler& handler = handlers[index];
        // A lambda has no method to compare.
        if (!handler.owner.IsAlive() || handler.method == MethodKey{}) {
            continue;
        }
        const auto same = [&handler](const Handler& earlier) {
            return earlier.owner == handler.owner && earlier.method == handler.method;
        };
        if (std::any_of(handlers.begin(), handlers.begin() + static_cast<std::ptrdiff_t>(index), same)) {
            ++duplicates;
        }
    }
    return duplicates;
}

void ItemProgressionData::ValidateListeners() {
    // Subscriptions end with their owners, so only a method subscribed twice by one owner can go wrong.
    if (const int duplicates = onItemAdded.CountDuplicates(); duplicates > 0) {
        GrixLogger::LogError("Duplicate listener found: {} subscriptions of onItemAdded repeat an owner's method",
                             duplicates);
    }
}

// Transmutation

bool ItemProgressionData::CanTransmuteItem(const ItemConfig* item) const {
    // The order matters: the gem is read only once the item is known to be a stone that has one,
    // and the creature is looked up last.
    return item != nullptr && item->itemType == ItemType::CreatureStone && item->gem &&
           Content().gemTransmutationConfig->CanTransmute(*item) && Root().units.IsCreatureMaxedOut(item->gem->unlocks);
}

ItemProgressionData::ConvertResult ItemProgressionData::TransmuteItem(const ItemConfig* item, bool isCheat,
                                                                      DateTime time) {
    // Taken before the check because it is also the answer when nothing can be converted. A null
    // item gives 0.
    const int held = GetAmountOf(item);
    if (!CanTransmuteItem(item)) {
        return {.numConverted = 0, .numUnconverted = held, .numKeys = 0};
    }

    // Works on the whole stock, not just on what was added last, so stones left over from an
    // earlier conversion count towards the next key.
    const ConvertResult result = Content().gemTransmutationConfig->Convert(item->rarity, held);
    if (result.numConverted != 0) {
        // The key item is required before either count changes, so stones are not taken without a
        // key to give for them.
        const ItemConfig& key = Required(Content().standardItems.gemTransmutationItem, "the content has a key item");
        // The stones stay, possibly at 0, and no consume event is raised for them.
        AddItem(item->id, -result.numConverted, false);
        // The id overload raises no event and does not try to transmute again, which is why the
        // event for the keys is raised by hand.
        AddItem(key.id, result.numKeys, false);
        NotifyItemAdded(&key, result.numKeys, isCheat, time);
    }
    return result;
}

OrderedMap<std::string, ItemProgressionData::ConvertResult> ItemProgressionData::TransmuteInventory() {
    OrderedMap<std::string, ConvertResult> converted;
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    for (const std::string& itemId : items.Keys()) {
        // An id that the content does not know gives null, which TransmuteItem answers with zeros.
        const ConvertResult result = TransmuteItem(Content().GetItem(itemId, false), false, now);
        if (result.numConverted != 0) {
            converted[itemId] = result;
        }
    }
    // One save covers the whole pass, and an inventory without spare stones causes none.
    if (!converted.empty()) {
        Root().SaveNow(true);
    }
    return converted;
}

// Tries the plain count first and the keys second. False is returned only before anything has been
// changed, so a failed call leaves the counts as they were.
bool ItemProgressionData::RemoveItem(const ItemAmountConfig& itemAmount, Counts& counts, const GameConfig& gameConfig,
                                     const UnitProgressionData& unitProgressionData) {
    if (itemAmount.amount <= 0) {
        return true;
    }
    if (itemAmount.item == nullptr) {
        return false;
    }
    const ItemConfig& item = *itemAmount.item;
    if (item.itemType == ItemType::Energy) {
        // The server keeps energy in its energy record, never among the counts.
        return true;
    }

    const int held = counts.GetOr(item.id);
    if (held >= itemAmount.amount) {
        // An entry is dropped rather than left at 0: 3 of 3 removes it, 3 of 5 leaves 2.
        if (held == itemAmount.amount) {
            counts.erase(item.id);
        } else {
            counts[item.id] = held - itemAmount.amount;
        }
        return true;
    }

    // The stones that are short may have turned into keys.
    const GemTransmutationConfig& transmutation = *gameConfig.gemTransmutationConfig;
    // Only stones that TransmuteItem could have converted may be paid for with keys, so the
    // conditions match those of CanTransmuteItem.
    if (!transmutation.CanTransmute(item) || !item.gem || !unitProgressionData.IsCreatureMaxedOut(item.gem->unlocks)) {
        return false;
    }
    // Only the missing part is made from keys: with 10 asked for and 4 held, 6 are passed in.
    const ConvertResult back = transmutation.NegativeConvert(item.rarity, itemAmount.amount - held);
    if (back.numConverted < 1) {
        return false;
    }

    const ItemConfig& key = Required(gameConfig.standardItems.gemTransmutationItem, "the content has a key item");
    const int keysHeld = counts.GetOr(key.id);
    if (!counts.contains(key.id) || keysHeld < back.numKeys) {
        GrixLogger::LogError("Failed to remove {} {} from player state", back.numKeys, key.id);
        return false;
    }
    if (keysHeld == back.numKeys) {
        counts.erase(key.id);
    } else {
        counts[key.id] = keysHeld - back.numKeys;
    }
    // The stones that were held are used up in full by now, so the remainder replaces the count
    // and is not added to it.
    if (back.numUnconverted > 0) {
        counts[item.id] = back.numUnconverted;
    } else {
        counts.erase(item.id);
    }
    return true;
}

bool ItemProgressionData::RemoveDelayedReward(const RewardResult& rewardResult, Counts& counts,
                                              const GameConfig& gameConfig,
                                              const UnitProgressionData& unitProgressionData) {
    // Stops at the first entry that fails: those before it stay removed, those after it are not
    // tried. An empty reward succeeds.
    for (const ItemAmountConfig& itemAmount : rewardResult.everything.items) {
        if (!RemoveItem(itemAmount, counts, gameConfig, unitProgressionData)) {
            return false;
        }
    }
    return true;
}

// Crafting

bool ItemProgressionData::CanCraft(const Recipe* recipe, int numTimes, bool ignoreGoldCost) const {
    if (recipe == nullptr) {
        return false;
    }
    // Without content there is no gold item to compare with, so gold is then demanded even if it
    // was to be ignored.
    const ItemConfig* goldItem = HasContent() ? Content().standardItems.goldItem : nullptr;
    for (const ItemAmountConfig& component : recipe->components) {
        // A component of 3 crafted 2 times needs 6. A recipe without components can be crafted at
        // once.
        if (GetAmountOf(component.item) >= numTimes * component.amount) {
            continue;
        }
        if (!(ignoreGoldCost && component.item != nullptr && component.item == goldItem)) {
            return false;
        }
    }
    return true;
}

bool ItemProgressionData::CraftLocally(const Recipe* recipe, int numTimes, bool save) {
    if (recipe == nullptr) {
        GrixLogger::LogError("Trying to craft with null recipe");
        return false;
    }
    if (!CanCraft(recipe, numTimes, false)) {
        return false;
    }

    // Everything is paid before anything is made, so a result that is also a component ends right.
    for (const ItemAmountConfig& component : recipe->components) {
        // The result can be ignored because CanCraft has just found the amounts to be held.
        TryConsumeItem(component.item, numTimes * component.amount);
    }
    for (const ItemAmountConfig& result : recipe->result) {
        AddItem(result.item, numTimes * result.amount);
    }
    // Saved once, after payment and results are both in place, so the save cannot hold one without
    // the other.
    if (save) {
        Root().SaveNow(true);
    }
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

void ItemProgressionData::GetMaterialCollectionProgressForRecipe(const Recipe& recipe, int& progress,
                                                                 int& needed) const {
    needed = static_cast<int>(recipe.components.size());
    // Counts kinds, not pieces: with 5 of 5 and 3 of 10 held, progress is 1 and needed is 2.
    progress = static_cast<int>(std::ranges::count_if(recipe.components, [this](const ItemAmountConfig& component) {
        return GetAmountOf(component.item) >= component.amount;
    }));
}

// Gold is a component like the others here, whereas GetCraftableIdols lets missing gold pass.
bool ItemProgressionData::IsCraftable(const ItemConfig* item) const {
    if (item == nullptr || item->craftRecipe == nullptr) {
        return false;
    }
    int progress = 0;
    int needed = 0;
    GetMaterialCollectionProgressForRecipe(*item->craftRecipe, progress, needed);
    return progress >= needed;
}

void ItemProgressionData::GetCraftableIdols(std::vector<const ItemConfig*>& output) const {
    if (!HasContent()) {
        return;
    }
    for (const std::string& itemId : items.Keys()) {
        const ItemConfig* item = Content().GetItem(itemId, false);
        // Items that are not molds, and ids that the content lacks, are passed over. The mold is
        // only the way to the idol; whether enough is held is decided by the idol's recipe.
        if (item == nullptr || !item->mold || item->mold->idol == nullptr) {
            continue;
        }
        const ItemConfig* idol = item->mold->idol;
        if (CanCraft(idol->craftRecipe, 1, true)) {
            output.push_back(idol);
        }
    }
}

// Badges and times

bool ItemProgressionData::ViewItem(const ItemConfig* item) {
    if (item == nullptr) {
        return false;
    }
    // Viewing also counts as inspecting. A save is requested only if the item was in that queue;
    // the removal of the badge alone requests none.
    InspectItem(item);
    return std::erase(newItems, item->id) > 0;
}

bool ItemProgressionData::IsNewItem(const ItemConfig* item) const {
    return item != nullptr && HasId(newItems, item->id);
}

void ItemProgressionData::QueueItemToBeInspected(const ItemConfig* item) {
    if (item == nullptr || HasId(craftableIdolsNotInspected, item->id)) {
        return;
    }
    craftableIdolsNotInspected.push_back(item->id);
    Root().SaveAfterFrame();
}

void ItemProgressionData::InspectItem(const ItemConfig* item) {
    if (item != nullptr && std::erase(craftableIdolsNotInspected, item->id) > 0) {
        Root().SaveAfterFrame();
    }
}

bool ItemProgressionData::IsInQueueToBeInspected(const ItemConfig* item) const {
    return item != nullptr && HasId(craftableIdolsNotInspected, item->id);
}

void ItemProgressionData::RemoveAllNonCratableItemsFromQueueToBeInspected() {
    if (!HasContent()) {
        return;
    }
    // An id that the content no longer has gives null, which is not craftable, so it leaves the
    // queue as well. No save is requested here.
    std::erase_if(craftableIdolsNotInspected,
                  [this](const std::string& itemId) { return !IsCraftable(Content().GetItem(itemId, false)); });
}

void ItemProgressionData::UpdateItemTimestamp(std::string_view itemId) {
    itemTimeStamps[itemId] = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
}

DateTime ItemProgressionData::GetItemTimestamp(std::string_view itemId) const {
    const int64_t* milliseconds = itemTimeStamps.Find(itemId);
    // An item that was never added is older than any real time, so it sorts before the others.
    return milliseconds != nullptr ? DateTime::FromUnixMilliseconds(*milliseconds) : DateTime::MinValue();
}

bool ItemProgressionData::IsItemVisualVariantUnlocked(const ItemConfig* item, int variantIndex) const {
    // With a mask of 0b0101, index 2 is unlocked and index 1 is not. An item without an entry has
    // no variants, not even its default ones: AddItem writes those when the item first arrives.
    const uint64_t* mask = item != nullptr ? unlockedItemVisualVariants.Find(item->id) : nullptr;
    if (mask == nullptr) {
        return false;
    }
    // A 32-bit shift, widened with its sign: index 31 stands for every bit from 31 up, and 32 is bit 0 again.
    const auto bit = static_cast<int32_t>(uint32_t{1} << (static_cast<uint32_t>(variantIndex) % 32));
    return (*mask & static_cast<uint64_t>(static_cast<int64_t>(bit))) != 0;
}

}  // namespace grix
