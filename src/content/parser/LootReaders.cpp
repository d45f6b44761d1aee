/*
 * Reads chests, loot nodes and score pools into their config records. Loot nodes take three
 * passes, because a roll may name a node that comes later in the section: GetLootNodes first
 * builds all nodes with their rolls holding only ids, then LinkNestedNodes turns the ids into
 * pointers, and last MarkNodesWithMaxOwnedItems follows those pointers to flag the nodes that can
 * lead to a capped item. The passes can't be reordered.
 */
#include <unordered_map>

#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootNode.h"
#include "content/loot/ScorePoolsConfig.h"
#include "content/parser/SectionReaders.h"
#include "core/collections/ListExtensions.h"

namespace grix::GameConfigParser {
namespace {

ChestConfig GetChest(const std::string& chestId, const ChestConfigDto& dto) {
    return {.id = chestId, .displayName = dto.displayName, .visualId = dto.visualId};
}

// Leaves result.lootNode unset and keeps only lootNodeId, since the node it names may not be built
// yet.
LootRoll GetLootRoll(const GameConfig& gameConfig, const LootRollConfigDto& dto) {
    LootRoll roll{
        .rollId = dto.rollId,
        .levelRangeMin = dto.minLevel,
        .levelRangeMax = dto.maxLevel,
        .weight = dto.weight,
        .weights = dto.weights,
        .weightsStartIndex = dto.weightsStartIndex,
        .normalize = dto.normalize,
        .minRolls = dto.minRolls,
        .maxRolls = dto.maxRolls,
    };
    roll.result = {
        .min = dto.minAmount,
        .max = dto.maxAmount,
        .item = gameConfig.GetItem(dto.itemId),
        .lootNodeId = dto.lootNodeId,
    };
    // Called once the item and both amounts are in the result, as it has nothing but the result to
    // work on.
    roll.result.CapMaxOwned();
    return roll;
}

LootNode GetLootNode(const GameConfig& gameConfig, const std::string& id, const LootNodeConfigDto& dto) {
    LootNode node{.id = id, .numRollsMin = dto.minRolls, .numRollsMax = dto.maxRolls, .draft = dto.draft};
    node.rolls.reserve(dto.rolls.size());
    for (const auto& rollDto : dto.rolls) {
        node.rolls.push_back(GetLootRoll(gameConfig, RequiredPart(rollDto, "a roll", id)));
    }
    node.Validate();
    return node;
}

// A roll without a node id is left alone. An id that matches no node is logged and leaves lootNode
// null, so code that follows the link has to check for null.
void LinkNestedNodes(LootNode& node, const Table<LootNode>& nodes) {
    for (LootRoll& roll : node.rolls) {
        ResultNode& result = roll.result;
        if (result.lootNodeId.empty()) {
            continue;
        }

        result.lootNode = nodes.GetOr(result.lootNodeId);
        if (result.lootNode == nullptr) {
            ZTLogger::LogError("Failed to find loot node: '{}' referenced from '{}'", result.lootNodeId, node.id);
        }
    }
}

/// Spreads from the nodes that name a capped item up to those that roll them, so that each link is followed once.
void MarkNodesWithMaxOwnedItems(const Table<LootNode>& nodes) {
    std::unordered_map<const LootNode*, std::vector<const LootNode*>> parents;
    std::vector<const LootNode*> toMark;
    for (const auto& [id, node] : nodes) {
        // Gives the flag a value on each node before the second loop dereferences it.
        Edit(node).knownToContainMaxOwnedItems = false;
        for (const LootRoll& roll : node->rolls) {
            if (roll.result.item == nullptr) {
                // Maps a nested node to the nodes that roll it. Failed links gather under the null
                // key, which is never looked up, because toMark holds only nodes from the table.
                parents[roll.result.lootNode].push_back(node);
            } else if (roll.result.item->maxOwned >= 1) {
                toMark.push_back(node);
            }
        }
    }

    while (!toMark.empty()) {
        const LootNode* node = toMark.back();
        toMark.pop_back();
        // A node can be queued several times, for example by two capped items. The check lets it
        // spread once only, which also ends the loop when nodes refer to each other in a circle.
        if (!*node->knownToContainMaxOwnedItems) {
            Edit(node).knownToContainMaxOwnedItems = true;
            // If A rolls B, and B rolls C, and C rolls an item with maxOwned 1, the queue starts
            // with C; marking C adds B, and marking B adds A.
            AddRange(toMark, parents[node]);
        }
    }
}

}  // namespace

Table<ChestConfig> GetChests(GameConfig& gameConfig, const ChestsConfigDto& chestsDto) {
    Table<ChestConfig> chests;
    for (const auto& [id, dto] : RequiredPart(chestsDto.chests, "chests.chests")) {
        chests[id] = Keep(gameConfig, GetChest(id, RequiredPart(dto, "the record", id)));
    }
    return chests;
}

Table<LootNode> GetLootNodes(GameConfig& gameConfig, const LootConfigDto& lootDto) {
    Table<LootNode> nodes;
    for (const auto& [id, dto] : lootDto.nodes) {
        nodes[id] = Keep(gameConfig, GetLootNode(gameConfig, id, RequiredPart(dto, "the record", id)));
    }

    for (const auto& [id, node] : nodes) {
        LinkNestedNodes(Edit(node), nodes);
    }
    MarkNodesWithMaxOwnedItems(nodes);
    return nodes;
}

ScorePoolsConfig GetScorePools(const ScorePoolsConfigDto& poolsDto) {
    ScorePoolsConfig pools;
    for (const auto& [id, dto] : RequiredPart(poolsDto.scorePools, "scorePools.scorePools")) {
        pools.scorePools[id].scorePoolType = GetEnum(dto.scorePoolType, ScorePoolType::Highest);
    }
    return pools;
}

}  // namespace grix::GameConfigParser
