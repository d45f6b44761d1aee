/*
 * Converts inbox messages between three forms: the server's message, the RewardResult that the
 * game works with, and InboxItemData, a plain record that names chests and items by id. A message
 * first becomes a RewardResult and can then be flattened into the record; ToLootRewardResult goes
 * the other way and looks the ids up in the game config again. The two directions mirror each
 * other field by field, so a field added to one is lost on a round trip unless the other has it
 * too. Combined loot is not in the record and is summed anew on the way back.
 */
#include "progress/inbox/InboxDataParser.h"

#include "content/GameConfig.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/parser/RewardReaders.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/LootNodeResultParser.h"
#include "progress/rewards/RewardResultParser.h"

namespace grix::InboxDataParser {

std::shared_ptr<RewardResult> ToInboxItemData(Maybe<const InboxItemDto> dto, const GameConfig& gameConfig,
                                              const UserProgressionData& userProgressionData) {
    if (dto == nullptr) {
        return nullptr;
    }
    // The reward is optional in a message; a missing one is handed to the parser as null.
    const RewardResultDto* rewardResultDto = dto->rewardResult ? &*dto->rewardResult : nullptr;
    std::shared_ptr<RewardResult> result = RewardResultParser::ToRewardResult(
        rewardResultDto, nullptr, gameConfig, userProgressionData.items, userProgressionData.hero.level, false,
        "InboxItem with id: " + dto->inboxItemId, nullptr);
    // The parser may return no result. The message's text, link and type are then dropped with it,
    // and the caller gets null.
    if (result != nullptr) {
        UpdateRewardResultWithInboxItem(*result, *dto);
    }
    return result;
}

void UpdateRewardResultWithInboxItem(RewardResult& rewardResult, const InboxItemDto& dto) {
    rewardResult.inboxItemId = dto.inboxItemId;
    rewardResult.message = dto.message;
    // An empty link is stored as no link, so code that reads the result has one case to test for.
    rewardResult.link = dto.link.empty() ? std::nullopt : std::optional<std::string>(dto.link);
    rewardResult.showNumTimes = dto.showNumTimes;
    rewardResult.inboxType = GetInboxItemType(dto.type);
}

// The comparison is exact, including letter case: "Gift" is recognised, "gift" gives Unknown. A
// new type needs a branch here, or its messages come out as Unknown.
InboxItemType GetInboxItemType(std::string_view type) {
    if (type == "PurchaseResult") {
        return InboxItemType::PurchaseResult;
    }
    if (type == "Gift") {
        return InboxItemType::Gift;
    }
    return InboxItemType::Unknown;
}

std::optional<InboxItemData> ToInboxItemData(const std::shared_ptr<RewardResult>& rewardResult) {
    if (rewardResult == nullptr) {
        return std::nullopt;
    }
    InboxItemData item;
    item.inboxItemId = rewardResult->inboxItemId;
    item.type = rewardResult->inboxType;
    item.reward = ToInboxRewardData(*rewardResult);
    // The record has no "absent" state for message and link: both absent and empty become an empty
    // string, and ToLootRewardResult turns that back into absent.
    item.message = rewardResult->message.value_or(std::string());
    item.link = rewardResult->link.value_or(std::string());
    item.showNumTimes = rewardResult->showNumTimes;
    item.eventId = rewardResult->eventId;
    item.canMerge = rewardResult->canMerge;
    item.properties = rewardResult->properties;
    item.mergedInboxItemIds = rewardResult->mergedInboxItemIds;
    item.createdOn = rewardResult->createdOn;
    // Refers to the same result object, not a copy. The fields above were read once, so a later
    // change to the result shows through this pointer but not in them.
    item.rewardResult = rewardResult;
    return item;
}

InboxRewardData ToInboxRewardData(const RewardResult& rewardResult) {
    InboxRewardData reward;
    reward.chest = ToChestResultData(rewardResult.chestResult.get());
    reward.other = ToItemsDto(&rewardResult.lootResult);
    reward.rewardModifiers = GameConfigParser::ToRewardModifierConfigDtos(rewardResult.rewardModifiers);
    reward.lootNodeResult = LootNodeResultParser::ToLootNodeResultDto(rewardResult.lootNodeResult);
    reward.allTags = rewardResult.allTags;
    // The creation time is held twice, here and on the item itself. ToLootRewardResult reads this
    // one, so code that changes the time has to keep the two equal.
    reward.createdOn = rewardResult.createdOn;
    return reward;
}

// Calls itself for the upgraded chest, so a chest that was upgraded twice gives three nested
// records. The null check ends the recursion, which requires that a chain of upgrades never leads
// back to itself.
std::optional<ChestResultData> ToChestResultData(const ChestResult* chestResult) {
    if (chestResult == nullptr) {
        return std::nullopt;
    }
    ChestResultData data;
    // A result without a chest config is kept, with an empty id, so its loot and drafts are not
    // lost.
    data.chestId = chestResult->chest != nullptr ? chestResult->chest->id : std::string();
    data.items = ToItemsDto(chestResult->containedLoot ? &*chestResult->containedLoot : nullptr);
    data.drafts = ToChestDraftDtos(chestResult->drafts);
    if (std::optional<ChestResultData> upgraded = ToChestResultData(chestResult->upgradedChest.get())) {
        data.upgradedChest = std::make_shared<const ChestResultData>(std::move(*upgraded));
    }
    data.rewardSize = chestResult->rewardSize;
    data.chestLevel = chestResult->chestLevel;
    return data;
}

std::vector<ItemAmountDto> ToItemsDto(const std::vector<ItemAmountConfig>& items) {
    std::vector<ItemAmountDto> dtos;
    dtos.reserve(items.size());
    for (const ItemAmountConfig& item : items) {
        // Each entry gives one output entry, in the same order, even when its item is null; that
        // one has an empty id and keeps its amount.
        dtos.push_back(ItemAmountDto{.itemId = item.item != nullptr ? item.item->id : std::string(),
                                     .amount = item.amount,
                                     .boosted = item.IsBoostedReward(),
                                     .variants = item.GetVariants()});
    }
    return dtos;
}

std::vector<ItemAmountDto> ToItemsDto(const LootResult* lootResult) {
    return lootResult != nullptr ? ToItemsDto(lootResult->items) : std::vector<ItemAmountDto>();
}

std::vector<ChestDraftDto> ToChestDraftDtos(const std::vector<ChestDraft>& drafts) {
    std::vector<ChestDraftDto> dtos;
    dtos.reserve(drafts.size());
    for (const ChestDraft& draft : drafts) {
        dtos.push_back(ChestDraftDto{.numChoices = draft.numChoices, .items = ToItemsDto(draft.items)});
    }
    return dtos;
}

// Builds a new result from the record's own fields and does not use the result that the record may
// still point to.
std::shared_ptr<RewardResult> ToLootRewardResult(const InboxItemData& item, const GameConfig& gameConfig) {
    auto result = std::make_shared<RewardResult>(false);
    result->inboxItemId = item.inboxItemId;
    result->inboxType = item.type;
    if (!item.message.empty()) {
        result->message = item.message;
    }
    if (!item.link.empty()) {
        result->link = item.link;
    }
    result->showNumTimes = item.showNumTimes;

    result->chestResult = ToChestResult(item.reward.chest ? &*item.reward.chest : nullptr, gameConfig);
    result->lootResult = ToLootResult(item.reward.other, gameConfig);
    result->rewardModifiers = GameConfigParser::GetRewardModifiers(gameConfig, item.reward.rewardModifiers);
    result->lootNodeResult = LootNodeResultParser::ParseLootNodeResult(item.reward.lootNodeResult, gameConfig, true);

    result->eventId = item.eventId;
    result->canMerge = item.canMerge;
    result->properties = item.properties;
    result->mergedInboxItemIds = item.mergedInboxItemIds;
    result->allTags = item.reward.allTags;
    result->createdOn = item.reward.createdOn;

    // Fills the combined loot: the contents of the one chest that GetFinalChestResult picks, then
    // the loot outside chests. For a chest with an upgrade, the other chests' contents stay in the
    // chain but are not added, since summing them all would count more than one stage. Drafts are
    // not added here either.
    if (const std::shared_ptr<ChestResult> finalChest = ChestResult::GetFinalChestResult(result->chestResult)) {
        if (finalChest->containedLoot) {
            result->everything.Add(*finalChest->containedLoot);
        }
    }
    result->everything.Add(result->lootResult);
    return result;
}

std::shared_ptr<ChestResult> ToChestResult(const ChestResultData* chestResultData, const GameConfig& gameConfig) {
    if (chestResultData == nullptr) {
        return nullptr;
    }
    auto chestResult = std::make_shared<ChestResult>();
    chestResult->chest = gameConfig.GetChest(chestResultData->chestId, true);
    // A chest id that the config does not know, such as one since removed from the content, is
    // shown as the default chest; loot, size and level still come from the record.
    if (chestResult->chest == nullptr) {
        chestResult->chest = gameConfig.standardChests.defaultChest;
    }
    chestResult->containedLoot = ToLootResult(chestResultData->items, gameConfig);
    chestResult->drafts = RewardResultParser::ParseChestDrafts(gameConfig, chestResultData->drafts);
    chestResult->rewardSize = chestResultData->rewardSize;
    chestResult->chestLevel = chestResultData->chestLevel;
    // Rebuilds the chain of upgrades one level per call, until a record without an upgraded chest
    // yields null.
    chestResult->upgradedChest = ToChestResult(chestResultData->upgradedChest.get(), gameConfig);
    return chestResult;
}

LootResult ToLootResult(const std::vector<ItemAmountDto>& items, const GameConfig& gameConfig) {
    LootResult lootResult;
    for (const ItemAmountDto& dto : items) {
        // An entry that cannot be turned into an item is skipped, so the loot may hold fewer
        // entries than the record: of three entries with one unresolved, two are added.
        if (std::optional<ItemAmountConfig> item = GameConfigParser::GetItemAmountConfig(gameConfig, dto, false)) {
            lootResult.Add(*item);
        }
    }
    return lootResult;
}

}  // namespace grix::InboxDataParser
