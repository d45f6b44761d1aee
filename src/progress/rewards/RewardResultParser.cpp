/*
 * Turns reward records from the server, or rewards defined in the content, into shared
 * RewardResult objects. On the server path ToRewardResult builds one result from a record,
 * ParseRewardResult has it checked, and the list versions repeat that per record. The content path
 * fills the same fields from minimum amounts and then applies the player's ownership caps. Both
 * paths keep one bookkeeping rule: `everything` is the total, while the chest loot and
 * `lootResult` are its parts, so code that moves or removes items must keep the three in step.
 * Merging later moves items between finished results, and the gear functions compare the equipment
 * in a result with what the player owns.
 */
#include "progress/rewards/RewardResultParser.h"

#include <algorithm>
#include <numeric>

#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "content/schedules/RewardModifierSchedules.h"
#include "content/store/Product.h"
#include "content/store/ProductExtension.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "messages/common/RewardResultDto.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/LootNodeResultParser.h"
#include "progress/rewards/LootResultValidator.h"

namespace grix::RewardResultParser {
namespace {

// Adds on top of what `target` already holds and clears nothing, so the caller decides which lists
// are combined.
void AddItems(const GameConfig& gameConfig, const std::vector<ItemAmountDto>& dtos, LootResult& target) {
    for (const ItemAmountDto& dto : dtos) {
        // The server may know of items that this content lacks; those are left out without a word.
        if (const std::optional<ItemAmountConfig> amount =
                GameConfigParser::GetItemAmountConfig(gameConfig, dto, false)) {
            target.Add(*amount);
        }
    }
}

OrderedMap<std::string, LootRollState> ToLootRollStates(const LootStateDto& lootState) {
    OrderedMap<std::string, LootRollState> states;
    for (const auto& [rollId, state] : lootState.rolls) {
        states.insert_or_assign(rollId, LootRollState{.numMisses = state.numMisses});
    }
    return states;
}

/// 0 unless the product is one of the upgrading products of its live event; then its place there, from 1.
int GetChestLevel(const Product& product, int heroLevel) {
    // The product refers to its live event weakly. Locking it keeps the event alive during the
    // checks below, and an event that is already gone counts like no event at all.
    const std::shared_ptr<LiveEventProgressionData> liveEvent = product.liveEvent.lock();
    if (liveEvent == nullptr || !liveEvent->productsConfig ||
        !ProductExtension::IsUpgradingProduct(product, heroLevel)) {
        return 0;
    }
    // The lower bound keeps 0 free for "no level": a raw level of -1 or 0 gives 1, and a raw level
    // of 2 gives 3.
    return 1 + std::max(0, ProductExtension::GetChestLevel(product));
}

/// The link of the chain that holds the loot.
LootResult* GetLootHolder(ChestResult& chestResult) {
    // Walks from the first link towards the last upgrade and stops at the first link whose loot is
    // set, even if that loot has no items. Null means that no link carries loot, which callers
    // must check.
    for (ChestResult* link = &chestResult; link != nullptr; link = link->upgradedChest.get()) {
        if (link->containedLoot) {
            return &*link->containedLoot;
        }
    }
    return nullptr;
}

// Limits each entry to the room left under its item's cap and drops entries without room. With a
// cap of 10 and 8 owned, an entry of 5 becomes 2; with 10 owned, the room is 0 and the entry goes.
// A cap of 0 or less means no cap, and entries without an item are kept as they are.
void RemoveOwned(std::vector<ItemAmountConfig>& itemAmounts, const ItemProgressionData& items) {
    std::erase_if(itemAmounts, [&](ItemAmountConfig& entry) {
        if (entry.item == nullptr || entry.item->maxOwned <= 0) {
            return false;
        }
        const int room = entry.item->maxOwned - items.GetAmountOf(entry.item);
        if (room < 1) {
            return true;
        }
        // The predicate also edits the entry it keeps, which is why it takes a mutable reference.
        entry.amount = std::min(entry.amount, room);
        return false;
    });
}

bool HaveSameCreationTime(const RewardResult& from, const RewardResult& to) {
    return from.createdOn == to.createdOn;
}

}  // namespace

// From the server

std::shared_ptr<RewardResult> ToRewardResult(const RewardResultDto* dto, const Reward* reward,
                                             const GameConfig& gameConfig, const ItemProgressionData& items,
                                             int heroLevel, bool delayed, std::string_view logHint,
                                             const Product* product) {
    if (dto == nullptr || dto->IsEmpty()) {
        return nullptr;
    }

    auto result = std::make_shared<RewardResult>(false);
    result->inboxItemId = dto->inboxItemId;
    result->eventId = dto->eventId;
    if (reward != nullptr) {
        result->allTags = reward->allTags;
    }
    result->createdOn = StringExtension::ToDateTimeUtcFromUnixMs(dto->createdOn);
    // After the copy, so that a result that the server keeps in its inbox stays there.
    result->ConvertImmediateToDelayed(delayed);

    // The order of the next steps matters. ParseChest copies `everything` as the chest's loot, so
    // at that moment it may hold the chest items alone. The other items join the total afterwards,
    // and MergeOtherIntoChest comes last because it empties `lootResult`. With 3 coins in the
    // chest and 2 gems outside, the total and the final chest both end up with coins and gems.
    AddItems(gameConfig, dto->chestItems, result->everything);
    result->chestResult = ParseChest(gameConfig, heroLevel, dto->chests, result->everything, dto->drafts, product);
    AddItems(gameConfig, dto->otherItems, result->lootResult);
    result->everything.Add(result->lootResult);
    MergeOtherIntoChest(*result);

    result->canMerge = dto->canMerge;
    result->properties = dto->properties;
    result->lootNodeResult = LootNodeResultParser::ParseLootNodeResult(dto->lootNodeResult, gameConfig, true);
    // Left unset when the server sends no counters, so that "nothing sent" stays distinct from an
    // empty set of counters.
    if (dto->lootState) {
        result->lootState = ToLootRollStates(*dto->lootState);
    }
    LootNodeResultParser::ValidateLootNodeResult(reward, result->lootNodeResult, gameConfig);

    if (reward != nullptr) {
        // The record's chest ids carry no size, so the size comes from the content's reward. This
        // must follow ParseChest, which creates the links that receive it.
        if (reward->chestReward && result->chestResult != nullptr) {
            SetChestRewardSize(*result->chestResult, reward->chestReward->rewardSize);
        }
        result->lootNodeItems = reward->GetLootNodeItems(0, nullptr);
    }

    result->rewardModifiers = GameConfigParser::GetRewardModifiers(gameConfig, dto->rewardModifiers);
    // Without a content reward there is nothing to compare with, and the received modifiers are
    // kept unchecked. With a reward but no schedules, `expected` stays empty, so any received
    // modifier is logged.
    if (reward != nullptr) {
        std::vector<RewardModifierConfig> expected;
        if (gameConfig.rewardModifierSchedules != nullptr) {
            expected =
                gameConfig.rewardModifierSchedules->GetActiveRewardModifiers(reward, TimeManager::ServerTimeUtc());
        }
        ValidateRewardModifiers(result->rewardModifiers, expected, logHint);
    }

    // Reads the combined list, so equipment from the chest and from outside it counts alike. It
    // therefore has to run after both have been added.
    result->newEquipmentResult = GetNewEquipmentResult(GetAllEquipment(result->everything), items);
    return result;
}

std::shared_ptr<RewardResult> ParseRewardResult(const LootProgressionData* loot, const ItemProgressionData& items,
                                                const GameConfig& gameConfig, const RewardResultDto* dto,
                                                const Reward* reward, int heroLevel, std::string_view logHint,
                                                bool delayed, const Product* product) {
    std::shared_ptr<RewardResult> result =
        ToRewardResult(dto, reward, gameConfig, items, heroLevel, delayed, logHint, product);
    // The check only reports: the server's roll stands.
    LootResultValidator::ValidateRewardResult(result.get(), reward, loot, logHint);
    return result;
}

Results ParseRewardResults(const LootProgressionData* loot, const ItemProgressionData& items,
                           const GameConfig& gameConfig, const std::vector<RewardResultDto>& dtos, const Reward* reward,
                           int heroLevel, std::string_view logHint, bool delayed, const Product* product) {
    Results results;
    // Each record is checked against the same reward before the merge below. Afterwards the
    // absorbed results would have lost their items, and a merged one would hold several rolls at
    // once.
    for (const RewardResultDto& dto : dtos) {
        if (auto result =
                ParseRewardResult(loot, items, gameConfig, &dto, reward, heroLevel, logHint, delayed, product)) {
            results.push_back(std::move(result));
        }
    }
    MergeRewardResults(results, false);
    return results;
}

Results ParseRewardResults(const LootProgressionData* loot, const ItemProgressionData& items,
                           const GameConfig& gameConfig, const std::vector<RewardResultDto>& dtos,
                           const std::vector<std::shared_ptr<const Reward>>& rewards, int heroLevel,
                           std::string_view logHint, bool delayed) {
    Results results;
    for (size_t i = 0; i < dtos.size(); ++i) {
        // Pairs by the record's own position, so a skipped empty record does not shift the later
        // ones. With three records and two rewards, the third is parsed with a null reward and
        // without the content's expectations.
        const Reward* reward = i < rewards.size() ? rewards[i].get() : nullptr;
        if (auto result = ParseRewardResult(loot, items, gameConfig, &dtos[i], reward, heroLevel, logHint, delayed)) {
            results.push_back(std::move(result));
        }
    }
    return results;
}

std::shared_ptr<ChestResult> ParseChest(const GameConfig& gameConfig, int heroLevel,
                                        const std::vector<std::string>& chestIds, const LootResult& chestLoot,
                                        const std::vector<ChestDraftDto>& drafts, const Product* product) {
    if (chestIds.empty() || chestIds.front().empty()) {
        return nullptr;
    }

    auto first = std::make_shared<ChestResult>();
    first->chest = gameConfig.GetChest(chestIds.front(), true);
    // `last` moves along while `first` owns the chain, each link owning the next through
    // `upgradedChest`. Empty ids after the first are skipped: "a", "", "b" gives a link for "a"
    // followed by one for "b". With a single id, both names mean the same link.
    ChestResult* last = first.get();
    for (size_t i = 1; i < chestIds.size(); ++i) {
        if (chestIds[i].empty()) {
            continue;
        }
        last->upgradedChest = std::make_shared<ChestResult>();
        last = last->upgradedChest.get();
        last->chest = gameConfig.GetChest(chestIds[i], true);
    }

    // Loot, drafts and level go on the final link alone. The earlier links just show what the
    // chest was upgraded from, and GetLootHolder relies on finding their loot unset.
    last->containedLoot = chestLoot;
    last->drafts = ParseChestDrafts(gameConfig, drafts);
    last->chestLevel = product != nullptr ? GetChestLevel(*product, heroLevel) : 0;
    return first;
}

std::vector<ChestDraft> ParseChestDrafts(const GameConfig& gameConfig, const std::vector<ChestDraftDto>& dtos) {
    std::vector<ChestDraft> drafts;
    drafts.reserve(dtos.size());
    for (const ChestDraftDto& dto : dtos) {
        drafts.push_back(ParseChestDraft(gameConfig, dto));
    }
    return drafts;
}

ChestDraft ParseChestDraft(const GameConfig& gameConfig, const ChestDraftDto& dto) {
    ChestDraft draft;
    draft.numChoices = dto.numChoices;
    draft.items = GameConfigParser::GetItemAmountConfigList(gameConfig, dto.items, "ChestDraft", true);
    return draft;
}

void SetChestRewardSize(ChestResult& chestResult, int rewardSize) {
    // All links get the same size, so it can be read from either end of the chain.
    for (ChestResult* link = &chestResult; link != nullptr; link = link->upgradedChest.get()) {
        link->rewardSize = rewardSize;
    }
}

void MergeOtherIntoChest(RewardResult& rewardResult) {
    const std::shared_ptr<ChestResult> finalChest = rewardResult.GetFinalChestResult();
    // Without a chest that has loot, the items stay in `lootResult`. `everything` is not touched
    // here, so the caller must have added `lootResult` to it before this call, which empties that
    // list.
    if (finalChest == nullptr || !finalChest->containedLoot) {
        return;
    }
    finalChest->containedLoot->Add(rewardResult.lootResult);
    rewardResult.lootResult.items.clear();
}

void ValidateRewardModifiers(const std::vector<RewardModifierConfig>& rewardModifiers,
                             const std::vector<RewardModifierConfig>& expectedRewardModifiers,
                             std::string_view logHint) {
    if (rewardModifiers.empty()) {
        return;
    }
    if (expectedRewardModifiers.empty()) {
        GrixLogger::LogError("RewardResult contains rewardModifiers, expected null for: {}", logHint);
        return;
    }
    // The comparison below goes by position, so the counts have to match first. A differing count
    // gives one message instead of one per modifier.
    if (rewardModifiers.size() != expectedRewardModifiers.size()) {
        GrixLogger::LogError("rewardModifiers.Count({}) != expectedRewardModifiers.Count({}) for: {}",
                             rewardModifiers.size(), expectedRewardModifiers.size(), logHint);
        return;
    }
    // Order matters: the same modifiers in another sequence are reported as mismatches. The
    // pointers passed here are never null; the null cases of ValidateRewardModifier are for
    // callers that hold a single optional modifier.
    for (size_t i = 0; i < rewardModifiers.size(); ++i) {
        ValidateRewardModifier(&rewardModifiers[i], &expectedRewardModifiers[i], logHint);
    }
}

void ValidateRewardModifier(const RewardModifierConfig* rewardModifier, const RewardModifierConfig* expected,
                            std::string_view logHint) {
    if (rewardModifier != nullptr && expected != nullptr) {
        const bool matches = rewardModifier->type == expected->type &&
                             rewardModifier->weightPercentage == expected->weightPercentage &&
                             ValidateFilterEquals(rewardModifier->itemFilters, expected->itemFilters);
        if (!matches) {
            GrixLogger::LogError("RewardResult rewardModifier doesn't match expected rewardModifier for: {}", logHint);
        }
    } else if (rewardModifier != nullptr) {
        GrixLogger::LogError("RewardResult contains rewardModifier, expected null for: {}", logHint);
    } else if (expected != nullptr) {
        GrixLogger::LogError("RewardResult.rewardModifier is null, expected rewardModifier for: {}", logHint);
    }
}

bool ValidateFilterEquals(const std::optional<FiltersConfig>& filters, const std::optional<FiltersConfig>& other) {
    if (!filters || !other || filters->filters.size() != other->filters.size()) {
        return false;
    }
    for (size_t i = 0; i < filters->filters.size(); ++i) {
        const FilterConfig& a = filters->filters[i];
        const FilterConfig& b = other->filters[i];
        if (a.tags != b.tags || a.invert != b.invert) {
            return false;
        }
    }
    return true;
}

// From the content

std::shared_ptr<RewardResult> GetRewardResultFromOfflineReward(const ItemProgressionData& items, const Reward* reward,
                                                               bool delayed, std::optional<DateTime> createdOn) {
    if (reward == nullptr) {
        return nullptr;
    }
    // An online reward is logged but still built, from its minimum amounts.
    if (reward->requiresOnline) {
        GrixLogger::LogError("GetRewardResultFromOfflineReward: This is an online reward");
    }

    auto result = std::make_shared<RewardResult>(delayed);
    result->allTags = reward->allTags;
    AddOfflineLootReward(reward->loot, result->lootResult);
    if (reward->chestReward) {
        const ChestReward& chestReward = *reward->chestReward;
        result->chestResult = std::make_shared<ChestResult>();
        result->chestResult->chest = chestReward.chest;
        result->chestResult->rewardSize = chestReward.rewardSize;
        // Created even when the chest reward has no loot table. The next lines dereference it, and
        // MergeOtherIntoChest needs it to be set before it can move the outside items into the
        // chest.
        result->chestResult->containedLoot.emplace();
        AddOfflineLootReward(chestReward.loot, *result->chestResult->containedLoot);
        result->everything.Add(*result->chestResult->containedLoot);
    }
    // Has to come before MergeOtherIntoChest, which empties `lootResult`; the total would
    // otherwise miss the items from outside the chest.
    result->everything.Add(result->lootResult);
    MergeOtherIntoChest(*result);
    result->newEquipmentResult = GetNewEquipmentResult(GetAllEquipment(result->everything), items);
    result->createdOn = createdOn ? *createdOn : TimeManager::ServerTimeUtc();

    // Asked before the caps are applied. Null thus means that the reward itself gives nothing,
    // whereas a reward whose items are all at their caps comes back as a result with empty lists.
    if (result->IsEmpty()) {
        return nullptr;
    }
    RemoveOwnedItems(*result, items);
    return result;
}

std::shared_ptr<RewardResult> GetRewardResultFromOfflineReward(const ItemProgressionData& items, const Reward* reward,
                                                               int amount, bool delayed) {
    // A single reward takes the full path with chest, caps, gear comparison and creation time;
    // other amounts go to MultiplyReward, which sets none of these. The call with three arguments
    // picks the overload above, as this one needs four, so there is no recursion.
    if (amount == 1) {
        return GetRewardResultFromOfflineReward(items, reward, delayed);
    }
    return MultiplyReward(reward, amount, delayed);
}

Results GetRewardResultFromOfflineRewards(const ItemProgressionData& items,
                                          const std::vector<std::shared_ptr<const Reward>>& rewards, bool mergeRewards,
                                          bool delayed, std::optional<DateTime> createdOn) {
    Results results;
    for (const std::shared_ptr<const Reward>& reward : rewards) {
        std::shared_ptr<RewardResult> result =
            GetRewardResultFromOfflineReward(items, reward.get(), delayed, createdOn);
        if (!mergeRewards) {
            results.push_back(std::move(result));
        } else if (result != nullptr) {
            // No server has given permission here, so the flag is set by hand before the merge
            // asks CanMerge. The merge also wants equal creation times, which a `createdOn` passed
            // by the caller gives to all results.
            result->canMerge = true;
            results.push_back(std::move(result));
        }
    }
    if (mergeRewards) {
        MergeRewardResults(results, false);
    }
    return results;
}

std::shared_ptr<RewardResult> FakeHandOutOnlineLoot(const ItemProgressionData& items, const Reward* reward,
                                                    bool delayed) {
    return GetRewardResultFromOfflineReward(items, reward, delayed, TimeManager::ServerTimeUtc());
}

std::shared_ptr<RewardResult> MultiplyReward(const Reward* reward, int count, bool delayed) {
    if (reward == nullptr) {
        return nullptr;
    }

    auto result = std::make_shared<RewardResult>(delayed);
    if (reward->loot) {
        for (const auto& [itemId, lootItem] : reward->loot->items) {
            // Scales the minimum without any roll: a minimum of 5 taken 3 times gives 15.
            result->lootResult.Add(lootItem.item, count * lootItem.min);
        }
    }
    // The two lists are one here; a copy keeps them equal.
    result->everything = result->lootResult;
    result->allTags = reward->allTags;
    return result;
}

void AddOfflineLootReward(const std::optional<Loot>& loot, LootResult& lootResult) {
    if (!loot) {
        return;
    }
    // Uses the minimum of each entry and rolls nothing, so the same reward gives the same items on
    // each call.
    for (const auto& [itemId, lootItem] : loot->items) {
        lootResult.Add(lootItem.item, lootItem.min, RewardItemProperties::Create(false, lootItem.variantsConfig));
    }
}

void RemoveOwnedItems(RewardResult& rewardResult, const ItemProgressionData& items) {
    // The same items are listed both in the total and in one of its parts, so each list is capped
    // separately against the same owned amounts. For the chest, the first link is the one looked
    // at, which is where the offline path puts its loot.
    RemoveOwned(rewardResult.everything.items, items);
    RemoveOwned(rewardResult.lootResult.items, items);
    if (rewardResult.chestResult != nullptr && rewardResult.chestResult->containedLoot) {
        RemoveOwned(rewardResult.chestResult->containedLoot->items, items);
    }
}

void RemoveOwnedItems(LootResult& lootResult, const ItemProgressionData& items) {
    RemoveOwned(lootResult.items, items);
}

void RemoveOwnedItems(std::vector<ItemAmountConfig>& itemAmounts, const ItemProgressionData& items) {
    RemoveOwned(itemAmounts, items);
}

// Merging

void MergeRewardResults(Results& rewardResults, bool onlySameEvent) {
    if (rewardResults.size() < 2) {
        return;
    }

    // Absorbed results are marked and stay in place until the loops are done, so the indices
    // remain valid. Each result that is still unmarked tries to absorb all later ones. With events
    // A, B, A and `onlySameEvent`, the first takes the third and the list becomes A, B, provided
    // the other conditions hold. Null entries are passed over and kept.
    std::vector<bool> merged(rewardResults.size(), false);
    for (size_t i = 0; i + 1 < rewardResults.size(); ++i) {
        if (merged[i] || rewardResults[i] == nullptr) {
            continue;
        }
        for (size_t j = i + 1; j < rewardResults.size(); ++j) {
            if (!merged[j] && rewardResults[j] != nullptr &&
                MergeRewardResult(*rewardResults[j], *rewardResults[i], onlySameEvent)) {
                merged[j] = true;
            }
        }
    }

    // The predicate sees elements, not indices, so a counter supplies the index. It is captured by
    // reference, so copies of the predicate share it, and it depends on the elements being tested
    // once each from front to back.
    size_t position = 0;
    std::erase_if(rewardResults, [&](const std::shared_ptr<RewardResult>&) { return merged[position++]; });
}

bool MergeRewardResult(RewardResult& from, RewardResult& to, bool onlySameEvent) {
    // All the refusals come before the first change, so a false return leaves both results as they
    // were.
    if (!from.CanMerge() || !to.CanMerge()) {
        return false;
    }
    if (onlySameEvent && from.eventId != to.eventId) {
        return false;
    }
    if (from.inboxType != to.inboxType || !HaveSameCreationTime(from, to)) {
        return false;
    }

    GrixLogger::LogDebug("Merged reward results, from {} to {}", from.inboxItemId, to.inboxItemId);
    if (from.chestResult != nullptr && to.chestResult != nullptr) {
        // The loot sits on the last link of an upgraded chain, so the merge takes it from wherever it is.
        LootResult* fromLoot = GetLootHolder(*from.chestResult);
        LootResult* toLoot = GetLootHolder(*to.chestResult);
        if (fromLoot != nullptr && toLoot != nullptr) {
            toLoot->Add(*fromLoot);
            // Emptied after the move so that the items do not exist in two results at once, should
            // someone still hold the absorbed one.
            fromLoot->items.clear();
        }
        to.chestResult->rewardSize += from.chestResult->rewardSize;
        // Adds the whole count rather than 1, since `from` may itself be the outcome of a merge: 2
        // absorbing a result that stands for 3 gives 5.
        to.amountBeforeMerge += from.amountBeforeMerge;
        from.chestResult->rewardSize = 0;
    }

    // The chest items moved above are also part of `everything`, so the totals are moved
    // separately from the parts.
    to.lootResult.Add(from.lootResult);
    to.everything.Add(from.everything);
    from.lootResult.items.clear();
    from.everything.items.clear();

    // Keeps the list flat: absorbing "b", which had earlier absorbed "c", records both "b" and
    // "c". The ids of all absorbed inbox items thus stay reachable from the one result that
    // remains.
    to.mergedInboxItemIds.push_back(from.inboxItemId);
    to.mergedInboxItemIds.insert(to.mergedInboxItemIds.end(), from.mergedInboxItemIds.begin(),
                                 from.mergedInboxItemIds.end());
    return true;
}

// Gear

std::vector<const ItemConfig*> GetAllEquipment(const LootResult& lootResult) {
    std::vector<const ItemConfig*> equipment;
    for (const ItemAmountConfig& entry : lootResult.items) {
        // Amounts play no part: an entry adds its item once, however many of it were won.
        if (entry.item != nullptr && entry.item->IsEquipment()) {
            equipment.push_back(entry.item);
        }
    }
    return equipment;
}

std::optional<NewEquipmentResult> GetNewEquipmentResult(const std::vector<const ItemConfig*>& equipment,
                                                        const ItemProgressionData& items) {
    if (equipment.empty()) {
        return std::nullopt;
    }

    NewEquipmentResult result;
    result.previousTotalGearLevel = items.GetTotalHeroGearLevel(false);
    // Goes through all slots, not just those with new equipment, because the new total needs the
    // level of unchanged slots too. The contributions map is shared by the calls and gathers the
    // pieces that raise a slot.
    for (const EquipmentSlot slot : EquipmentConfig::equipmentSlots) {
        result.newTotalGearLevel +=
            GetNewHighestGearLevelForSlot(equipment, slot, result.itemLevelContributions, items);
    }
    return result;
}

int GetNewHighestGearLevelForSlot(const std::vector<const ItemConfig*>& equipment, EquipmentSlot slot,
                                  OrderedMap<std::string, int>& itemLevelContributions,
                                  const ItemProgressionData& items) {
    int best = 0;
    int ownedLevel = 0;
    const ItemConfig* bestItem = nullptr;
    for (const ItemConfig* item : equipment) {
        if (item == nullptr || !item->IsEquipmentForSlot(slot)) {
            continue;
        }
        int highest = 0;
        int owned = 0;
        // The call also fills `highest` and `owned`, which are read only if it returns true. The
        // strict comparison keeps the earlier piece on a tie. Two pieces reaching 9 and 12 over an
        // owned 5 leave the second as best, with a contribution of 12 - 5 = 7.
        if (items.IsGearLevelHigherThanOwned(*item->equipment, highest, owned) && highest > best) {
            best = highest;
            ownedLevel = owned;
            bestItem = item;
        }
    }
    // No piece beats what is owned, so the slot keeps its present level and no contribution is
    // entered.
    if (bestItem == nullptr) {
        return items.GetHeroGearLevelForSlot(slot);
    }
    itemLevelContributions.insert_or_assign(bestItem->id, best - ownedLevel);
    return best;
}

}  // namespace grix::RewardResultParser
