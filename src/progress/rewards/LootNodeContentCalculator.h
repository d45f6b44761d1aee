#pragma once

#include <vector>

#include "progress/rewards/LootContent.h"

namespace grix {

struct LootCalculatorContext;
struct LootNode;
struct LootRoll;

/// What a loot node can give, and what of it is certain, for the screens that list a reward's content. Without a
/// context nothing is capped and everything counts as droppable.
namespace LootNodeContentCalculator {

/// Which parts of a tree of nodes to show.
enum class Filter { ShowAll = 0, NotDraft = 1, Draft = 2 };

/// One roll of a node while its content is worked out.
struct RollHit {
    const LootRoll* roll = nullptr;
    LootContent content;
    int minGuaranteedHits = 0;
    int minRandomHits = 0;

    /// Whether a random pick may still fall on the roll.
    bool CanGetRandomHit(const LootCalculatorContext* lootCalculatorContext) const;
};

LootContent GetContent(const LootNode* lootNode, int sourceLevel, const LootCalculatorContext* lootCalculatorContext,
                       int parentMinAmount, int parentMaxAmount, Filter filter, bool draftFound);
/// Adds the node's content to `content`.
void GetContent(const LootNode* lootNode, LootContent& content, int parentMinAmount, int parentMaxAmount,
                int sourceLevel, const LootCalculatorContext* lootCalculatorContext, Filter filter, bool draftFound);
/// The content of one roll, its amounts scaled by the parents'.
LootContent GetContent(const LootRoll& roll, int parentAmountMin, int parentAmountMax, int sourceLevel,
                       const LootCalculatorContext* lootCalculatorContext, Filter filter, bool draftFound);

/// Adds `amount` times the certain range of the entry, capped by the context. Nothing for a null entry.
void AddGuaranteed(LootContent& content, const LootItem* lootItem, const LootCalculatorContext* lootCalculatorContext,
                   int amount);
/// The random pick that gives the least of the item; a roll that may give none of it comes first.
RollHit* GetWorstRandomRollHitForItem(const ItemConfig* item, std::vector<RollHit>& rollHits, int sourceLevel,
                                      const LootCalculatorContext* lootCalculatorContext);

}  // namespace LootNodeContentCalculator
}  // namespace grix
