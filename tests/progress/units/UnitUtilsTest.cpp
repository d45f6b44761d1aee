/*
 * Tests the helpers that filter units, sort them by power and put lineups together. A picking test
 * first registers its units through Unit and then calls Bind once, which gives the player those
 * marked as owned, in order of registration. Results are compared as lists of ids, so their order
 * is checked too. Calculated powers are kept in a cache that outlives a single test, which is why
 * the fixture clears it at both ends.
 */
#include <gtest/gtest.h>

#include "content/units/UnitFilter.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class UnitPicking : public testing::Test {
protected:
    UnitPicking() {
        // With a strength factor of 100, a unit's power is its strength.
        test.content.unitPowerCalculationFactors = {.strength = 100};
        // The tests reuse ids such as fox with different strengths, so powers left over from an
        // earlier test must not answer for this one.
        UnitUtils::InvalidateUnitPowerCache();
    }
    ~UnitPicking() override { UnitUtils::InvalidateUnitPowerCache(); }

    // Only notes which units to own; the player receives them in Bind. A unit with owned set to
    // false exists in the content alone.
    UnitTypeConfig& Unit(const std::string& id, UnitElement element, int strength, bool owned = true) {
        UnitTypeConfig& unit = test.AddUnit(id, element);
        unit.baseStats->strength = strength;
        if (owned) {
            toOwn.push_back(&unit);
        }
        return unit;
    }

    // Call this after the last Unit, because units registered later are neither bound nor owned.
    // The owned units are added in order of registration, the order in which the filter test
    // expects unsorted results.
    void Bind() {
        test.Bind();
        for (const UnitTypeConfig* unit : toOwn) {
            test.player.units.AddUnit(unit, false, false);
        }
    }

    static std::vector<std::string> Ids(const std::vector<const UnitTypeConfig*>& units) {
        std::vector<std::string> ids;
        for (const UnitTypeConfig* unit : units) {
            ids.push_back(unit->id);
        }
        return ids;
    }

    TestPlayer test;
    std::vector<const UnitTypeConfig*> toOwn;
};

// Slots run from 0 to 3, so 4 and -1 are the first values outside at either end. Blue is an
// element without a slot and is refused as well.
TEST(UnitUtilsSlots, ElementsAndSlotsConvertBothWaysAndRefuseOthers) {
    EXPECT_EQ(UnitUtils::SlotIndexToUnitElement(1), UnitElement::YELLOW);
    EXPECT_EQ(UnitUtils::UnitElementToSlotIndex(UnitElement::GREEN), 2);
    EXPECT_THROW(UnitUtils::SlotIndexToUnitElement(4), std::out_of_range);
    EXPECT_THROW(UnitUtils::SlotIndexToUnitElement(-1), std::out_of_range);
    EXPECT_THROW(UnitUtils::UnitElementToSlotIndex(UnitElement::BLUE), std::out_of_range);
}

