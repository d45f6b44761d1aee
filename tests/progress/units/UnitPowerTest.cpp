/*
 * Checks how stats become a single power number, and how rank, filled rune slots, level, idols and
 * buffs become the stats a unit spawns with. The base fixture sets a strength factor of 100
 * against a result counted in hundredths, so expected powers can be read straight off the
 * strengths. The spawn tests derive from it, share its content and add one unit with a three-rank
 * upgrade table. Expected values are written as sums whose parts show which source contributed
 * what.
 */
#include <gtest/gtest.h>

#include "content/heroes/HeroStatsTable.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitSpawnStats.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class UnitPower : public testing::Test {
protected:
    UnitPower() {
        // With a strength factor of 100, a unit's power is its strength.
        test.content.unitPowerCalculationFactors = {.strength = 100};
    }

    // Rank and filled slots are written after the factory has returned, so nothing the factory
    // derived reflects them. A test that needs final ability stats sets those by hand too.
    UnitConfig Configured(const UnitTypeConfig& type, int rank = 0, std::vector<int> filledRuneSlots = {}) {
        UnitConfig unit = UnitConfigFactory::CreateUnitConfig(type, nullptr, test.content);
        unit.rank = rank;
        unit.filledRuneSlots = std::move(filledRuneSlots);
        return unit;
    }

    TestPlayer test;
};

// Each factor has its own value, so a factor applied to the wrong stat shifts the sum. That sum is
// 1405 hundredths and gives 14; it lies so close above 1400 that leaving out any one term would
// give 13.
TEST_F(UnitPower, WeighsEachStatByTheFactorsAndTheAttackDelay) {
    test.content.unitPowerCalculationFactors = {
        .strength = 100, .crit = 2, .block = 3, .fuse = 4, .link = 5, .shape = 6, .large = 7, .growth = 8};
    const UnitStats stats{.strength = 10,
                          .growth = 3,
                          .linkedBonus = 4,
                          .fuseBonus = 7,
                          .attackDelay = 2,
                          .critChance = 2,
                          .blockChance = 1,
                          .large = 5,
                          .shape = 6};

    // Per strength 100 + 1 × 3 × 3 + 2 × 2 × 2 = 117; then growth 3 × 4 × 8, link 4 × 2 × 5, large 35, shape 36 and
    // fuse 28, in hundredths.
    EXPECT_EQ(UnitCalculator::GetPowerFromStats(test.content, stats), (1170 + 96 + 40 + 35 + 36 + 28) / 100);
}

