/*
 * Checks how units are ranked by power and dealt into line-ups. The fixture makes a unit's power
 * equal its strength, so expected results can be read straight from the numbers passed in. Tests
 * first add units to the content, then bind, which also gives the player the units marked as
 * owned, and only then ask the calculator.
 */
#include <gtest/gtest.h>

#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class StrongestUnits : public testing::Test {
protected:
    StrongestUnits() {
        // With a strength factor of 100, a unit's power is its strength.
        test.content.unitPowerCalculationFactors = {.strength = 100};
    }

    // The id is built from colour and strength, so two units of one colour need different
    // strengths to get separate ids. The returned pointer refers to the unit in the content, which
    // lets tests compare results by identity.
    const UnitTypeConfig* Add(UnitElement color, int strength, bool owned = true) {
        UnitTypeConfig& unit = test.AddUnit(fmt::format("unit_{}_{}", EnumName(color), strength), color);
        unit.baseStats->strength = strength;
        units.push_back(&unit);
        if (owned) {
            ownedUnits.push_back(&unit);
        }
        return &unit;
    }

    // The content is bound before the player receives units, so units added to the content later
    // would not reach the player.
    void Bind() {
        test.Bind();
        for (const UnitTypeConfig* unit : ownedUnits) {
            test.player.units.AddUnit(unit, false, false);
        }
    }

    // Keeps the nesting and order of the line-ups, so one comparison covers who is in which
    // line-up and in what place.
    static std::vector<std::vector<int>> Powers(const std::vector<std::vector<UnitCalculator::UnitPower>>& lineups) {
        std::vector<std::vector<int>> powers;
        for (const auto& lineup : lineups) {
            std::vector<int>& row = powers.emplace_back();
            for (const UnitCalculator::UnitPower& unit : lineup) {
                row.push_back(unit.power);
            }
        }
        return powers;
    }

    TestPlayer test;
    std::vector<const UnitTypeConfig*> units;
    std::vector<const UnitTypeConfig*> ownedUnits;
};

TEST_F(StrongestUnits, TreasureCaveLineupsTakeTheStrongestOfEachColourInTurn) {
    for (const int strength : {40, 50, 30}) {
        Add(UnitElement::RED, strength);
    }
    Add(UnitElement::YELLOW, 20);
    Add(UnitElement::YELLOW, 60);
    Add(UnitElement::GREEN, 10);
    Bind();

    const auto lineups = UnitCalculator::GetTreasureCavesSimulateLineupsForUnits(units, test.content, test.player);
    // Red sorts to 50, 40, 30 and yellow to 60, 20. Each round takes the next of each colour, and
    // a colour that has run out is skipped, which makes later line-ups shorter.
    EXPECT_EQ(Powers(lineups), (std::vector<std::vector<int>>{{50, 60, 10}, {40, 20}, {30}}));
}

TEST_F(StrongestUnits, AtMostThreeTreasureCaveLineupsAreDealt) {
    for (int strength = 1; strength <= 8; ++strength) {
        Add(UnitElement::RED, strength);
    }
    Bind();
    // One colour gives one unit per line-up. The deal stops after three, so the units from 5 down
    // are not used.
    EXPECT_EQ(Powers(UnitCalculator::GetTreasureCavesSimulateLineupsForUnits(units, test.content, test.player)),
              (std::vector<std::vector<int>>{{8}, {7}, {6}}));
}

