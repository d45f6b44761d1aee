/*
 * Checks weighted rolls in which an outcome can grow likelier the longer it is missed. Such an
 * outcome climbs through its list of weights with each miss and returns to the first on a hit,
 * while outcomes marked normalize shrink to keep the total constant. Rolls are changed in place,
 * so the tests create them anew for each independent case.
 */
#include <gtest/gtest.h>

#include "core/math/IntBasedMersenneTwister.h"
#include "progress/items/ControlledRandomCalculator.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using ControlledRandom::Roll;
using ControlledRandom::RollConfig;

std::vector<int> Weights(const std::vector<Roll>& rolls) {
    std::vector<int> weights;
    for (const Roll& roll : rolls) {
        weights.push_back(roll.GetCurrentWeight());
    }
    return weights;
}

/// Draws the same number every time.
class FixedRandom : public IntBasedMersenneTwister {
public:
    explicit FixedRandom(int value) : IntBasedMersenneTwister(0), value(value) {}
    int Next(int) override { return value; }
    int Next(int, int) override { return value; }

private:
    int value;
};

std::vector<Roll> TwoNormalAndOneAdaptive() {
    return ControlledRandomCalculator::CreateRolls({
        {.id = "a", .weights = {60}, .normalize = true},
        {.id = "b", .weights = {30}, .normalize = true},
        {.id = "pity", .weights = {10, 20, 40}, .normalize = false},
    });
}

TEST(ControlledRandom, NormalOutcomesGiveUpWhatAMissingOneGains) {
    std::vector<Roll> rolls = TwoNormalAndOneAdaptive();
    // One miss takes pity from 10 to 20, and the normal outcomes give up those 10 by share: 60 −
    // 6.67 rounds to 53 and 30 − 3.33 to 27. The hit on pity further down restores the first
    // weights.
    ControlledRandomCalculator::DoRoll(rolls, 0, false);
    EXPECT_EQ(Weights(rolls), (std::vector<int>{53, 27, 20}));
    EXPECT_EQ(ControlledRandomCalculator::GetTotalWeights(rolls), 100);

    ControlledRandomCalculator::DoRoll(rolls, 2, false);
    EXPECT_EQ(Weights(rolls), (std::vector<int>{60, 30, 10}));
    EXPECT_EQ(rolls[2].hits, 1);
    EXPECT_EQ(rolls[0].misses, 1);
}

TEST(ControlledRandom, TheLastWeightHoldsAfterTheList) {
    const RollConfig pity{.weights = {10, 20, 40}};
    // Four misses lie past the three weights, so the last one counts: 40 − 10 = 30. An empty list
    // gives 0.
    EXPECT_EQ(pity.CalcWeightDiff(4), 30);
    EXPECT_EQ(RollConfig().CalcWeightDiff(2), 0);

    std::vector<Roll> rolls = ControlledRandomCalculator::CreateRolls({pity, {.id = "other", .weights = {5}}});
    ControlledRandomCalculator::DoRolls(rolls, {1, 1, 1, 1});
    EXPECT_EQ(rolls[0].GetCurrentWeight(), 40) << "without normal outcomes the total grows";
}

TEST(ControlledRandom, AHitOutsideTheRollsCountsAsAMissForAll) {
    std::vector<Roll> rolls = TwoNormalAndOneAdaptive();
    TestLog::ExpectError("Hit 3 >= num rolls 3");
    ControlledRandomCalculator::DoRoll(rolls, 3, false);
    EXPECT_EQ(rolls[0].misses, 1);
    EXPECT_EQ(rolls[2].misses, 1);
}

TEST(ControlledRandom, ARandomRollPicksTheOutcomeWhoseShareHoldsTheDraw) {
    // The shares follow one another, 0 to 59, 60 to 89 and 90 to 99, and the cases stand on both
    // edges of each.
    const struct {
        int drawn;
        int outcome;
    } cases[] = {{0, 0}, {59, 0}, {60, 1}, {89, 1}, {90, 2}, {99, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        std::vector<Roll> rolls = TwoNormalAndOneAdaptive();
        FixedRandom random(c.drawn);
        ControlledRandomCalculator::DoRandomRoll(rolls, random);
        EXPECT_EQ(rolls[c.outcome].hits, 1);
    }
}

TEST(ControlledRandom, EstimatesTheChanceOfAHit) {
    const RollConfig pity{.weights = {10, 20, 40}};
    EXPECT_FLOAT_EQ(pity.GetChance(0, 100, false), 0.1f);
    // The first argument counts the rolls after the first, so 1 means two factors and 2 means
    // three. With the flag true the weights used are 10, 10 and 20: 1 − 0.9 · 0.9 · 0.8 = 0.352.
    EXPECT_FLOAT_EQ(pity.GetChance(1, 100, false), 1 - 0.9f * 0.9f);
    EXPECT_FLOAT_EQ(pity.GetChance(1, 100, true), 1 - 0.9f * 0.9f) << "the first roll adds nothing yet";
    EXPECT_FLOAT_EQ(pity.GetChance(2, 100, true), 1 - 0.9f * 0.9f * 0.8f);
}

}  // namespace
}  // namespace grix