// The delay enters as 4 minus attackDelay. In the last case that is -1: the crit cancels the
// strength, 100 × (1 - 1) = 0, and the links give 100 × -1 = -100 hundredths, hence -1. The case
// of -150 tells truncation from rounding down, which would give -2.
TEST_F(UnitPower, TruncatesTowardZeroAndTurnsSlowUnitsNegative) {
    test.content.unitPowerCalculationFactors = {.strength = 1, .crit = 1, .link = 1};
    const struct {
        UnitStats stats;
        int power;
    } cases[] = {
        {{.strength = 12345}, 123},
        {{.strength = -150}, -1},
        // At a delay of 4 crits and links count for nothing, beyond it against the unit.
        {{.strength = 100, .linkedBonus = 100, .attackDelay = 4, .critChance = 50}, 1},
        {{.strength = 100, .linkedBonus = 100, .attackDelay = 5, .critChance = 1}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        EXPECT_EQ(UnitCalculator::GetPowerFromStats(test.content, c.stats), c.power);
    }
}

// At rank 1 the spell already counts and the attack does not yet. An ability's power is scaled by
// its multiplier in percent, so the spell gives 20 × 50 / 100 = 10, and the unit's own strength of
// 10 is added to that.
TEST_F(UnitPower, AbilitiesCountOnceTheirRankIsReached) {
    UnitTypeConfig& type = test.AddUnit("unit_fox", UnitElement::RED);
    UnitConfig unit = Configured(type, 1);
    unit.finalAttackStats = {.power = 30, .powerPowerMultiplier = 100};
    unit.finalSpellStats = {.power = 20, .powerPowerMultiplier = 50};

    EXPECT_EQ(UnitCalculator::GetAbilityPower(unit, UnitAbility::Attack), 0);
    EXPECT_EQ(UnitCalculator::GetAbilityPower(unit, UnitAbility::Spell), 10);
    EXPECT_EQ(UnitCalculator::GetUnitPower(unit, test.content, false, true, true), 10 + 10);

    unit.forceSkillsUnlocked = true;
    EXPECT_EQ(UnitCalculator::GetAbilityPower(unit, UnitAbility::Attack), 30);
    // With the fourth argument false the abilities stay out of the total, even when they are
    // unlocked, and only the strength of 10 remains.
    EXPECT_EQ(UnitCalculator::GetUnitPower(unit, test.content, false, false, true), 10);
}

// Three units are scaled by 4 / 3, multiplying before dividing: 301 × 4 = 1204, then 401. Dividing
// first would give 400, which is why one strength is 101 and the sum is no multiple of three.
TEST_F(UnitPower, ATeamOfFewerThanFourIsJudgedAsAFullOne) {
    std::vector<UnitConfig> lineup;
    for (const int strength : {100, 100, 101}) {
        UnitTypeConfig& type = test.AddUnit("unit_" + std::to_string(lineup.size()), UnitElement::RED);
        type.baseStats->strength = strength;
        lineup.push_back(Configured(type));
    }

    EXPECT_EQ(UnitCalculator::GetTeamPower(lineup, test.content, HeroStatsData(), true, true), 301 * 4 / 3);
    // The fourth argument switches the scaling off, which leaves the plain sum. An empty team
    // gives 0 instead of dividing by its size.
    EXPECT_EQ(UnitCalculator::GetTeamPower(lineup, test.content, HeroStatsData(), false, true), 301);
    EXPECT_EQ(UnitCalculator::GetTeamPower({}, test.content, HeroStatsData(), true, true), 0);

    // The hero's health is weighed in hundredths as well: 40 × 50 / 100 = 20 on top of the units.
    test.content.heroPowerCalculationFactors = {.hp = 50};
    EXPECT_EQ(UnitCalculator::GetTeamPower(lineup, test.content, HeroStatsData{.health = 40}, false, true), 301 + 20);
}

TEST_F(UnitPower, IdolPowerIsWhatTheIdolAddsToItsEmptiedSlot) {
    UnitTypeConfig& type = test.AddUnit("unit_fox", UnitElement::RED);
    // The modifier is a chain of optionals, so each level has to be emplaced before the strength
    // inside it can be set. The returned reference stays in use after the next idol is added, so
    // the content must not move its items.
    const auto addIdol = [&](const std::string& id, int strength) -> const ItemConfig& {
        ItemConfig& idol = test.AddItem(id, ItemType::Idol);
        idol.idol.emplace().slot = IdolSlot::Left;
        idol.idol->unitModifier.emplace().addStats.emplace().stats.emplace().strength = strength;
        return idol;
    };
    const ItemConfig& small = addIdol("idol_small", 5);
    const ItemConfig& large = addIdol("idol_large", 8);
    test.Bind();

    UnitProgress& fox = *test.player.units.AddUnit(&type, false, false);
    EXPECT_EQ(UnitCalculator::CalculateIdolPower(&small, &type, test.content, test.player), 5);

    fox.SetIdol(IdolSlot::Left, small.id);
    test.player.items.AddItem(small.id, 1, true);
    // The idol worn shows what it adds, not nothing; a candidate is measured against the same empty slot.
    EXPECT_EQ(UnitCalculator::CalculateIdolPower(&small, &type, test.content, test.player), 5);
    EXPECT_EQ(UnitCalculator::CalculateIdolPower(&large, &type, test.content, test.player), 8);

    // Wearing the stronger idol must not turn the weaker one negative: small still counts 5, not 5
    // - 8.
    fox.SetIdol(IdolSlot::Left, large.id);
    EXPECT_EQ(UnitCalculator::CalculateIdolPower(&small, &type, test.content, test.player), 5);
    EXPECT_EQ(UnitCalculator::CalculateIdolPower(&large, &type, test.content, test.player), 8);
}

// Adds a unit whose runes, wall form and large form can be told apart in the spawned stats.
class SpawnStats : public UnitPower {
protected:
    SpawnStats() {
        UnitUpgradeTableConfig& table = type.upgradeTable.emplace();
        // Strength runes are worth 1, 10 and 100 by rank and spell power runes 2 and 200, so a sum
        // shows which ranks were counted.
        table.ranks = {{.slots = {{UnitUpgrade::Strength, 1}, {UnitUpgrade::SpellPower, 2}}},
                       {.slots = {{UnitUpgrade::Strength, 10}}},
                       {.slots = {{UnitUpgrade::Strength, 100}, {UnitUpgrade::SpellPower, 200}}}};
        // The wall form has a base strength of its own, so 50 in a result means that neither the
        // column's strength of 10 nor any strength bonus went in.
        test.AssetOf(type).data.baseStats.wall = {.strength = 50};
    }

    // Leaves out idols, buffs and absolute stats, so that only form, rank, filled slots and level
    // decide the result.
    UnitStats At(UnitForm form, int rank, std::vector<int> filled, int level = 0) const {
        return UnitCalculator::GetSpawnStats(type, form, rank, filled, {}, level, nullptr, nullptr);
    }

    // Initialised after the base fixture has built its player and before the constructor body,
    // which fills in the upgrade table.
    UnitTypeConfig& type = test.AddUnit("unit_fox", UnitElement::RED);
};

// Runes of passed ranks count without being listed as filled, while on the current rank only the
// listed slots do. Slot 1 of rank 2 is the spell power of 200; the strength of 100 in slot 0 stays
// out.
TEST_F(SpawnStats, RunesOfPassedRanksAndFilledSlotsReachOnlyTheirForms) {
    // Rank 2 with its second slot filled: all of ranks 0 and 1, and 200 spell power.
    const UnitStats column = At(UnitForm::Column, 2, {1});
    EXPECT_EQ(column.strength, 10 + 1 + 10);
    EXPECT_EQ(column.spellPower, 2 + 200);

    const UnitStats wall = At(UnitForm::Wall, 2, {1});
    EXPECT_EQ(wall.strength, 50) << "strength runes do not reach a wall";
    EXPECT_EQ(wall.spellPower, 2 + 200);

    // The base form takes no runes at all, so rank 2 with a filled slot equals rank 0 with none.
    EXPECT_EQ(At(UnitForm::Base, 2, {1}), At(UnitForm::Base, 0, {}));
    EXPECT_EQ(At(UnitForm::Column, 2, {1}, 3).strength, 10) << "a level replaces the runes";
}

TEST_F(SpawnStats, IdolsAndBuffsCountByForm) {
    ItemConfig& idol = test.AddItem("idol", ItemType::Idol);
    UnitStats& idolStats = idol.idol.emplace().unitModifier.emplace().addStats.emplace().stats.emplace();
    idolStats = {.strength = 4, .spellPower = 5, .critChance = 6};
    // The null entry stands for a slot without an idol and must be skipped.
    const std::vector<const ItemConfig*> idols{nullptr, &idol};
    const UnitStats buff{.strength = 7};
    // A value of -9000 leaves the calculated stat as it is, whereas another value replaces it. So
    // the column keeps its strength of 21 and takes over the attack delay of 1.
    UnitStats absolute{.attackDelay = 1};
    for (int UnitStats::* stat :
         {&UnitStats::strength, &UnitStats::spellPower, &UnitStats::growth, &UnitStats::linkedBonus,
          &UnitStats::fuseBonus, &UnitStats::strengthCeiling, &UnitStats::critChance, &UnitStats::blockChance,
          &UnitStats::large, &UnitStats::shape}) {
        absolute.*stat = -9000;
    }

    const UnitStats column = UnitCalculator::GetSpawnStats(type, UnitForm::Column, 0, {}, idols, 0, &buff, &absolute);
    EXPECT_EQ(column.strength, 10 + 4 + 7);
    EXPECT_EQ(column.critChance, 6);
    EXPECT_EQ(column.attackDelay, 1);

    // A wall gets the idol's spell power and crit chance, but neither the idol's strength of 4 nor
    // the buff's 7.
    const UnitStats wall = UnitCalculator::GetSpawnStats(type, UnitForm::Wall, 0, {}, idols, 0, &buff, &absolute);
    EXPECT_EQ(wall.strength, 50);
    EXPECT_EQ(wall.spellPower, 5);
    EXPECT_EQ(wall.critChance, 6);
}

// The large form adds one turn to the delay, capped at three: 1 becomes 2, 0 becomes 1 and 3 stays
// 3. Its strength is the base 10 plus the large bonus of 5.
TEST_F(SpawnStats, TheLargeFormIsSlowerButNeverBeyondThreeTurns) {
    for (const auto& [delay, largeDelay] : {std::pair{1, 2}, {3, 3}, {0, 1}}) {
        SCOPED_TRACE(delay);
        type.baseStats->attackDelay = delay;
        type.baseStats->large = 5;
        const UnitStats large = At(UnitForm::Large2x2, 0, {});
        EXPECT_EQ(large.attackDelay, largeDelay);
        EXPECT_EQ(large.strength, 10 + 5);
        EXPECT_EQ(large.growth, 1);
    }
}

}  // namespace
}  // namespace grix
