/*
 * Turns a tree of loot nodes into a tree of rolls with chances and amounts that can be displayed.
 * GetVisualization fills the tree through Populate and GetRoll, which call each other for nested
 * nodes, then works out the hit chances from the leaves up, collapses nodes with a single outcome,
 * applies the caps on owned items and validates. The order counts: pruning reads the visual
 * percentages that the chance pass leaves behind, and validation expects a pruned tree. Each roll
 * carries three sets of chances side by side: from the current weights, from the base weights, and
 * averaged over several openings.
 */
#include "progress/rewards/LootVisualization.h"

#include <algorithm>

#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/LootCalculatorContext.h"
#include "content/loot/LootNode.h"
#include "core/logging/GrixLogger.h"
#include "core/math/IntBasedMersenneTwister.h"
#include "progress/items/ControlledRandomCalculator.h"
#include "progress/rewards/LootNodeContentCalculator.h"

namespace grix {
namespace {

using ChanceType = LootRollVisualization::ChanceType;

// Used in place of 1 in comparisons, because products and quotients of floats can land just below
// it.
constexpr float certain = 0.9999f;
// Each simulation makes `numOpenings` draws, so 10 openings cost 100000 draws for every node that
// is simulated. Fewer would make the averages coarser.
constexpr int numSimulations = 10000;
constexpr int simulationSeed = 0;
constexpr ChanceType chanceTypes[] = {ChanceType::Chances, ChanceType::BaseChances, ChanceType::AverageChances};

// A max below the min is lifted to it: a node with min 3 and max 0 rolls exactly 3 times.
int NumRollsMax(const LootNode& node) {
    return std::max(node.numRollsMax, node.numRollsMin);
}

// Hands out references into the two lists, so `function` may change a roll but must not add to or
// remove from the lists.
template <class Function>
void ForEachRoll(LootNodeVisualization& node, Function function) {
    for (LootRollVisualization& roll : node.guaranteedRolls) {
        function(roll);
    }
    for (LootRollVisualization& roll : node.randomRolls) {
        function(roll);
    }
}

std::optional<int> GetCap(const ItemConfig& item, const LootCalculatorContext* context) {
    if (context == nullptr) {
        return std::nullopt;
    }
    return context->maxDroppableItemAmounts.GetCurrentCap(item.id);
}

}  // namespace

// Chances

float LootRollVisualizationChances::Update(float result) {
    resultPercentage = result;
    hitPercentage = percentage * result;
    // Starts out equal to the hit chance. The parent node may rescale it afterwards in
    // AbsorbMissPercentage, so another Update discards that scaling.
    visualPercentage = hitPercentage;
    return hitPercentage;
}

LootRollVisualizationChances* LootRollVisualization::GetChances(int chanceType) {
    // The choice is made once, in the const overload. Casting the const away is legal because this
    // overload runs on an object that isn't const.
    return const_cast<LootRollVisualizationChances*>(std::as_const(*this).GetChances(chanceType));
}

const LootRollVisualizationChances* LootRollVisualization::GetChances(int chanceType) const {
    switch (chanceType) {
        case Chances:
            return &chances;
        case BaseChances:
            return &baseChances;
        case AverageChances:
            return &averageChances;
        default:
            GrixLogger::LogError("Not implemented");
            return nullptr;
    }
}

// Works from the leaves up: an item is a sure result, while a nested node first computes its own
// chance by recursion. If the node is picked with 0.5 and yields something with 0.4, the roll hits
// with 0.2.
float LootRollVisualization::CalcHitPercentage(int chanceType) {
    float result = 0;
    if (item != nullptr) {
        result = 1;
    } else if (lootNode != nullptr) {
        result = lootNode->CalcHitPercentage(false, chanceType);
    } else {
        GrixLogger::LogError("lootRoll needs to have node or item");
    }
    LootRollVisualizationChances* chosen = GetChances(chanceType);
    return chosen != nullptr ? chosen->Update(result) : 0;
}

const ItemConfig* LootRollVisualization::GetOnlyItem() const {
    if (item != nullptr) {
        return item;
    }
    return lootNode != nullptr ? lootNode->GetOnlyItem() : nullptr;
}

LootRollVisualization* LootRollVisualization::CanPrune() {
    return lootNode != nullptr ? lootNode->CanPrune() : nullptr;
}

std::string LootRollVisualization::GetDebugName() const {
    if (lootNode != nullptr) {
        return lootNode->lootNodeId;
    }
    return item != nullptr ? item->id : std::string();
}

// Nodes

float LootNodeVisualization::CalcHitPercentage(bool root, int chanceType) {
    // The best guaranteed roll counts by itself; their chances are not added up, as that could go
    // beyond 1.
    float bestGuaranteed = 0;
    for (LootRollVisualization& roll : guaranteedRolls) {
        bestGuaranteed = std::max(bestGuaranteed, roll.CalcHitPercentage(chanceType));
    }
    // Random rolls are shares of one pick, so theirs do add up: 0.5 × 1 and 0.3 × 0.5 give 0.65.
    float sumRandom = 0;
    for (LootRollVisualization& roll : randomRolls) {
        sumRandom += roll.CalcHitPercentage(chanceType);
    }

    const float chance = std::max(bestGuaranteed, sumRandom);
    // A nested node's chance of giving nothing is already part of its parent's hit chance, so
    // within the node it is spread over the rolls. The root has no parent to show it, and keeps
    // its misses visible. The test for a chance above 0 guards the division.
    if (chance > 0 && !root) {
        AbsorbMissPercentage(chanceType, chance);
    }

    // Has to follow the absorbing above, since it sums the rescaled percentages. The averages have
    // no such sum.
    if (chanceType == ChanceType::Chances || chanceType == ChanceType::BaseChances) {
        float sum = 0;
        for (const LootRollVisualization& roll : randomRolls) {
            sum += roll.GetChances(chanceType)->visualPercentage;
        }
        (chanceType == ChanceType::Chances ? sumRandomVisualPercentages : sumRandomVisualBasePercentages) = sum;
    }
    return chance;
}

// Rescales the rolls to shares of the node's hits: with a chance of 0.5, hits of 0.3 and 0.2 are
// shown as 0.6 and 0.4.
void LootNodeVisualization::AbsorbMissPercentage(int chanceType, float hitPercentage) {
    ForEachRoll(*this, [&](LootRollVisualization& roll) {
        if (LootRollVisualizationChances* chances = roll.GetChances(chanceType)) {
            chances->visualPercentage = chances->hitPercentage / hitPercentage;
        }
    });
}

void LootNodeVisualization::Prune() {
    // Children go first, so that a single outcome deep in the tree can move up through several
    // levels.
    ForEachRoll(*this, [](LootRollVisualization& roll) { PruneRoll(roll); });

    // One roll that is sure to be picked exactly once is no longer random, so it moves to the
    // guaranteed ones. Only the current chances decide this, not the base or average ones.
    if (randomRolls.size() == 1 && sumRandomVisualPercentages >= 1.0f && minRandomRolls == 1 && maxRandomRolls == 1) {
        guaranteedRolls.push_back(std::move(randomRolls.front()));
        randomRolls.clear();
    }

    const LootRollVisualization* only = CanPrune();
    if (only != nullptr && only->lootNode != nullptr && only->chances.visualPercentage >= certain) {
        // Set replaces the list that holds the roll, so keep the node.
        const std::shared_ptr<LootNodeVisualization> nested = only->lootNode;
        // Takes over the nested node whole, its id and draft flag included, in place of this
        // node's own.
        Set(*nested);
    }
}

// Replaces a roll's node by that node's only roll, until it reaches an item or a node with more
// than one outcome. A roll that leads through two such nodes to an item ends up holding the item
// itself.
void LootNodeVisualization::PruneRoll(LootRollVisualization& roll) {
    while (roll.lootNode != nullptr) {
        roll.lootNode->Prune();
        const LootRollVisualization* candidate = roll.lootNode->CanPrune();
        if (candidate == nullptr) {
            return;
        }
        // A copy: the child lives in the node that the roll lets go of.
        const LootRollVisualization child = *candidate;
        roll.lootNode = child.lootNode;
        roll.item = child.item;
        for (const ChanceType type : chanceTypes) {
            LootRollVisualizationChances& own = *roll.GetChances(type);
            const LootRollVisualizationChances& childChances = *child.GetChances(type);
            // The node's result was the child's percentage times the child's result, so moving
            // that factor over leaves the hit chance as it was: 0.5 × (0.8 × 1) and (0.5 × 0.8) ×
            // 1 are both 0.4. That is why visualPercentage needs no update here.
            own.percentage *= childChances.percentage;
            own.resultPercentage = childChances.resultPercentage;
            own.hitPercentage = own.percentage * own.resultPercentage;
        }
        roll.minRolls = child.minRolls;
        roll.maxRolls = child.maxRolls;
        // Taken over, not multiplied: Populate has already scaled the child's amounts by those of
        // the roll above it.
        roll.min = child.min;
        roll.max = child.max;
        // Either mark is kept if any roll along the collapsed path had it.
        roll.variableWeight = roll.variableWeight || child.variableWeight;
        roll.normalize = roll.normalize || child.normalize;
        if (child.chances.visualPercentage < certain) {
            GrixLogger::LogWarning("Failed to prune, visualPercentage: {} for {}", child.chances.visualPercentage,
                                   roll.lootNode != nullptr ? roll.lootNode->lootNodeId : std::string("null"));
        }
    }
}

// Gives the roll that may take the node's place, or null. It points into the node's own lists, so
// it is valid only until they change.
LootRollVisualization* LootNodeVisualization::CanPrune() {
    // A draft stays a node even with a single roll, since collapsing it would lose the draft flag.
    if (draft) {
        return nullptr;
    }
    if (guaranteedRolls.empty() && randomRolls.size() == 1 && minRandomRolls == 1 && maxRandomRolls == 1) {
        return &randomRolls.front();
    }
    if (guaranteedRolls.size() == 1 && randomRolls.empty()) {
        return &guaranteedRolls.front();
    }
    return nullptr;
}

void LootNodeVisualization::Set(const LootNodeVisualization& other) {
    *this = other;
}

// Null unless every roll, at any depth, leads to the same item. A nested node with two different
// items gives null itself, which ends the search here as well. A node without rolls also gives
// null.
const ItemConfig* LootNodeVisualization::GetOnlyItem() const {
    const ItemConfig* only = nullptr;
    for (const auto* rolls : {&guaranteedRolls, &randomRolls}) {
        for (const LootRollVisualization& roll : *rolls) {
            const ItemConfig* item = roll.GetOnlyItem();
            if (item == nullptr || (only != nullptr && only != item)) {
                return nullptr;
            }
            only = item;
        }
    }
    return only;
}

namespace LootVisualization {

std::shared_ptr<LootNodeVisualization> GetVisualization(const LootNode* lootNode, const Loot* loot, int sourceLevel,
                                                        const LootCalculatorContext* lootCalculatorContext,
                                                        int numOpenings) {
    if (lootNode == nullptr) {
        return nullptr;
    }
    const LootCalculatorContext* context = lootCalculatorContext;

    auto root = std::make_shared<LootNodeVisualization>();
    root->lootNodeId = lootNode->id;
    root->draft = lootNode->draft;
    root->numDrafts = lootNode->numRollsMin;

    if (loot != nullptr) {
        for (const auto& [itemId, lootItem] : loot->items) {
            if (lootItem.item == nullptr) {
                continue;
            }
            int min = lootItem.GetMin();
            int max = lootItem.max;
            if (context != nullptr) {
                min = context->maxDroppableItemAmounts.CapCanDropAmount(itemId, min);
                max = context->maxDroppableItemAmounts.CapCanDropAmount(itemId, max);
            }
            // Reached when the cap leaves no room for the item, which is then left out of the
            // display.
            if (max < 1) {
                continue;
            }
            LootRollVisualization& roll = root->guaranteedRolls.emplace_back();
            roll.item = lootItem.item;
            roll.min = min;
            roll.max = max;
            // An item of the loot is certain and comes in one roll, hence the single roll and the
            // chances of 1.
            roll.minRolls = 1;
            roll.maxRolls = 1;
            roll.chances.percentage = 1;
            roll.baseChances.percentage = 1;
            roll.averageChances.percentage = 1;
        }
    }

    // The parent amounts of 1 are neutral factors: the root's results are not scaled.
    Populate(*root, lootNode, 1, 1, sourceLevel, context, numOpenings);
    for (const ChanceType type : chanceTypes) {
        root->CalcHitPercentage(true, type);
    }
    root->Prune();
    HandleMaxOwnedItems(root.get(), context);
    // The outcome isn't used: the tree is returned even when errors were logged.
    Validate(root.get(), true);
    return root;
}

void Populate(LootNodeVisualization& lootNodeVisual, const LootNode* lootNode, int parentMinAmount, int parentMaxAmount,
              int sourceLevel, const LootCalculatorContext* lootCalculatorContext, int numOpenings) {
    if (lootNode == nullptr) {
        return;
    }
    const LootNode& node = *lootNode;
    const LootCalculatorContext* context = lootCalculatorContext;

    // The guaranteed hits are a budget that the rolls use up in their order. With 3 to give, rolls
    // that ask for 2, 2 and 1 get 2, 1 and 0. Rolls that can't drop take nothing from it.
    int guaranteedLeft = node.GetNumGuaranteedRolls(sourceLevel, context);
    int totalGuaranteed = 0;
    std::vector<RollHit> hits;
    for (const LootRoll& roll : node.rolls) {
        if (!roll.CanDrop(sourceLevel, context)) {
            continue;
        }
        const int minHits = std::min(roll.minRolls, guaranteedLeft);
        guaranteedLeft -= minHits;
        totalGuaranteed += minHits;
        hits.push_back({.roll = &roll, .minHits = minHits});
    }
    // Needs a loop of its own, because the total of guaranteed hits is known only after the first.
    // With at most 5 rolls and 3 guaranteed, a roll with 2 of those can get 2 + 2 = 4 hits, or 3
    // if its maxRolls is 3. A maxRolls of 0 sets no limit.
    for (RollHit& hit : hits) {
        hit.maxHits = hit.minHits + (NumRollsMax(node) - totalGuaranteed);
        if (hit.roll->maxRolls > 0) {
            hit.maxHits = std::min(hit.maxHits, hit.roll->maxRolls);
        }
    }
    DistributeMinRollsLeft(hits, node.numRollsMin - totalGuaranteed);

    // The order of these steps matters: Normalize reads both weights and rewrites the current one,
    // so the weights must be set before it and summed after it.
    const bool averaged = SimulateControlledRandomAverages(hits, context, numOpenings);
    SetNumMisses(hits, context);
    SetWeight(hits, sourceLevel, context, true);
    SetWeight(hits, sourceLevel, context, false);
    Normalize(hits);
    const int weightSum = GetWeightSum(hits, false);
    const int baseWeightSum = GetWeightSum(hits, true);

    for (const RollHit& hit : hits) {
        if (hit.maxHits == 0) {
            continue;
        }
        // A draft shows each candidate once and as certain, however many hits it could get, so
        // none of its rolls ends up among the random ones.
        const int guaranteed = node.draft ? 1 : hit.minHits;
        const int upper = node.draft ? 1 : hit.maxHits;
        if (upper < guaranteed) {
            GrixLogger::LogError("maxHits < minHits for roll in {}", node.id);
        }
        const ResultNode& result = hit.roll->result;
        if (guaranteed >= 1) {
            // All guaranteed hits are shown as one roll with their amounts multiplied: 2 hits of
            // 3-5 appear as 6-10. A random roll below shows the amounts of a single pick.
            AddRoll(lootNodeVisual.guaranteedRolls,
                    GetRoll(*hit.roll, 1, 1, 1, guaranteed * parentMinAmount * result.min,
                            guaranteed * parentMaxAmount * result.max, sourceLevel, context, numOpenings));
        }
        // A roll can appear in both lists: with 1 to 3 hits it has a guaranteed entry for the
        // first and a random one for the rest.
        if (upper > guaranteed) {
            const float percentage = GetPercentage(hit.weight, weightSum);
            const float basePercentage = GetPercentage(hit.baseWeight, baseWeightSum);
            // Without a simulation the average is the same as the current chance.
            const float averagePercentage = averaged ? hit.averagePercentage : percentage;
            AddRoll(lootNodeVisual.randomRolls,
                    GetRoll(*hit.roll, percentage, basePercentage, averagePercentage, result.min * parentMinAmount,
                            result.max * parentMaxAmount, sourceLevel, context, numOpenings));
        }
    }

    // The picks left once the guaranteed hits are taken off: 2 to 5 rolls with 1 guaranteed leave
    // 1 to 4.
    lootNodeVisual.minRandomRolls = node.numRollsMin - totalGuaranteed;
    lootNodeVisual.maxRandomRolls = NumRollsMax(node) - totalGuaranteed;
}

// Null for a hidden roll or a nested node with nothing to show; AddRoll then leaves it out. A
// hidden roll's weight is still in the sum that the percentages were computed from, so the chances
// of the rolls beside it don't rise.
std::unique_ptr<LootRollVisualization> GetRoll(const LootRoll& lootRoll, float percentage, float basePercentage,
                                               float averagePercentage, int min, int max, int sourceLevel,
                                               const LootCalculatorContext* lootCalculatorContext, int numOpenings) {
    if (lootRoll.IsHidden(sourceLevel, lootCalculatorContext)) {
        return nullptr;
    }

    const ResultNode& result = lootRoll.result;
    auto roll = std::make_unique<LootRollVisualization>();
    if (result.lootNode != nullptr) {
        const LootNode& node = *result.lootNode;
        roll->lootNode = std::make_shared<LootNodeVisualization>();
        roll->lootNode->lootNodeId = node.id;
        roll->lootNode->rarities = node.GetRarities(sourceLevel, lootCalculatorContext);
        roll->lootNode->itemTypes = node.GetTypes(sourceLevel, lootCalculatorContext);
        roll->lootNode->items = node.GetItems(sourceLevel, lootCalculatorContext);
        roll->lootNode->draft = node.draft;
        roll->lootNode->numDrafts = node.numRollsMin;
    }
    roll->chances.percentage = percentage;
    roll->baseChances.percentage = basePercentage;
    roll->averageChances.percentage = averagePercentage;
    roll->min = min;
    roll->max = max;
    roll->item = result.item;
    roll->variableWeight = !lootRoll.weights.empty();
    roll->normalize = lootRoll.normalize;
    roll->minRolls = lootRoll.minRolls;
    roll->maxRolls = lootRoll.maxRolls;

    if (roll->lootNode != nullptr) {
        LootNodeVisualization& nested = *roll->lootNode;
        Populate(nested, result.lootNode, min, max, sourceLevel, lootCalculatorContext, numOpenings);
        if (nested.guaranteedRolls.empty() && nested.randomRolls.empty()) {
            return nullptr;
        }
        const LootContent content =
            LootNodeContentCalculator::GetContent(result.lootNode, sourceLevel, lootCalculatorContext, min, max,
                                                  LootNodeContentCalculator::Filter::ShowAll, false);
        // Replaces the roll's amounts by the range that the node's content shares. This has to
        // come after Populate and GetContent, which need the unchanged amounts as factors.
        GetAmount(content, roll->min, roll->max);
    }
    return roll;
}

void AddRoll(std::vector<LootRollVisualization>& rolls, std::unique_ptr<LootRollVisualization> roll) {
    if (roll != nullptr) {
        rolls.push_back(std::move(*roll));
    }
}

// Finds one range that fits the whole content, with -1 for both when there is none. Entries of 2-4
// and 2-4 give 2 and 4, while 2-4 and 3-3 give -1. Possible and guaranteed items together also
// give -1, and empty content gives 1.
void GetAmount(const LootContent& lootContent, int& min, int& max) {
    min = 1;
    max = 1;
    const bool hasPossible = !lootContent.possibleItems.empty();
    const bool hasGuaranteed = !lootContent.guaranteedItems.empty();
    if (hasPossible && hasGuaranteed) {
        min = -1;
        max = -1;
        return;
    }

    std::vector<std::pair<int, int>> ranges;
    for (const ItemMinMax& entry : lootContent.possibleItems) {
        ranges.emplace_back(entry.min, entry.max);
    }
    for (const auto& [itemId, entry] : lootContent.guaranteedItems) {
        ranges.emplace_back(entry.min, entry.max);
    }
    if (ranges.empty()) {
        return;
    }
    const bool allAgree = std::ranges::all_of(ranges, [&](const auto& range) { return range == ranges.front(); });
    min = allAgree ? ranges.front().first : -1;
    max = allAgree ? ranges.front().second : -1;
}

void SetWeight(std::vector<RollHit>& rollHits, int sourceLevel, const LootCalculatorContext* lootCalculatorContext,
               bool baseWeight) {
    for (RollHit& hit : rollHits) {
        const LootRoll& roll = *hit.roll;
        const int weight = roll.GetWeight(lootCalculatorContext, baseWeight);
        // A roll with equal min and max, such as 2 and 2, is fully covered by its guaranteed hits,
        // so it gets no weight in the random picks.
        const bool fixed = roll.minRolls == roll.maxRolls && roll.minRolls > 0;
        if (weight >= 1 && !fixed && roll.CanDropRandom(sourceLevel, lootCalculatorContext)) {
            (baseWeight ? hit.baseWeight : hit.weight) = weight;
        }
    }
}

int GetWeightSum(const std::vector<RollHit>& rollHits, bool baseWeight) {
    int sum = 0;
    for (const RollHit& hit : rollHits) {
        sum += baseWeight ? hit.baseWeight : hit.weight;
    }
    return sum;
}

// A single weight becomes a list of one, so that the simulation can treat all rolls alike. The
// order is that of `rollHits`, as the results are matched by index.
std::vector<ControlledRandom::RollConfig> CreateRollConfigs(const std::vector<RollHit>& rollHits) {
    std::vector<ControlledRandom::RollConfig> configs;
    for (const RollHit& hit : rollHits) {
        const LootRoll& roll = *hit.roll;
        configs.push_back({.id = roll.rollId,
                           .weights = roll.weights.empty() ? std::vector<int>{roll.weight} : roll.weights,
                           .normalize = roll.normalize});
    }
    return configs;
}

// Puts the base weight at index 0 and the current one at index 1, the layout that Normalize relies
// on when it picks an entry by the number of misses.
std::vector<ControlledRandom::RollConfig> CreateRollConfigs2(const std::vector<RollHit>& rollHits) {
    std::vector<ControlledRandom::RollConfig> configs;
    for (const RollHit& hit : rollHits) {
        configs.push_back(
            {.id = hit.roll->rollId, .weights = {hit.baseWeight, hit.weight}, .normalize = hit.roll->normalize});
    }
    return configs;
}

void Normalize(std::vector<RollHit>& rollHits) {
    std::vector<ControlledRandom::Roll> rolls = ControlledRandomCalculator::CreateRolls(CreateRollConfigs2(rollHits));
    // One miss selects the current weight of each.
    for (ControlledRandom::Roll& roll : rolls) {
        roll.misses = 1;
        roll.UpdateWeightDiff();
    }
    // Runs once every roll has its misses set, because it works on the whole list together.
    ControlledRandomCalculator::Normalize(rolls);
    for (size_t i = 0; i < rollHits.size(); ++i) {
        rollHits[i].weight = rolls[i].GetCurrentWeight();
    }
}

void SetNumMisses(std::vector<RollHit>& rollHits, const LootCalculatorContext* lootCalculatorContext) {
    for (RollHit& hit : rollHits) {
        const LootRoll& roll = *hit.roll;
        if (roll.rollId.empty()) {
            hit.numMisses = 0;
            continue;
        }
        const LootRollState* state =
            lootCalculatorContext != nullptr ? lootCalculatorContext->GetLootRollState(roll.rollId) : nullptr;
        // A roll that the player has no record of starts at its configured index. Without an id no
        // record can be looked up, so the count above is 0.
        hit.numMisses = state != nullptr ? state->numMisses : roll.weightsStartIndex;
    }
}

// If exactly one roll still has room, the remaining minimum picks can only fall on it and become
// guaranteed: with 2 picks left, a roll with 0 to 4 hits changes to 2 to 4. With two or more open
// rolls nothing is certain, so nothing changes.
void DistributeMinRollsLeft(std::vector<RollHit>& rollHits, int minRollsLeft) {
    if (minRollsLeft < 1) {
        return;
    }
    RollHit* open = nullptr;
    for (RollHit& hit : rollHits) {
        if (hit.minHits < hit.maxHits) {
            if (open != nullptr) {
                return;
            }
            open = &hit;
        }
    }
    if (open != nullptr) {
        open->minHits += std::min(open->maxHits - open->minHits, minRollsLeft);
    }
}

// Puts the rolls back to the player's own misses, so that each simulation starts from the same
// point. It leaves the hits alone, and they add up over all the simulations.
void SetStartState(std::vector<ControlledRandom::Roll>& rolls, const std::vector<RollHit>& rollHits) {
    for (size_t i = 0; i < rolls.size(); ++i) {
        rolls[i].misses = rollHits[i].numMisses;
        rolls[i].UpdateWeightDiff();
    }
    ControlledRandomCalculator::Normalize(rolls);
}

bool SimulateControlledRandomAverages(std::vector<RollHit>& rollHits,
                                      const LootCalculatorContext* lootCalculatorContext, int numOpenings) {
    const bool anyWeightList =
        std::ranges::any_of(rollHits, [](const RollHit& hit) { return !hit.roll->weights.empty(); });
    // With a single opening the current chances already are the answer, and without weight lists
    // there is no weight that changes with the misses.
    if (numOpenings <= 1 || !anyWeightList) {
        return false;
    }

    std::vector<ControlledRandom::Roll> rolls = ControlledRandomCalculator::CreateRolls(CreateRollConfigs(rollHits));
    // A generator of its own, so that the averages never touch the game's random state and never change.
    IntBasedMersenneTwister random(simulationSeed);
    // Populate sets the misses only after this call, so they have to be filled in here for
    // SetStartState.
    SetNumMisses(rollHits, lootCalculatorContext);
    for (int simulation = 0; simulation < numSimulations; ++simulation) {
        SetStartState(rolls, rollHits);
        ControlledRandomCalculator::DoRandomRolls(rolls, random, numOpenings);
    }

    // Both factors are converted before multiplying, so a large number of openings can't overflow
    // an int. With 5 openings there are 50000 draws, and 25000 hits give 0.5.
    const float draws = static_cast<float>(numOpenings) * static_cast<float>(numSimulations);
    for (size_t i = 0; i < rollHits.size(); ++i) {
        rollHits[i].averagePercentage = static_cast<float>(rolls[i].hits) / draws;
    }
    return true;
}

void HandleMaxOwnedItems(LootNodeVisualization* lootNode, const LootCalculatorContext* lootCalculatorContext) {
    if (lootNode == nullptr || lootCalculatorContext == nullptr) {
        return;
    }
    // The lists come first because the sum below reads the maxRolls that they lower.
    HandleMaxOwnedItems(lootNode->randomRolls, lootCalculatorContext);
    HandleMaxOwnedItems(lootNode->guaranteedRolls, lootCalculatorContext);

    // When every random roll is capped, there are no more picks than their caps together.
    int sum = 0;
    bool allCapped = true;
    for (const LootRollVisualization& roll : lootNode->randomRolls) {
        // A maxRolls of 0 means no limit, so one such roll leaves the number of picks open. With
        // no random rolls at all, the sum stays 0 and the picks are limited to 0.
        if (roll.maxRolls == 0) {
            allCapped = false;
            break;
        }
        sum += roll.maxRolls;
        if (sum < 0) {
            GrixLogger::LogError("Max random rolls < 0 {}", sum);
        }
    }
    if (allCapped) {
        lootNode->minRandomRolls = std::min(lootNode->minRandomRolls, sum);
        lootNode->maxRandomRolls = std::min(lootNode->maxRandomRolls, sum);
    }
}

void HandleMaxOwnedItems(std::vector<LootRollVisualization>& rolls,
                         const LootCalculatorContext* lootCalculatorContext) {
    for (LootRollVisualization& roll : rolls) {
        if (roll.lootNode != nullptr) {
            HandleMaxOwnedItems(roll.lootNode.get(), lootCalculatorContext);
        }
        if (roll.item == nullptr) {
            continue;
        }
        const std::optional<int> cap = GetCap(*roll.item, lootCalculatorContext);
        if (!cap) {
            continue;
        }
        roll.min = std::min(roll.min, *cap);
        roll.max = std::min(roll.max, *cap);
        if (roll.min >= 1) {
            // Rounds up, as the last pick may be cut short: a cap of 10 with 4 a pick allows (10 -
            // 1) / 4 + 1 = 3 picks. The min is already at most the cap, and the test for 1 or more
            // prevents a division by 0.
            const int rollsLeft = (*cap - 1) / roll.min + 1;
            roll.minRolls = std::min(roll.minRolls, rollsLeft);
            // The 0 for no limit needs its own case, since the smaller of 0 and `rollsLeft` would
            // keep it unlimited.
            roll.maxRolls = roll.maxRolls == 0 ? rollsLeft : std::min(roll.maxRolls, rollsLeft);
        }
    }
}

// Goes through the whole tree and logs each problem instead of stopping at the first. Chances that
// don't suit their list are only warned about and don't make the tree invalid.
bool Validate(const LootNodeVisualization* lootNode, bool root) {
    if (lootNode == nullptr) {
        return true;
    }
    const LootNodeVisualization& node = *lootNode;
    bool valid = true;
    if (node.minRandomRolls < 0) {
        GrixLogger::LogError("lootNode.minRandomRolls < 0 for {}", node.lootNodeId);
        valid = false;
    }
    if (node.maxRandomRolls < 0) {
        GrixLogger::LogError("lootNode.maxRandomRolls < 0 for {}", node.lootNodeId);
        valid = false;
    }
    for (const LootRollVisualization& roll : node.guaranteedRolls) {
        valid = Validate(roll, node.lootNodeId) && valid;
        if (roll.chances.percentage < certain) {
            GrixLogger::LogWarning("Guaranteed roll has {} chance in {}", roll.chances.percentage, node.lootNodeId);
        }
    }
    for (const LootRollVisualization& roll : node.randomRolls) {
        valid = Validate(roll, node.lootNodeId) && valid;
        if (roll.chances.percentage > certain) {
            GrixLogger::LogWarning("Random roll has {} chance in {}", roll.chances.percentage, node.lootNodeId);
        }
    }
    // The same state that Prune turns into a guaranteed roll, so a nested node that is still in it
    // was not pruned.
    if (!root && node.guaranteedRolls.empty() && node.randomRolls.size() == 1 &&
        node.sumRandomVisualPercentages >= 1.0f && node.minRandomRolls == 1 && node.maxRandomRolls == 1) {
        GrixLogger::LogError("Only one random roll with 100%, should have been pruned for {}", node.lootNodeId);
        valid = false;
    }
    return valid;
}

bool Validate(const LootRollVisualization& roll, const std::string& logHint) {
    bool valid = true;
    // Only an item's roll must have amounts of 0 or more; a node's roll may hold the -1 that
    // GetAmount sets for mixed content.
    if (roll.item != nullptr && (roll.min < 0 || roll.max < 0)) {
        GrixLogger::LogError("Roll with item has min {} max {} for {}", roll.min, roll.max, logHint);
        valid = false;
    }
    if (roll.lootNode != nullptr) {
        valid = Validate(roll.lootNode.get(), false) && valid;
    }
    return valid;
}

float GetPercentage(int weight, int weightSum) {
    // Without any weight the roll counts as certain, which also avoids dividing by 0. Otherwise a
    // weight of 1 in a sum of 4 gives 0.25.
    if (weightSum < 1) {
        return 1;
    }
    return static_cast<float>(weight) / static_cast<float>(weightSum);
}

// Divides positive numbers rounding up, without going through floats: 7 by 3 gives 6 / 3 + 1 = 3,
// and 6 by 3 gives 5 / 3 + 1 = 2.
int IntDivideCeil(int numerator, int denominator) {
    if (denominator < 1) {
        return 0;
    }
    return (numerator - 1) / denominator + 1;
}

}  // namespace LootVisualization
}  // namespace grix
