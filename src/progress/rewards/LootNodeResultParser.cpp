/*
 * Converts the server's tree of rolled loot nodes to the client's form and back by recursion, and
 * compares a parsed result with the reward that asked for it. Parsing enters at a public function
 * and descends through two helpers that call each other, one for a node and one for a list of
 * children. Item ids are looked up in the GameConfig on the way in and written out again from the
 * item on the way back. The checks work on parsed results, so parsing comes first.
 */
#include "progress/rewards/LootNodeResultParser.h"

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootNode.h"
#include "content/loot/Reward.h"
#include "core/logging/GrixLogger.h"
#include "messages/common/RewardResultDto.h"

namespace grix::LootNodeResultParser {
namespace {

// Declared ahead because the list helper below calls it for each child, while it calls the list
// helper for its own children.
std::optional<LootNodeResult> ParseLootNodeResultRecursive(const LootNodeResultDto* dto, const GameConfig& gameConfig,
                                                           bool itemsRequired);

// Keeps the order of the children, but a dropped child moves up those after it, so an index here
// need not match the index in `dtos`.
std::vector<LootNodeResult> ParseLootNodeResultsRecursive(const std::vector<std::optional<LootNodeResultDto>>& dtos,
                                                          const GameConfig& gameConfig, bool itemsRequired) {
    std::vector<LootNodeResult> results;
    for (const std::optional<LootNodeResultDto>& child : dtos) {
        // A missing child is logged and leaves no entry.
        if (auto result = ParseLootNodeResultRecursive(child ? &*child : nullptr, gameConfig, itemsRequired)) {
            results.push_back(std::move(*result));
        }
    }
    return results;
}

std::optional<LootNodeResult> ParseLootNodeResultRecursive(const LootNodeResultDto* dto, const GameConfig& gameConfig,
                                                           bool itemsRequired) {
    if (dto == nullptr) {
        GrixLogger::LogError("LootNodeResultDto is null");
        return std::nullopt;
    }

    LootNodeResult result;
    result.amount = dto->amount;
    // An empty id stands for a node that carries no item itself: no lookup is made, and
    // `itemsRequired` has no effect on it.
    if (!dto->itemId.empty()) {
        result.item = gameConfig.GetItem(dto->itemId, itemsRequired);
    }
    result.lootNodeId = dto->lootNodeId;
    if (dto->results) {
        result.results = ParseLootNodeResultsRecursive(*dto->results, gameConfig, itemsRequired);
    }
    return result;
}

LootNodeResultDto ToLootNodeResultDtoRecursive(const LootNodeResult& result) {
    LootNodeResultDto dto;
    dto.amount = result.amount;
    if (result.item != nullptr) {
        dto.itemId = result.item->id;
    }
    dto.lootNodeId = result.lootNodeId;
    // A node without children is sent without a list. Parsing turns both a missing and an empty
    // list into empty results, so the two can't be told apart here.
    if (!result.results.empty()) {
        dto.results.emplace();
        for (const LootNodeResult& child : result.results) {
            dto.results->push_back(ToLootNodeResultDtoRecursive(child));
        }
    }
    return dto;
}

}  // namespace

std::optional<LootNodeResult> ParseLootNodeResult(const std::optional<LootNodeResultDto>& dto,
                                                  const GameConfig& gameConfig, bool itemsRequired) {
    if (!dto) {
        return std::nullopt;
    }
    dto->Validate();
    return ParseLootNodeResultRecursive(&*dto, gameConfig, itemsRequired);
}

std::vector<LootNodeResult> ParseLootNodeResults(const std::vector<LootNodeResultDto>& dtos,
                                                 const GameConfig& gameConfig, bool itemsRequired) {
    std::vector<LootNodeResult> results;
    for (const LootNodeResultDto& dto : dtos) {
        if (auto result = ParseLootNodeResultRecursive(&dto, gameConfig, itemsRequired)) {
            results.push_back(std::move(*result));
        }
    }
    return results;
}

std::optional<LootNodeResultDto> ToLootNodeResultDto(const std::optional<LootNodeResult>& result) {
    if (!result) {
        return std::nullopt;
    }
    return ToLootNodeResultDtoRecursive(*result);
}

bool ValidateLootNodeResult(const Reward* reward, const std::optional<LootNodeResult>& result,
                            const GameConfig& gameConfig) {
    const bool valid = !result || result->Validate(gameConfig, 1);
    if (reward == nullptr) {
        return valid;
    }
    // The reward check stands left of && so that it runs, and logs, even when the result has
    // already failed its own validation.
    return ValidateLootNodeReward(reward->GetLootNodeReward(), result) && valid;
}

// Nothing asked for and nothing rolled is a match; just one of the two is a mismatch. Of the tree,
// only the top node's id is compared.
bool ValidateLootNodeReward(const LootNodeReward* lootNodeReward, const std::optional<LootNodeResult>& result) {
    if (lootNodeReward == nullptr && !result) {
        return true;
    }
    if (lootNodeReward == nullptr || !result) {
        GrixLogger::LogError("LootNodeReward result mismatch");
        return false;
    }
    if (lootNodeReward->lootNode != nullptr && !result->lootNodeId.empty()) {
        return lootNodeReward->lootNode->id == result->lootNodeId;
    }
    GrixLogger::LogError("Failed to validate loot node reward");
    return false;
}

}  // namespace grix::LootNodeResultParser