TEST_F(UnitPicking, FiltersAdmitByTheirListsAndAlternativeUnitsPassEveryOtherTest) {
    UnitTypeConfig& fox = Unit("fox", UnitElement::RED, 10);
    fox.race = UnitRace::Warriors;
    UnitTypeConfig& crab = Unit("crab", UnitElement::RED, 20);
    crab.race = UnitRace::Spirits;
    UnitTypeConfig& owl = Unit("owl", UnitElement::RED, 30);
    owl.race = UnitRace::Spirits;
    UnitTypeConfig& bee = Unit("bee", UnitElement::YELLOW, 40);
    bee.race = UnitRace::Spirits;
    // The strongest unit of all is the one not owned, so it would show up at once in a result that
    // failed to leave out locked units.
    Unit("elk", UnitElement::GREEN, 50, false);
    Bind();

    UnitFilter onlyFox;
    onlyFox.onlyUnits = std::vector<std::string>{"fox"};
    EXPECT_EQ(Ids(UnitUtils::GetUnitTypes(onlyFox, test.content, test.player, nullptr)),
              (std::vector<std::string>{"fox"}));

    // Fox is no spirit and gets in only through orUnits. It still comes first, because
    // alternatives keep their place in the order instead of being appended.
    UnitFilter spirits;
    spirits.unitRaces = std::vector<UnitRace>{UnitRace::Spirits};
    spirits.orUnits = std::vector<const UnitTypeConfig*>{&fox};
    EXPECT_EQ(Ids(UnitUtils::GetUnitTypes(spirits, test.content, test.player, nullptr)),
              (std::vector<std::string>{"fox", "crab", "owl", "bee"}));

    // A required red unit shuts out the other reds, but not the units of other elements.
    UnitFilter required;
    required.andUnits = std::vector<const UnitTypeConfig*>{&crab};
    EXPECT_EQ(Ids(UnitUtils::GetUnitTypes(required, test.content, test.player, nullptr)),
              (std::vector<std::string>{"crab", "bee"}));

    // Only with showLockedCreatures does a unit that the player does not own appear, and the
    // element then narrows the result to it.
    UnitFilter locked;
    locked.showLockedCreatures = true;
    locked.element = UnitElement::GREEN;
    EXPECT_EQ(Ids(UnitUtils::GetUnitTypes(locked, test.content, test.player, nullptr)),
              (std::vector<std::string>{"elk"}));

    // The strongest come first: bee with 40 before owl with 30. Elk would have 50 but is not
    // owned.
    UnitFilter strongest;
    strongest.mostPowerful = 2;
    EXPECT_EQ(Ids(UnitUtils::GetUnitTypes(strongest, test.content, test.player, nullptr)),
              (std::vector<std::string>{"bee", "owl"}));

    // Which three of the four are drawn is random, so only their number and order can be checked.
    UnitFilter threeOfThem;
    threeOfThem.maxRandomSelection = 3;
    const std::vector<std::string> drawn =
        Ids(UnitUtils::GetUnitTypes(threeOfThem, test.content, test.player, nullptr));
    ASSERT_EQ(drawn.size(), 3u);
    const std::vector<std::string> order = {"fox", "crab", "owl", "bee"};
    // Projects each id onto its position in the full order, so any three pass as long as none of
    // them has changed places.
    EXPECT_TRUE(std::ranges::is_sorted(drawn, {}, [&order](const std::string& id) {
        return std::ranges::find(order, id) - order.begin();
    })) << "the units keep their earlier order";
}

// Time passes only through Update, so the test decides when the cache expires: after 14.9 seconds
// it still holds, and another 0.2 make 15.1.
TEST_F(UnitPicking, PowersAreCachedForFifteenSecondsOfFrameTime) {
    UnitTypeConfig& fox = Unit("fox", UnitElement::RED, 10);
    Unit("crab", UnitElement::RED, 20);
    Bind();
    std::vector<const UnitTypeConfig*> units = toOwn;
    UnitUtils::SortByPower(units, test.player, test.content, nullptr, true);
    EXPECT_EQ(Ids(units), (std::vector<std::string>{"crab", "fox"}));

    // With 30 fox would now be ahead of crab, but the old 10 is still in the cache.
    fox.baseStats->strength = 30;
    UnitUtils::Update(14.9f);
    UnitUtils::SortByPower(units, test.player, test.content, nullptr, true);
    EXPECT_EQ(Ids(units), (std::vector<std::string>{"crab", "fox"})) << "still the cached powers";

    UnitUtils::Update(0.2f);
    UnitUtils::SortByPower(units, test.player, test.content, nullptr, true);
    EXPECT_EQ(Ids(units), (std::vector<std::string>{"fox", "crab"}));
}

// The cases fit one hundred for every 3000 of power, with halves going to the even number. 4500 is
// 1.5 and gives 200, 7500 is 2.5 and also gives 200, and 10500 is 3.5 and gives 400; 4400 lies
// just under one and a half and gives 100.
TEST_F(UnitPicking, TheMarginAboveAnOpponentRoundsItsHundredsToEven) {
    const struct {
        int power;
        int margin;
    } cases[] = {{4500, 200}, {4400, 100}, {1400, 0}, {0, 0}, {7500, 200}, {10500, 400}};
    for (const auto& c : cases) {
        EXPECT_EQ(UnitUtils::GetPowerMargin(c.power), c.margin) << c.power;
    }
}

