/*
 * Lists what a loot node can give and how much of it is certain, by recursing through rolls and
 * nested nodes into a LootContent. In each node the guaranteed hits are shared out first, and each
 * roll that can drop and passes the filter gets the content of a single hit. Possible items are
 * then scaled by the highest hit count worked out for their roll; certain items come from the
 * guaranteed hits plus the worst placement of the random ones. Parent amounts multiply on the way
 * down, and caps come from the optional context.
 */
#include "progress/rewards/LootNodeContentCalculator.h"

#include <algorithm>

#include "content/items/ItemConfig.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/loot/LootNode.h"
#include "progress/rewards/LootVisualization.h"

namespace grix::LootNodeContentCalculator {
namespace {

/// The context's cap of the item, or -1 for none.
int GetCap(const ItemConfig& item, const LootCalculatorContext* context) {
    // LootContent::AddGuaranteed reads a negative cap as none, whereas 0 would drop the item.
    if (context == nullptr) {
        return -1;
    }
    return context->maxDroppableItemAmounts.GetCurrentCap(item.id).value_or(-1);
}

int CapAmount(const ItemConfig& item, int amount, const LootCalculatorContext* context) {
    return context != nullptr ? context->maxDroppableItemAmounts.CapCanDropAmount(item.id, amount) : amount;
}

int GetMaxHits(const LootNode& node, const RollHit& hit, int assigned, const LootCalculatorContext* context) {
    // Hits guaranteed to other rolls are taken off: with `numRollsMax` 5 and 3 hits assigned, 2 of
    // them its own, a roll can reach 5 - 3 + 2 = 4.
    int maxHits = std::max(node.numRollsMax, node.numRollsMin) - assigned + hit.minGuaranteedHits;
    const LootRoll& roll = *hit.roll;
    if (roll.maxRolls > 0) {
        maxHits = std::min(maxHits, roll.maxRolls);
    }
    const ResultNode& result = roll.result;
    if (result.item != nullptr && result.item->maxOwned > 0 && result.min > 0) {
        const int capped = CapAmount(*result.item, result.min, context);
        maxHits = std::min(maxHits, LootVisualization::IntDivideCeil(capped, result.min));
    }
    return maxHits;
}

}  // namespace

bool RollHit::CanGetRandomHit(const LootCalculatorContext* lootCalculatorContext) const {
    if (roll->GetWeight(lootCalculatorContext, false) < 1) {
        return false;
    }
    // Guaranteed and random hits draw on the same `maxRolls`; 0 or less is no limit.
    return roll->maxRolls <= 0 || minGuaranteedHits + minRandomHits < roll->maxRolls;
}

LootContent GetContent(const LootNode* lootNode, int sourceLevel, const LootCalculatorContext* lootCalculatorContext,
                       int parentMinAmount, int parentMaxAmount, Filter filter, bool draftFound) {
    LootContent content;
    GetContent(lootNode, content, parentMinAmount, parentMaxAmount, sourceLevel, lootCalculatorContext, filter,
               draftFound);
    return content;
}

void GetContent(const LootNode* lootNode, LootContent& content, int parentMinAmount, int parentMaxAmount,
                int sourceLevel, const LootCalculatorContext* lootCalculatorContext, Filter filter, bool draftFound) {
    if (lootNode == nullptr) {
        return;
    }
    const LootNode& node = *lootNode;
    const LootCalculatorContext* context = lootCalculatorContext;

    int guaranteedLeft = node.GetNumGuaranteedRolls(sourceLevel, context);
    int assigned = 0;
    std::vector<RollHit> hits;
    for (const LootRoll& roll : node.rolls) {
        if (!roll.CanDrop(sourceLevel, context)) {
            continue;
        }
        const int guaranteed = std::min(guaranteedLeft, roll.minRolls);
        guaranteedLeft -= guaranteed;
        // Below the first draft node, a Draft filter shows everything.
        if (node.draft && !draftFound) {
            if (filter == Filter::Draft) {
                filter = Filter::ShowAll;
            }
            draftFound = true;
        }
        // Counted before the filter skips a roll, because a hidden roll still uses up its
        // guaranteed hits and must not free them for random picks.
        assigned += guaranteed;
        if (draftFound && filter == Filter::NotDraft) {
            continue;
        }
        // `roll` points into `node.rolls`, and `content` has the parent amounts already multiplied
        // in.
        hits.push_back(
            {.roll = &roll,
             .content = GetContent(roll, parentMinAmount, parentMaxAmount, sourceLevel, context, filter, draftFound),
             .minGuaranteedHits = guaranteed});
    }

    if (filter != Filter::ShowAll && node.draft != (filter == Filter::Draft)) {
        return;
    }

    for (const RollHit& hit : hits) {
        const int maxHits = GetMaxHits(node, hit, assigned, context);
        if (maxHits > 0) {
            content.AddPossibleItems(hit.content.possibleItems, maxHits);
        }
    }

    std::vector<const ItemConfig*> guaranteedItems;
    for (const RollHit& hit : hits) {
        for (const auto& [itemId, entry] : hit.content.guaranteedItems) {
            // With no guaranteed hits this adds nothing, yet the item is still listed below: if
            // every roll that can be picked gives it, the random picks make some of it certain.
            AddGuaranteed(content, &entry, context, hit.minGuaranteedHits);
            if (std::ranges::find(guaranteedItems, entry.item) == guaranteedItems.end()) {
                guaranteedItems.push_back(entry.item);
            }
        }
    }

    // Each random pick may fall on the roll that gives the least of an item: only that much is certain.
    const int randomRolls = node.numRollsMin - assigned;
    for (const ItemConfig* item : guaranteedItems) {
        // Each item has its own worst case, so the random hits counted for the previous item must
        // be cleared; the guaranteed hits stay.
        for (RollHit& hit : hits) {
            hit.minRandomHits = 0;
        }
        for (int i = 0; i < randomRolls; ++i) {
            // With two random picks between a roll of 5 gold and one of 10, the certain amount is
            // 5 + 5 = 10; if the first roll has `maxRolls` 1, it is 5 + 10 = 15.
            RollHit* worst = GetWorstRandomRollHitForItem(item, hits, sourceLevel, context);
            if (worst == nullptr) {
                continue;
            }
            ++worst->minRandomHits;
            // A worst roll without the item has no entry; AddGuaranteed ignores the null, and the
            // pick is spent without adding anything.
            AddGuaranteed(content, worst->content.guaranteedItems.Find(item->id), context, 1);
        }
    }
}

LootContent GetContent(const LootRoll& roll, int parentAmountMin, int parentAmountMax, int sourceLevel,
                       const LootCalculatorContext* lootCalculatorContext, Filter filter, bool draftFound) {
    LootContent content;
    const ResultNode& result = roll.result;
    // A parent range of 2 - 3 and a result of 1 - 4 give 2 - 12.
    int max = parentAmountMax * result.max;
    int min = parentAmountMin * result.min;
    if (result.item == nullptr) {
        GetContent(result.lootNode, content, min, max, sourceLevel, lootCalculatorContext, filter, draftFound);
        return content;
    }

    min = CapAmount(*result.item, min, lootCalculatorContext);
    max = CapAmount(*result.item, max, lootCalculatorContext);
    content.AddGuaranteed(result.item, min, max, GetCap(*result.item, lootCalculatorContext));
    content.AddPossibleItem(result.item, min, max);
    return content;
}

void AddGuaranteed(LootContent& content, const LootItem* lootItem, const LootCalculatorContext* lootCalculatorContext,
                   int amount) {
    if (lootItem == nullptr || lootItem->item == nullptr) {
        return;
    }
    content.AddGuaranteed(lootItem->item, amount * lootItem->min, amount * lootItem->max,
                          GetCap(*lootItem->item, lootCalculatorContext));
}

// The returned pointer refers into `rollHits`, so it holds only while that vector keeps its
// elements in place.
RollHit* GetWorstRandomRollHitForItem(const ItemConfig* item, std::vector<RollHit>& rollHits, int sourceLevel,
                                      const LootCalculatorContext* lootCalculatorContext) {
    if (item == nullptr) {
        return nullptr;
    }
    RollHit* worst = nullptr;
    int worstMin = 0;
    for (RollHit& hit : rollHits) {
        if (!hit.roll->CanDropRandom(sourceLevel, lootCalculatorContext) ||
            !hit.CanGetRandomHit(lootCalculatorContext)) {
            continue;
        }
        const LootItem* entry = hit.content.guaranteedItems.Find(item->id);
        if (entry == nullptr) {
            // Giving none of the item is the least possible, so no further roll need be compared.
            return &hit;
        }
        if (worst == nullptr || entry->min < worstMin) {
            worst = &hit;
            worstMin = entry->min;
        }
    }
    return worst;
}

}  // namespace grix::LootNodeContentCalculator
