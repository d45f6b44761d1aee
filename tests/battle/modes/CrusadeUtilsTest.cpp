/*
 * Checks which elements are recommended for a revive, first from ready counts per element and then
 * from a roster with a list of lost ids. The second form has to work out the counts itself, by
 * rarity and by who is lost, before the same choice is made.
 */
#include <gtest/gtest.h>

#include "battle/modes/CrusadeUtils.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {
namespace {

using Elements = std::vector<UnitElement>;

// Starts from the full set of counts and overwrites four of them; the rest keep the values
// MakeElementCounts gave them.
CrusadeUtils::ElementCounts Counts(int red, int yellow, int green, int purple) {
    CrusadeUtils::ElementCounts counts = CrusadeUtils::MakeElementCounts();
    counts[UnitElement::RED] = red;
    counts[UnitElement::YELLOW] = yellow;
    counts[UnitElement::GREEN] = green;
    counts[UnitElement::PURPLE] = purple;
    return counts;
}

TEST(CrusadeUtils, RecommendsTheElementWithTheFewestLivingAmongThoseThatLost) {
    const CrusadeUtils::ElementCounts none = Counts(0, 0, 0, 0);
    const struct {
        std::string name;
        int numUnits;
        CrusadeUtils::ElementCounts lost;
        CrusadeUtils::ElementCounts living;
        // Losses of every rarity, used only when the current rarity has lost nothing: with one
        // yellow and one green here and none in lost, yellow wins by its place in the map.
        CrusadeUtils::ElementCounts lostAny;
        UnitElement from;
        Elements expected;
    } cases[] = {
        {"none asked for", 0, Counts(1, 0, 0, 0), Counts(1, 0, 0, 0), Counts(1, 0, 0, 0), UnitElement::ALL, {}},
        {"fewest living",
         1,
         Counts(1, 0, 0, 2),
         Counts(2, 0, 0, 1),
         Counts(1, 0, 0, 2),
         UnitElement::ALL,
         {UnitElement::PURPLE}},
        {"other rarities in map order", 1, none, none, Counts(0, 1, 1, 0), UnitElement::ALL, {UnitElement::YELLOW}},
        {"nothing lost", 2, none, Counts(3, 3, 3, 3), none, UnitElement::ALL, {}},
        {"a disallowed element as the fallback",
         1,
         Counts(1, 0, 0, 0),
         Counts(1, 0, 4, 0),
         Counts(1, 0, 0, 0),
         UnitElement::GREEN,
         {UnitElement::RED}},
        {"the lost of one element, twice",
         2,
         Counts(0, 0, 2, 0),
         Counts(0, 0, 0, 0),
         Counts(0, 0, 2, 0),
         UnitElement::ALL,
         {UnitElement::GREEN, UnitElement::GREEN}},
    };

    // In "fewest living", red and purple have both lost, and purple wins with 1 living against 2.
    // In the fallback case only green is allowed, but green lost nothing, so red is given rather
    // than an empty list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrusadeUtils::GetRecommendedElementsToRevive(c.numUnits, c.lost, c.living, c.lostAny, c.from),
                  c.expected);
    }
}

TEST(CrusadeUtils, CountsTheRosterOfTheCurrentRarity) {
    UnitTypeConfig red;
    red.id = "red";
    red.element = UnitElement::RED;
    red.rarity = Rarity::Epic;
    // Copied from red, so it is epic as well; only the id and the element differ.
    UnitTypeConfig purple = red;
    purple.id = "purple";
    purple.element = UnitElement::PURPLE;
    UnitTypeConfig rareYellow = red;
    rareYellow.id = "yellow";
    rareYellow.element = UnitElement::YELLOW;
    rareYellow.rarity = Rarity::Rare;
    std::vector<UnitConfig> roster(3);
    roster[0].unit = &red;
    roster[1].unit = &purple;
    roster[2].unit = &rareYellow;

    // Red is the only epic creature lost, as yellow is rare. Purple is alive and never a
    // candidate.
    EXPECT_EQ(
        CrusadeUtils::GetRecommendedElementsToRevive(1, Rarity::Epic, roster, {"red", "yellow"}, UnitElement::ALL),
        (Elements{UnitElement::RED}));
    // The lost yellow is of another rarity, and comes only when no epic creature was lost; once.
    EXPECT_EQ(CrusadeUtils::GetRecommendedElementsToRevive(2, Rarity::Epic, roster, {"yellow"}, UnitElement::ALL),
              (Elements{UnitElement::YELLOW}));
    // With false the creatures still alive are counted: purple is not among the lost, so it gives
    // 1.
    EXPECT_EQ(CrusadeUtils::GetNumUnitsPerElement(roster, {"red", "yellow"}, false)[UnitElement::PURPLE], 1);
}

}  // namespace
}  // namespace grix
