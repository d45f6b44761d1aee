/*
 * Checks the lookups and the score arithmetic of the bounty, crusade and treasure cave configs.
 * Apart from the urn case, which goes through a `GameConfig`, the cases build small configs by
 * hand, without the parser, and ask them directly. Many of the expected values lie on an edge:
 * ties, exact halves, caps, a zero divisor, or an index just outside a list.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(BountiesConfig, SortsByRarityAndKeepsTheOrderOfTies) {
    const BountyConfig first{.rarity = Rarity::Epic};
    const BountyConfig rare{.rarity = Rarity::Rare};
    const BountyConfig second{.rarity = Rarity::Epic};
    const BountiesConfig mode{{{"first", &first}, {"rare", &rare}, {"second", &second}}};

    // The flag turns the order of the rarities round but not that of ties, so the second list is
    // not the first one reversed: `first` stays ahead of `second` in both.
    EXPECT_EQ(mode.GetBounties(true), (std::vector{&rare, &first, &second}));
    EXPECT_EQ(mode.GetBounties(false), (std::vector{&first, &second, &rare}));

    TestLog::ExpectError("Failed to get bounty config: gone");
    EXPECT_EQ(mode.GetBounty("gone"), nullptr);
}

TEST(BountyConfig, CountsSetsAcrossTiers) {
    BountyConfig bounty;
    for (const size_t numSets : {3, 2, 4}) {
        bounty.tiers.emplace_back().sets.resize(numSets);
    }

    // Running totals of the sets with a leading 0: 3, then 3 + 2 = 5, then 5 + 4 = 9.
    EXPECT_EQ(bounty.GetTierThresholds(), (std::vector{0, 3, 5, 9}));
    EXPECT_EQ(bounty.GetBountySet(1, 2), nullptr);
    EXPECT_EQ(bounty.GetBountySet(-1, 0), nullptr);
}

TEST(CrusadeTierConfig, CountsEncountersThroughItsSets) {
    const CrusadeTierConfig tier{{{.encounters = {{.power = 1}, {.power = 2}}}, {}, {.encounters = {{.power = 3}}}}};

    EXPECT_EQ(tier.GetNumEncounters(), 3);
    // Index 2 passes over the two encounters of the first set and the empty second set to land on
    // the only one of the third.
    EXPECT_EQ(tier.GetEncounter(2)->power, 3);
    EXPECT_EQ(tier.GetEncounter(3), nullptr);
    EXPECT_EQ(tier.GetEncounter(-1), nullptr);
}

TEST(CrusadeSacrificerConfig, RoundsItsLevelToEvenAndItsHealthHalfUp) {
    const CrusadeSacrificerConfig sacrificer{0.5F, 0.01F, 1000, 150};

    // 0.5 + 0.01 * power gives 1.5 for 100 and 2.5 for 200, and both go to the even 2. A negative
    // level stops at 0.
    EXPECT_EQ(sacrificer.GetSacrificerLevelFromPower(100), 2);
    EXPECT_EQ(sacrificer.GetSacrificerLevelFromPower(200), 2);
    EXPECT_EQ(sacrificer.GetSacrificerLevelFromPower(-900), 0);
    EXPECT_EQ(sacrificer.GetSacrificerHp(3), 1005);
}

TEST(TreasureCaves, ASimulationScoresByPowerUpToTheTarget) {
    const TreasureCavesSetConfig set{.encounterPower = 1000, .scoreTarget = 300};
    // The score is a third of target * power / encounterPower: 300 * 1500 / 1000 / 3 = 150. Power
    // 25 gives 2.5, which becomes 3, and 6000 would give 600 but for the cap at the target.
    EXPECT_EQ(set.GetSimulationScore(1500), 150);
    EXPECT_EQ(set.GetSimulationScore(25), 3);
    EXPECT_EQ(set.GetSimulationScore(6000), 300);

    const TreasureCavesSetConfig large{.encounterPower = 100'000, .scoreTarget = 30'000};
    EXPECT_EQ(large.GetSimulationScore(100'000), 10'000) << "score times power is beyond 32 bits";

    const TreasureCavesSetConfig free{.encounterPower = 0, .scoreTarget = 300};
    EXPECT_EQ(free.GetSimulationScore(0), 300) << "a set that asks for no power";
    EXPECT_EQ(free.GetSimulationScore(50), 300);
}

TEST(TreasureCaves, ScoresAndRewardsGoByTheScoreItems) {
    const ItemConfig ore{.id = "ore"};
    const ItemConfig gem{.id = "gem"};
    const TreasureCaveConfig cave{
        .tiers = {{.sets = {{.encounterPower = 10, .scoreTarget = 5}, {.encounterPower = 20, .scoreTarget = 7}}},
                  {.sets = {{.encounterPower = 30, .scoreTarget = 11}}}},
        .scoreItems = {&ore, &gem},
        .lootToScoreFactor = 10,
    };
    const LootResult loot{{{&ore, 2}, {&gem, 1}}};

    EXPECT_EQ(TreasureCaveConfigExtension::GetScore(cave, &loot), 30);
    // A score is shared out among the score items and the remainder dropped: 11 over two items
    // leaves 5 each, and the 7 of the next check leaves 3.
    EXPECT_EQ(LootResult::GetLootString(cave.GetMaxSimulationReward()), "ore:5, gem:5, ");
    EXPECT_EQ(cave.GetSimulationReward(*cave.GetSet(0, 1), 60)->GetItem("gem")->min, 3);
    // Three times a set's power has to be beaten, not just met: 60 equals 3 * 20 and stays with
    // the first set's 5, while 61 moves on to 7. A power that beats no set gives the last set's
    // 11.
    EXPECT_EQ(cave.GetMaxScoreForSetWithSimulationPower(60), 5);
    EXPECT_EQ(cave.GetMaxScoreForSetWithSimulationPower(61), 7);
    EXPECT_EQ(cave.GetMaxScoreForSetWithSimulationPower(1), 11);
}

TEST(TreasureCaves, UrnsAreWorthMoreInWeakSets) {
    GameConfig content;
    content.treasureCaves->smallUrnBaseScore = 1;
    content.treasureCaves->mediumUrnBaseScore = 10;
    content.treasureCaves->largeUrnBaseScore = 100;
    const auto getScores = [&](int encounterPower, int targetScore) {
        std::array<int, 3> scores = {};
        const TreasureCavesSetConfig set{.encounterPower = encounterPower, .scoreTarget = 300};
        set.GetUrnScores(content, targetScore, scores[0], scores[1], scores[2]);
        return scores;
    };

    // The base scores 1, 10 and 100 times 1.5, where the small urn's 1.5 becomes 2. The weaker set
    // below multiplies them by 3, and a target score of 0 leaves every urn at 0.
    EXPECT_EQ(getScores(2500, 200), (std::array{2, 15, 150}));
    EXPECT_EQ(getScores(1000, 200), (std::array{3, 30, 300}));
    EXPECT_EQ(getScores(1000, 0), (std::array{0, 0, 0}));
}

}  // namespace
}  // namespace grix