// Against the red opponent of 120 fox is too weak with 100, and crab with 150 is the closest unit
// above it, so owl stays out. Yellow faces no opponent and therefore sends its strongest, wasp.
// Colours without an owned unit are left out, so the lineup has two units here.
TEST_F(UnitPicking, SlightlyStrongerLineupsBeatEachOpponentAndTakeTheStrongestWhereItHasNone) {
    Unit("fox", UnitElement::RED, 100);
    Unit("crab", UnitElement::RED, 150);
    Unit("owl", UnitElement::RED, 300);
    Unit("bee", UnitElement::YELLOW, 40);
    Unit("wasp", UnitElement::YELLOW, 90);
    const UnitTypeConfig& enemy = Unit("enemy", UnitElement::RED, 120, false);
    Bind();

    const std::vector<const UnitTypeConfig*> lineup =
        UnitUtils::GetSlightlyMorePowerfulLineup(nullptr, test.content, test.player, nullptr, nullptr, {&enemy});
    EXPECT_EQ(Ids(lineup), (std::vector<std::string>{"crab", "wasp"}));
}

// Units already in the lineup keep their place even if a stronger one of the same colour is owned:
// fox stays although crab has twice its power. The missing colours are appended after them, yellow
// before purple.
TEST_F(UnitPicking, FillingALineupAddsOnlyTheMissingElements) {
    const UnitTypeConfig& fox = Unit("fox", UnitElement::RED, 10);
    Unit("crab", UnitElement::RED, 20);
    Unit("bee", UnitElement::YELLOW, 10);
    const UnitTypeConfig& elk = Unit("elk", UnitElement::GREEN, 10);
    Unit("moth", UnitElement::PURPLE, 10);
    Bind();

    std::vector<const UnitTypeConfig*> lineup = {&fox, &elk};
    UnitUtils::FillLineupWithMostPowerfulCreatures(lineup, nullptr, test.content, test.player, nullptr, nullptr);
    EXPECT_EQ(Ids(lineup), (std::vector<std::string>{"fox", "elk", "bee", "moth"}));

    // Starting from nothing, the red place goes to crab, and the units come in the order of their
    // colour slots.
    std::vector<const UnitTypeConfig*> empty;
    UnitUtils::FillLineupWithMostPowerfulCreatures(empty, nullptr, test.content, test.player, nullptr, nullptr);
    EXPECT_EQ(Ids(empty), (std::vector<std::string>{"crab", "bee", "elk", "moth"}));
}

// Three colours are not enough, and owning moth closes the gap. The units were registered without
// naming a rarity, so a restriction to rare ones leaves at least one colour empty again.
TEST_F(UnitPicking, AnEligibleLineupNeedsAnOwnedUnitOfEveryColour) {
    Unit("fox", UnitElement::RED, 10);
    Unit("bee", UnitElement::YELLOW, 10);
    Unit("elk", UnitElement::GREEN, 10);
    Unit("moth", UnitElement::PURPLE, 10, false);
    Bind();
    EXPECT_FALSE(LineupUtil::HasEligibleLineup(LineupRestriction{}, test.content, test.player));
    test.player.units.AddUnit(test.content.GetUnit("moth"), false, false);
    EXPECT_TRUE(LineupUtil::HasEligibleLineup(LineupRestriction{}, test.content, test.player));
    const LineupRestriction onlyRare{.eligibleUnitRarities = {Rarity::Rare}};
    EXPECT_FALSE(LineupUtil::HasEligibleLineup(onlyRare, test.content, test.player));
}

// Filters the vector in place. Crab goes because it is on the list, owl because the player does
// not own it; all three have the same power, so strength plays no part.
TEST_F(UnitPicking, SacrificedAndExcludedUnitsAreFilteredOut) {
    Unit("fox", UnitElement::RED, 10);
    Unit("crab", UnitElement::RED, 10);
    Unit("owl", UnitElement::RED, 10, false);
    Bind();
    std::vector<const UnitTypeConfig*> units = {test.content.GetUnit("fox"), test.content.GetUnit("crab"),
                                                test.content.GetUnit("owl")};
    const std::vector<std::string> excluded = {"crab"};
    UnitUtils::FilterUnits(units, false, test.player, nullptr, &excluded);
    EXPECT_EQ(Ids(units), (std::vector<std::string>{"fox"}));
}

}  // namespace
}  // namespace grix