// The back end lists the player's units in an order of its own; two red units of one power land in the same line-ups
// however they are listed, the one of the lower id first.
TEST_F(StrongestUnits, EqualPowersAreDealtTheSameWhateverTheOrderOfTheUnits) {
    UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
    UnitTypeConfig& bear = test.AddUnit("unit_bear", UnitElement::RED);
    UnitTypeConfig& owl = test.AddUnit("unit_owl", UnitElement::YELLOW);
    for (UnitTypeConfig* unit : {&fox, &bear, &owl}) {
        unit->baseStats->strength = 40;
    }
    Bind();
    const auto ids = [](const std::vector<std::vector<UnitCalculator::UnitPower>>& lineups) {
        std::vector<std::vector<std::string>> dealt;
        for (const auto& lineup : lineups) {
            std::vector<std::string>& row = dealt.emplace_back();
            for (const UnitCalculator::UnitPower& unit : lineup) {
                row.push_back(unit.unitConfig.Type().id);
            }
        }
        return dealt;
    };
    const std::vector<std::vector<std::string>> expected{{"unit_bear", "unit_owl"}, {"unit_fox"}};

    // The same units are listed in opposite orders, and both must give the same deal: "unit_bear"
    // sorts before "unit_fox" and takes the first line-up.
    for (const std::vector<const UnitTypeConfig*>& listed : {std::vector<const UnitTypeConfig*>{&fox, &bear, &owl},
                                                             std::vector<const UnitTypeConfig*>{&owl, &bear, &fox}}) {
        SCOPED_TRACE(listed.front()->id);
        const auto lineups = UnitCalculator::GetTreasureCavesSimulateLineupsForUnits(listed, test.content, test.player);
        ASSERT_EQ(lineups.size(), 2u);
        // Makes sure there is a real tie; with different powers the ids would not decide anything.
        EXPECT_EQ(lineups[0][0].power, lineups[1][0].power) << "the two red units are of one power";
        EXPECT_EQ(ids(lineups), expected);
    }
}

TEST_F(StrongestUnits, PicksByPowerAndAimsJustAboveATarget) {
    const UnitTypeConfig* weak = Add(UnitElement::RED, 10);
    const UnitTypeConfig* middle = Add(UnitElement::GREEN, 20);
    const UnitTypeConfig* strong = Add(UnitElement::RED, 30);
    Bind();

    EXPECT_EQ(UnitCalculator::GetMostPowerfulUnit(units, test.content, test.player, nullptr), strong);
    // A copy is passed because the call sorts the list it is given, strongest first.
    std::vector<const UnitTypeConfig*> choice = units;
    // The weakest unit above the target is chosen: for 15 that is 20, not 30. If none reaches the
    // target, as with 99, the strongest is returned, and a target of 0 gives the weakest.
    EXPECT_EQ(UnitCalculator::GetMorePowerfulUnit(choice, test.content, test.player, nullptr, 15), middle);
    EXPECT_EQ(choice, (std::vector<const UnitTypeConfig*>{strong, middle, weak})) << "the list is sorted";
    EXPECT_EQ(UnitCalculator::GetMorePowerfulUnit(choice, test.content, test.player, nullptr, 99), strong);
    EXPECT_EQ(UnitCalculator::GetMorePowerfulUnit(choice, test.content, test.player, nullptr, 0), weak);
}

TEST_F(StrongestUnits, NoUnitIsTheMostPowerfulWithoutPower) {
    Add(UnitElement::RED, 0);
    Add(UnitElement::GREEN, 0);
    Bind();
    // A power of zero is not enough to be chosen, so the result is null just as for an empty list,
    // and callers have to expect that.
    EXPECT_EQ(UnitCalculator::GetMostPowerfulUnit(units, test.content, test.player, nullptr), nullptr);
    EXPECT_EQ(UnitCalculator::GetMostPowerfulUnit({}, test.content, test.player, nullptr), nullptr);
}

TEST_F(StrongestUnits, ABoutCountsOnlyTheLineupsThatHaveEveryColour) {
    const struct {
        UnitElement color;
        std::vector<int> strengths;
    } collection[] = {{UnitElement::RED, {100, 200, 300}},
                      {UnitElement::YELLOW, {10, 20, 30}},
                      {UnitElement::GREEN, {1, 2, 3}},
                      {UnitElement::PURPLE, {1000, 2000}}};
    for (const auto& [color, strengths] : collection) {
        for (const int strength : strengths) {
            Add(color, strength);
        }
    }
    Bind();

    // Three line-ups are asked for, but purple has only two units. The third, 100 + 10 + 1, lacks
    // a colour and adds nothing, so the sum is 2333 + 1222 = 3555.
    EXPECT_EQ(UnitCalculator::GetPotentialBoutPower(test.content, test.player, nullptr, GameMode::Campaign, 3),
              (300 + 30 + 3 + 2000) + (200 + 20 + 2 + 1000));
}

}  // namespace
}  // namespace grix
