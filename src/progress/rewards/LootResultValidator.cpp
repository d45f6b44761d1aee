/*
 * Checks a rolled reward by taking the certain items out of a copy of the result, then counting
 * what is left by type and rarity against the content's ranges. The static entry point builds a
 * validator for one call, which checks the loot and then the chests; a chest's content goes back
 * through the same loot check. Most checks carry on after a failure, so that one pass can log
 * several discrepancies. The server time is read once and handed down, so every check of a reward
 * judges by the same moment.
 */
#include "progress/rewards/LootResultValidator.h"

#include <algorithm>
#include <cstdlib>

#include "base/Strings.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"

namespace grix {
namespace {

// Ties a rarity to the two getters that hold its bounds, so that ValidateType can check the
// rarities in a loop instead of repeating itself for each.
struct RarityCheck {
    Rarity rarity;
    // Ends in a space because the log puts the type's name directly after it. The check without a
    // rarity passes an empty text.
    std::string_view text;
    int (LootItemType::*min)() const;
    int (LootItemType::*max)() const;
};

// Items of a rarity that isn't listed here count only towards the total of their type.
constexpr RarityCheck rarityChecks[] = {
    {Rarity::Rare, "Rare ", &LootItemType::GetMinRare, &LootItemType::GetMaxRare},
    {Rarity::Epic, "Epic ", &LootItemType::GetMinEpic, &LootItemType::GetMaxEpic},
    {Rarity::Legendary, "Legendary ", &LootItemType::GetMinLegendary, &LootItemType::GetMaxLegendary},
    {Rarity::Mythical, "Mythical ", &LootItemType::GetMinMythical, &LootItemType::GetMaxMythical},
};

// Adds up amounts, not entries: two matching entries of 3 and 2 give 5. Without a rarity, all
// items of the type count.
int GetNumItems(const LootResultValidator::Items& items, ItemType itemType, std::optional<Rarity> rarity = {}) {
    int sum = 0;
    for (const ItemAmountConfig& entry : items) {
        if (entry.item != nullptr && entry.item->itemType == itemType && (!rarity || entry.item->rarity == *rarity)) {
            sum += entry.amount;
        }
    }
    return sum;
}

// Compares addresses, not ids, so both sides must point to the same ItemConfig object.
bool FilteredGemsContainItem(const std::vector<FilteredGem>& filteredGems, const ItemConfig* item) {
    return std::ranges::any_of(filteredGems, [&](const FilteredGem& gem) { return gem.item == item; });
}

/// Takes the amount from the first entry of the item, which may go below 0. Fails when the list lacks the item.
bool Remove(LootResultValidator::Items& items, const ItemConfig* item, int amount) {
    const auto entry = std::ranges::find(items, item, &ItemAmountConfig::item);
    if (entry == items.end()) {
        return false;
    }
    // An exact match erases the entry, so no entry of 0 stays behind. Otherwise the rest is kept:
    // 5 less 3 leaves 2, and 2 less 3 leaves -1, which then lowers the sums of GetNumItems.
    if (entry->amount == amount) {
        items.erase(entry);
    } else {
        entry->amount -= amount;
    }
    return true;
}

/// Like Remove, but an item that the list lacks is entered with the amount it is short of.
void SubtractItem(LootResultValidator::Items& items, const ItemConfig* item, int amount) {
    if (!Remove(items, item, amount)) {
        items.push_back({item, -amount});
    }
}

// Gives an empty text for null, so that a log line can be written for an entry without an item.
std::string_view ItemId(const ItemConfig* item) {
    return item != nullptr ? std::string_view(item->id) : std::string_view();
}

std::string_view ChestId(const ChestResult& chestResult) {
    return chestResult.chest != nullptr ? std::string_view(chestResult.chest->id) : std::string_view();
}

}  // namespace

LootResultValidator::LootResultValidator(std::string_view hint, const LootProgressionData* loot)
    : lootProgressionData(loot), logHint(hint) {}

bool LootResultValidator::ValidateRewardResult(const RewardResult* rewardResult, const Reward* reward,
                                               const LootProgressionData* loot, std::string_view logHint) {
    if (rewardResult == nullptr || reward == nullptr) {
        return true;
    }
    return LootResultValidator(logHint, loot).ValidateRewardResult(*rewardResult, *reward);
}

bool LootResultValidator::ValidateRewardResult(const RewardResult& rewardResult, const Reward& reward) const {
    if (reward.GetLootNodeReward() != nullptr) {
        return true;
    }

    const DateTime now = TimeManager::ServerTimeUtc();
    // Both checks run before either outcome is looked at, so a fault in the loot doesn't keep a
    // fault in the chest out of the log.
    const bool lootValid = ValidateLoot(rewardResult.lootResult.items, reward.loot, reward.filteredGems, now);
    const ChestReward* chestReward = reward.chestReward ? &*reward.chestReward : nullptr;
    const bool chestsValid = ValidateChests(rewardResult.chestResult.get(), chestReward, now);
    if (lootValid && chestsValid) {
        return true;
    }
    // Raised here and not in the checks below, so a reward that fails on both its loot and its
    // chest still raises it once.
    onLootValidationFailed();
    return false;
}

bool LootResultValidator::ValidateLoot(const Items& items, const std::optional<Loot>& loot,
                                       const std::vector<FilteredGem>& filteredGems, DateTime serverNow) const {
    if (!loot) {
        return ValidateNoLoot(items);
    }

    // The type checks must count only what is left once the certain items are out. If 5 of a gem
    // are certain and its type adds exactly 2 more, a result of 7 becomes 2 here and fits the
    // range 2-2. Without this step, 7 would be counted against it.
    Items left = items;
    bool valid = ValidateItems(left, loot->items, logHint);
    for (const auto& [itemType, lootItemType] : loot->types) {
        // The call comes before `valid` so that the remaining types are still checked after one
        // fails.
        valid = ValidateType(left, itemType, lootItemType, filteredGems, serverNow) && valid;
    }
    return valid;
}

bool LootResultValidator::ValidateNoLoot(const Items& items) const {
    if (items.empty()) {
        return true;
    }
    std::string text;
    for (const ItemAmountConfig& entry : items) {
        text += fmt::format("{} {}, ", entry.amount, ItemId(entry.item));
    }
    GrixLogger::LogError("Expected no items from loot reward, got items: {} - {}", text, logHint);
    return false;
}

bool LootResultValidator::ValidateItems(Items& items, const OrderedMap<std::string, LootItem>& lootItems,
                                        std::string_view logHint) {
    bool valid = true;
    for (const auto& [itemId, lootItem] : lootItems) {
        const int certain = lootItem.GetMin();
        // An item that came by chance may well not have come at all: then there is nothing to take out.
        if (certain == 0 && std::ranges::find(items, lootItem.item, &ItemAmountConfig::item) == items.end()) {
            continue;
        }
        // Takes out just the certain amount. A surplus stays in the list and counts towards the
        // ranges of its type.
        if (!Remove(items, lootItem.item, certain)) {
            GrixLogger::LogError("Failed to get loot item: {} {} - {}", lootItem.min, ItemId(lootItem.item), logHint);
            valid = false;
        }
    }
    return valid;
}

bool LootResultValidator::ValidateType(const Items& items, ItemType itemType, const LootItemType& lootItemType,
                                       const std::vector<FilteredGem>& filteredGems, DateTime serverNow) const {
    const bool random = lootItemType.IsRandom();
    // For random loot a count of 0 is accepted even where min is higher, in the total and in each
    // rarity below.
    bool valid = ValidateAmount(GetNumItems(items, itemType), itemType, "", lootItemType.min, lootItemType.max, random);
    for (const RarityCheck& check : rarityChecks) {
        const int count = GetNumItems(items, itemType, check.rarity);
        valid = ValidateAmount(count, itemType, check.text, (lootItemType.*check.min)(), (lootItemType.*check.max)(),
                               random) &&
                valid;
    }
    // Looks at every gem left in the list, whatever `itemType` is, so the same gem is looked at
    // again for each type in the loot.
    return ValidateDroppable(items, filteredGems, serverNow) && valid;
}

// Zero is judged apart from the range. With 2-4, a random roll may give 0, 2, 3 or 4, but not 1;
// one that isn't random must give 2 to 4. Both bounds are included.
bool LootResultValidator::ValidateAmount(int amount, int min, int max, bool random) {
    if (amount == 0) {
        return min == 0 || random;
    }
    return min <= amount && amount <= max;
}

bool LootResultValidator::ValidateAmount(int amount, ItemType itemType, std::string_view rarityText, int min, int max,
                                         bool random) const {
    if (ValidateAmount(amount, min, max, random)) {
        return true;
    }
    // Equal bounds are logged as one number, others as a range. A random roll with a min above 0
    // gets "0 or " in front, as in "0 or 2-4".
    const std::string range = min == max ? fmt::format("{}", min) : fmt::format("{}-{}", min, max);
    GrixLogger::LogError("Expected: {}{} {}{}(s) got {} - {}", random && min > 0 ? "0 or " : "", range, rarityText,
                         EnumName(itemType), amount, logHint);
    return false;
}

// Only creature stones are examined; other items pass. The two tests are independent, so one gem
// can log both errors.
bool LootResultValidator::ValidateDroppable(const Items& items, const std::vector<FilteredGem>& filteredGems,
                                            DateTime serverNow) const {
    bool valid = true;
    for (const ItemAmountConfig& entry : items) {
        if (entry.item == nullptr || entry.item->itemType != ItemType::CreatureStone) {
            continue;
        }
        if (!ValidateDroppableGem(entry, serverNow)) {
            GrixLogger::LogError("Got gem that isn't droppable: {} {} - {}", entry.amount, entry.item->id, logHint);
            valid = false;
        }
        // The filter binds a rarity only while one of its own gems of that rarity can drop. If it
        // lists nothing but Rare gems, an Epic gem from outside passes, since the filter offers no
        // Epic one to give instead. An empty filter turns the test off.
        if (!filteredGems.empty() && !FilteredGemsContainItem(filteredGems, entry.item) &&
            FilteredGemsContainsDroppableForRarity(filteredGems, entry.item->rarity, serverNow)) {
            GrixLogger::LogError("Got {} gem that is not part of the filter: {} {} - {}",
                                 ToLower(EnumName(entry.item->rarity)), entry.amount, entry.item->id, logHint);
            valid = false;
        }
    }
    return valid;
}

// A boosted entry passes without being looked up in the loot record. Reads through `gem.item`, so
// the caller has to rule out null first.
bool LootResultValidator::ValidateDroppableGem(const ItemAmountConfig& gem, DateTime serverNow) const {
    return gem.IsBoostedReward() || IsDroppable(*gem.item, serverNow);
}

bool LootResultValidator::FilteredGemsContainsDroppableForRarity(const std::vector<FilteredGem>& filteredGems,
                                                                 Rarity rarity, DateTime serverNow) const {
    return std::ranges::any_of(filteredGems, [&](const FilteredGem& gem) {
        return gem.item != nullptr && gem.item->rarity == rarity && IsDroppable(*gem.item, serverNow);
    });
}

bool LootResultValidator::IsDroppable(const ItemConfig& gem, DateTime serverNow) const {
    return lootProgressionData == nullptr || lootProgressionData->IsItemDiscoveredAndUnlocked(&gem, serverNow);
}

// Follows the upgrades of the result and of the reward in step, by recursion. If a chest was
// upgraded twice, the reward must hold two nested upgrades with a chance above 0. Only the last
// chest of the chain has its content checked; those before it just lead there.
bool LootResultValidator::ValidateChests(const ChestResult* chestResult, const ChestReward* chestReward,
                                         DateTime serverNow) const {
    if (chestResult == nullptr) {
        if (chestReward == nullptr) {
            return true;
        }
        GrixLogger::LogError("Expected chest, got no chest. - {}", logHint);
        return false;
    }
    if (chestReward == nullptr) {
        GrixLogger::LogError("Expected no chest, got chest: {} - {}", ChestId(*chestResult), logHint);
        return false;
    }
    if (chestResult->upgradedChest != nullptr) {
        if (chestReward->upgradeChance > 0 && chestReward->upgradeChest != nullptr) {
            return ValidateChests(chestResult->upgradedChest.get(), chestReward->upgradeChest.get(), serverNow);
        }
        GrixLogger::LogError("Expected no chest upgrade, got chest upgrade for: {} - {}", ChestId(*chestResult),
                             logHint);
        return false;
    }
    return ValidateFinalChest(*chestResult, *chestReward, serverNow);
}

bool LootResultValidator::ValidateFinalChest(const ChestResult& chestResult, const ChestReward& chestReward,
                                             DateTime serverNow) const {
    // A mismatch is remembered rather than returned at once, so that the content is still checked
    // and its faults are logged too.
    bool draftMatches = true;
    if (!chestResult.drafts.empty() && !chestReward.draft) {
        GrixLogger::LogError("Expected regular chest, got draft chest: {} - {}", ChestId(chestResult), logHint);
        draftMatches = false;
    } else if (chestResult.drafts.empty() && chestReward.draft) {
        GrixLogger::LogError("Expected draft chest, got no drafts: {} - {}", ChestId(chestResult), logHint);
        draftMatches = false;
    }

    if (!chestResult.drafts.empty()) {
        Items items = chestResult.containedLoot ? chestResult.containedLoot->items : Items();
        for (const ChestDraft& draft : chestResult.drafts) {
            // Must pass before front() below is called, which is undefined on an empty draft. This
            // is why a failed draft ends the check at once.
            if (!ValidateDraft(draft, serverNow)) {
                return false;
            }
            // The list moves into a LootResult to use its Add, and back out again, so that each
            // draft builds on the choices before it. The first choice stands for the player's
            // pick; ValidateDraft has made sure that the amounts of all choices agree.
            LootResult withChoice;
            withChoice.items = std::move(items);
            withChoice.Add(draft.items.front());
            items = std::move(withChoice.items);
        }
        // The filter is passed empty, so a chest's gems are held to what is droppable and to the
        // chest's own loot, not to the reward's filtered gems.
        return ValidateLoot(items, chestReward.loot, {}, serverNow) && draftMatches;
    }
    if (chestResult.containedLoot) {
        return ValidateLoot(chestResult.containedLoot->items, chestReward.loot, {}, serverNow) && draftMatches;
    }
    GrixLogger::LogError("Got chest with no loot: {} - {}", ChestId(chestResult), logHint);
    return false;
}

bool LootResultValidator::ValidateDraft(const ChestDraft& draft, DateTime serverNow) const {
    if (draft.items.empty()) {
        GrixLogger::LogError("Draft contained no items - {}", logHint);
        return false;
    }

    // Covers all the choices on offer, not just the first one that ValidateFinalChest goes on to
    // count.
    bool valid = ValidateDroppable(draft.items, {}, serverNow);
    for (size_t i = 0; i < draft.items.size(); ++i) {
        if (draft.items[i].amount == 0) {
            GrixLogger::LogError("Draft contained 0 amount - {}", logHint);
            valid = false;
        }
        // Comparing neighbours is enough to find any difference: 3, 3, 5 logs one error, and 3, 5,
        // 3 logs two. The test for i > 0 keeps the unsigned i - 1 from wrapping round.
        if (i > 0 && draft.items[i].amount != draft.items[i - 1].amount) {
            GrixLogger::LogError("Draft contained different amounts - {}", logHint);
            valid = false;
        }
    }
    return valid;
}

// Subtracts the server's list from a copy of the client's, so the sign of what is left tells which
// side had more. Client 5 against server 3 leaves 2, and a server entry of 4 that the client lacks
// is entered as -4. Equal amounts cancel out and leave no entry.
bool LootResultValidator::ValidateItems(const Items& clientItems, const Items& serverItems, std::string_view logHint) {
    Items difference = clientItems;
    for (const ItemAmountConfig& serverEntry : serverItems) {
        SubtractItem(difference, serverEntry.item, serverEntry.amount);
    }

    bool valid = true;
    for (const ItemAmountConfig& entry : difference) {
        if (entry.amount > 0) {
            GrixLogger::LogError("Loot discrepancy client had {} more than server of {} - {}", entry.amount,
                                 ItemId(entry.item), logHint);
            valid = false;
        } else if (entry.amount < 0) {
            GrixLogger::LogError("Loot discrepancy server had {} more than client of {} - {}", std::abs(entry.amount),
                                 ItemId(entry.item), logHint);
            valid = false;
        }
    }
    return valid;
}

}  // namespace grix
