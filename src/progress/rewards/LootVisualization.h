#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "content/items/ItemType.h"

namespace grix {

struct ItemConfig;
struct Loot;
struct LootCalculatorContext;
struct LootNode;
struct LootRoll;
struct LootRollVisualization;
struct LootContent;

namespace ControlledRandom {
struct Roll;
struct RollConfig;
}  // namespace ControlledRandom

/// One way of telling the chance of a roll.
struct LootRollVisualizationChances {
    /// The roll's share among its siblings.
    float percentage = 0;
    /// The chance that what the roll points to gives something.
    float resultPercentage = 0;
    float hitPercentage = 0;
    /// What the screen shows.
    float visualPercentage = 0;

    /// Sets the three from the result's chance; returns the hit chance.
    float Update(float result);
};

/// A loot node as the loot popups show it: what is certain, what may come with which chance, and how many picks.
/// Built by LootVisualization, read by the screens.
struct LootNodeVisualization {
    std::string lootNodeId;
    int minRandomRolls = 0;
    int maxRandomRolls = 0;
    bool draft = false;
    /// How many stacks a draft offers.
    int numDrafts = 0;
    std::vector<LootRollVisualization> guaranteedRolls;
    std::vector<LootRollVisualization> randomRolls;
    float sumRandomVisualPercentages = 0;
    float sumRandomVisualBasePercentages = 0;
    // What a nested node can give; the root leaves them empty.
    std::vector<Rarity> rarities;
    std::vector<ItemType> itemTypes;
    std::vector<const ItemConfig*> items;

    float CalcHitPercentage(bool root, int chanceType);
    /// Shows each roll's chance as its share of what the node gives.
    void AbsorbMissPercentage(int chanceType, float hitPercentage);
    /// Folds away levels that hold nothing to choose.
    void Prune();
    static void PruneRoll(LootRollVisualization& roll);
    /// The one roll that could stand for the whole node, or null.
    LootRollVisualization* CanPrune();
    void Set(const LootNodeVisualization& other);
    /// The one item that every roll gives, or null.
    const ItemConfig* GetOnlyItem() const;
};

/// One roll as the loot popups show it.
struct LootRollVisualization {
    enum ChanceType { Chances = 0, BaseChances = 1, AverageChances = 2 };

    /// With the player's misses.
    LootRollVisualizationChances chances;
    /// With the starting weights.
    LootRollVisualizationChances baseChances;
    /// Over several openings at once.
    LootRollVisualizationChances averageChances;
    /// The weight changes with misses.
    bool variableWeight = false;
    bool normalize = false;
    int minRolls = 0;
    int maxRolls = 0;
    /// -1 and -1 for mixed amounts.
    int min = 1;
    int max = 1;
    std::shared_ptr<LootNodeVisualization> lootNode;
    const ItemConfig* item = nullptr;

    float CalcHitPercentage(int chanceType);
    /// Null, and an error, for an unknown type.
    LootRollVisualizationChances* GetChances(int chanceType);
    const LootRollVisualizationChances* GetChances(int chanceType) const;
    const ItemConfig* GetOnlyItem() const;
    LootRollVisualization* CanPrune();
    std::string GetDebugName() const;
};

/// Turns a loot node, and the fixed table beside it, into the tree that the loot popups show. Nothing is rolled; the
/// average chances come from a simulation with its own fixed seed, so they are the same on every call.
namespace LootVisualization {

/// A content roll while its node is worked out.
struct RollHit {
    const LootRoll* roll = nullptr;
    int minHits = 0;
    int maxHits = 0;
    float averagePercentage = 0;
    int weight = 0;
    int baseWeight = 0;
    int numMisses = 0;
};

/// Null for a null node. `numOpenings` above 1 simulates the average chances of opening that many at once.
std::shared_ptr<LootNodeVisualization> GetVisualization(const LootNode* lootNode, const Loot* loot, int sourceLevel,
                                                        const LootCalculatorContext* lootCalculatorContext,
                                                        int numOpenings);
void Populate(LootNodeVisualization& lootNodeVisual, const LootNode* lootNode, int parentMinAmount, int parentMaxAmount,
              int sourceLevel, const LootCalculatorContext* lootCalculatorContext, int numOpenings);
/// Null for a roll that shows nothing.
std::unique_ptr<LootRollVisualization> GetRoll(const LootRoll& lootRoll, float percentage, float basePercentage,
                                               float averagePercentage, int min, int max, int sourceLevel,
                                               const LootCalculatorContext* lootCalculatorContext, int numOpenings);
void AddRoll(std::vector<LootRollVisualization>& rolls, std::unique_ptr<LootRollVisualization> roll);
/// The amounts that all items of the content share, or -1 and -1.
void GetAmount(const LootContent& lootContent, int& min, int& max);

void SetWeight(std::vector<RollHit>& rollHits, int sourceLevel, const LootCalculatorContext* lootCalculatorContext,
               bool baseWeight);
int GetWeightSum(const std::vector<RollHit>& rollHits, bool baseWeight);
void Normalize(std::vector<RollHit>& rollHits);
void SetNumMisses(std::vector<RollHit>& rollHits, const LootCalculatorContext* lootCalculatorContext);
void DistributeMinRollsLeft(std::vector<RollHit>& rollHits, int minRollsLeft);
/// One controlled roll per hit from the content's weight lists, for the simulation.
std::vector<ControlledRandom::RollConfig> CreateRollConfigs(const std::vector<RollHit>& rollHits);
/// One controlled roll per hit whose weights are the base and the current weight, for the normalisation.
std::vector<ControlledRandom::RollConfig> CreateRollConfigs2(const std::vector<RollHit>& rollHits);
/// Back to the hits' misses, normalised.
void SetStartState(std::vector<ControlledRandom::Roll>& rolls, const std::vector<RollHit>& rollHits);
/// False when there is nothing to average.
bool SimulateControlledRandomAverages(std::vector<RollHit>& rollHits,
                                      const LootCalculatorContext* lootCalculatorContext, int numOpenings);

void HandleMaxOwnedItems(LootNodeVisualization* lootNode, const LootCalculatorContext* lootCalculatorContext);
void HandleMaxOwnedItems(std::vector<LootRollVisualization>& rolls, const LootCalculatorContext* lootCalculatorContext);
/// Logs what is wrong; warnings do not fail it.
bool Validate(const LootNodeVisualization* lootNode, bool root);
bool Validate(const LootRollVisualization& roll, const std::string& logHint);

/// 1 when the sum is below 1.
float GetPercentage(int weight, int weightSum);
/// Rounds up; 0 for a denominator below 1. A numerator of 0 gives 1 for denominators above 1.
int IntDivideCeil(int numerator, int denominator);

}  // namespace LootVisualization
}  // namespace grix
