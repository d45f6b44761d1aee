/*
 * Lists the fields of reward, loot and inbox records for the archive, and checks loot-node trees.
 * LootNodeResultDto::Validate sorts a node into one of three kinds by which ids are set, and each
 * kind has its own helper. The helper for rolled nodes calls Validate on the children, so one call
 * on the root covers the tree.
 */
#include "messages/common/RewardResultDto.h"

#include "base/Archive.h"
#include "core/logging/ZTLogger.h"

namespace grix {

namespace {

// Keeps checking after a failure so that one pass logs as many problems as it can. Missing results
// are accepted, but an absent child makes the node invalid.
bool ValidateRolledNode(const LootNodeResultDto& node) {
    bool valid = true;
    if (!node.itemId.empty()) {
        ZTLogger::LogError("LootNodeResult contains lootNodeId '{}' and itemId '{}'", node.lootNodeId, node.itemId);
        valid = false;
    }
    if (node.amount < 1) {
        ZTLogger::LogError("LootNodeResult amount is {} for {}", node.amount, node.lootNodeId);
        valid = false;
    }
    if (node.results) {
        for (const auto& child : *node.results) {
            // The child comes before valid on purpose: with valid first, short-circuiting would
            // skip the remaining children after the first failure.
            valid = child && child->Validate() && valid;
        }
    }
    return valid;
}

bool ValidateItemLeaf(const LootNodeResultDto& leaf) {
    if (leaf.results) {
        ZTLogger::LogError("LootNodeResult with itemId '{}' contains results", leaf.itemId);
    }
    if (leaf.amount < 1) {
        ZTLogger::LogError("LootNodeResult with itemId '{}' had amount {}", leaf.itemId, leaf.amount);
    }
    return !leaf.results && leaf.amount >= 1;
}

// A leaf that gave nothing must have amount 0. The member's default is 1, so a default-constructed
// node fails here until its amount is cleared.
bool ValidateEmptyLeaf(const LootNodeResultDto& leaf) {
    if (leaf.results) {
        ZTLogger::LogError("LootNodeResult without lootNodeId contained results");
    }
    if (leaf.amount != 0) {
        ZTLogger::LogError("LootNodeResult had amount {} without itemId", leaf.amount);
    }
    return !leaf.results && leaf.amount == 0;
}

}  // namespace

void ChestDraftDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numChoices, items);
}

// A lootNodeId takes precedence: a node with both ids is checked as a rolled node, which then
// rejects the itemId.
bool LootNodeResultDto::Validate() const {
    if (!lootNodeId.empty()) {
        return ValidateRolledNode(*this);
    }
    return itemId.empty() ? ValidateEmptyLeaf(*this) : ValidateItemLeaf(*this);
}

void LootNodeResultDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lootNodeId, results, itemId, amount);
}

void LootRollStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numMisses);
}

void LootStateDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rolls);
}

// An inbox id alone makes the result non-empty, while eventId, createdOn, lootState and properties
// have no effect.
bool RewardResultDto::IsEmpty() const {
    return inboxItemId.empty() && chests.empty() && chestItems.empty() && otherItems.empty() && drafts.empty() &&
           rewardModifiers.empty();
}

void RewardResultDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chests, chestItems, otherItems, drafts, inboxItemId, eventId, createdOn, rewardModifiers,
                lootNodeResult, lootState, canMerge, properties);
}

void InboxItemDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, type, inboxItemId, message, link, showNumTimes, rewardResult);
}

}  // namespace grix
