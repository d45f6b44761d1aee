#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "messages/common/ItemAmountDto.h"
#include "messages/config/RewardConfigDto.h"

namespace grix {

class Archive;

/// A draft: pick among items.
struct ChestDraftDto {
    int numChoices = 1;
    std::vector<ItemAmountDto> items;

    void Describe(Archive& archive);
};

/// What a loot node gave: a tree whose inner nodes name loot nodes and whose leaves name items.
struct LootNodeResultDto {
    std::string lootNodeId;
    std::optional<std::vector<std::optional<LootNodeResultDto>>> results;
    std::string itemId;
    int amount = 1;

    /// Logs every malformed node of the tree.
    bool Validate() const;

    void Describe(Archive& archive);
};

struct LootRollStateDto {
    int numMisses = 0;

    void Describe(Archive& archive);
};

/// The pity counters of the loot rolls, by roll id.
struct LootStateDto {
    OrderedMap<std::string, LootRollStateDto> rolls;

    void Describe(Archive& archive);
};

/// What a claim or completion gave.
struct RewardResultDto {
    std::vector<std::string> chests;
    std::vector<ItemAmountDto> chestItems;
    std::vector<ItemAmountDto> otherItems;
    std::vector<ChestDraftDto> drafts;
    std::string inboxItemId;
    std::string eventId;
    std::string createdOn;
    std::vector<RewardModifierConfigDto> rewardModifiers;
    std::optional<LootNodeResultDto> lootNodeResult;
    std::optional<LootStateDto> lootState;
    bool canMerge = false;
    OrderedMap<std::string, std::string> properties;

    /// Whether there is nothing to show or claim. A loot-node result alone does not count.
    bool IsEmpty() const;

    void Describe(Archive& archive);
};

/// An inbox entry.
struct InboxItemDto {
    std::string type;
    std::string inboxItemId;
    std::string message;
    std::string link;
    int showNumTimes = 0;
    std::optional<RewardResultDto> rewardResult;

    void Describe(Archive& archive);
};

}  // namespace grix
