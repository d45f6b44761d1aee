/*
 * Checks which units are offered for an item, in what order, and with which rank and level flags.
 * The fixture puts a small roster into the test content and binds it, then some units are given to
 * the player and the finder is asked about one item at a time. Results are compared as ordered id
 * lists, so a wrong sort fails just as a wrong selection does.
 */
#include <gtest/gtest.h>

#include "content/items/ItemConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "features/units/logic/EligibleCreaturesFinder.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class EligibleCreatures : public testing::Test {
protected:
    EligibleCreatures() {
        // With a strength factor of 100, a unit's power is its strength.
        test.content.unitPowerCalculationFactors = {.strength = 100};
        // The power cache outlives a single test, so values computed under other factors must go
        // before the first lookup. The destructor clears it again for whatever runs next.
        UnitUtils::InvalidateUnitPowerCache();
    }
    ~EligibleCreatures() override { UnitUtils::InvalidateUnitPowerCache(); }

    UnitTypeConfig& Unit(const std::string& id, int strength) {
        UnitTypeConfig& unit = test.AddUnit(id, UnitElement::RED);
        unit.baseStats->strength = strength;
        return unit;
    }

    UnitProgress& Own(const UnitTypeConfig& unit, int rank) {
        UnitProgress& owned = *test.player.units.AddUnit(&unit, false, false);
        owned.rank = rank;
        return owned;
    }

    static std::vector<std::string> Ids(const std::vector<const UnitTypeConfig*>& units) {
        std::vector<std::string> ids;
        for (const UnitTypeConfig* unit : units) {
            ids.push_back(unit->id);
        }
        return ids;
    }

    TestPlayer test;
    // Out-parameters of the finder: one flag per returned unit, in the same order, or no value
    // when the item has no such flags.
    std::optional<std::vector<bool>> validRanks;
    std::optional<std::vector<bool>> validLevels;
};

TEST_F(EligibleCreatures, AStoneListsItsUnitOwnedOrNot) {
    const UnitTypeConfig& fox = Unit("fox", 10);
    test.Bind();
    EXPECT_EQ(Ids(EligibleCreaturesFinder::GetEligibleCreaturesForItem(fox.gem, test.player, test.content, validRanks,
                                                                       validLevels)),
              std::vector<std::string>{"fox"});
    EXPECT_FALSE(validRanks.has_value());
    EXPECT_FALSE(EligibleCreaturesFinder::IsItemWithEligibleCreatures(&test.gold));
}

TEST_F(EligibleCreatures, IdolsGoFirstToUnitsThatMayWearThemInAFreeSlot) {
    ItemConfig& idol = test.AddItem("idol", ItemType::Idol);
    IdolConfig& config = idol.idol.emplace();
    config.slot = IdolSlot::Left;
    // Crab, owned at rank 0, fails this filter; fox, owl and elk pass with rank 3.
    config.unitModifier.emplace().unitFilters.emplace().filters.push_back({.minRank = 2});
    const UnitTypeConfig& fox = Unit("fox", 10);
    const UnitTypeConfig& crab = Unit("crab", 30);
    const UnitTypeConfig& owl = Unit("owl", 20);
    const UnitTypeConfig& elk = Unit("elk", 40);
    Unit("moth", 50);
    test.Bind();
    Own(fox, 3);
    Own(crab, 0);
    Own(owl, 3).SetIdol(IdolSlot::Left, "other");
    Own(elk, 3).SetIdol(IdolSlot::Left, "idol");

    // Suitability outranks power: fox (10) has the slot free, owl (20) passes the filter but wears
    // another idol, and crab (30) fails on rank. Elk is left out because it already wears this
    // idol, moth because it is not owned.
    EXPECT_EQ(Ids(EligibleCreaturesFinder::GetEligibleCreaturesForIdol(&idol, test.player, test.content)),
              (std::vector<std::string>{"fox", "owl", "crab"}));
}

TEST_F(EligibleCreatures, ComponentsListTheOwnedUnitsThatNeedThemWithTheirRankAndLevelFlags) {
    ItemConfig& component = test.AddItem("component", ItemType::AbilityLevelUpComponent);
    const auto costs = [&](int usedAt, int minRank) {
        std::vector<UnitAbilityLevelUpCostAtLevel> steps(3);
        // Of the three steps, only the one at usedAt asks for the component.
        steps[static_cast<size_t>(usedAt)] = {
            .cost = {ItemAmountConfig(&component, 1)}, .minRank = minRank, .elevation = true};
        return steps;
    };
    UnitTypeConfig& fox = Unit("fox", 10);
    fox.abilityLevelUpCosts = costs(1, 2);
    UnitTypeConfig& crab = Unit("crab", 30);
    crab.abilityLevelUpCosts = costs(0, 5);
    UnitTypeConfig& owl = Unit("owl", 20);
    owl.abilityLevelUpCosts.resize(3);
    test.Bind();
    Own(fox, 3);
    Own(crab, 1);
    Own(owl, 3);

    // Crab leads on power, 30 against 10. Its rank 1 misses the required 5, but it needs the
    // component at step 0; fox has rank 3 where 2 is enough, but needs it at step 1. Owl's steps
    // have no cost in this component, so it is absent.
    EXPECT_EQ(Ids(EligibleCreaturesFinder::GetEligibleCreaturesForItem(&component, test.player, test.content,
                                                                       validRanks, validLevels)),
              (std::vector<std::string>{"crab", "fox"}));
    EXPECT_EQ(validRanks, (std::vector<bool>{false, true}));
    EXPECT_EQ(validLevels, (std::vector<bool>{true, false}));

    // Both flag lists still hold the previous answer here, so an empty result has to clear them.
    ItemConfig& unused = test.AddItem("unused", ItemType::AbilityLevelUpComponent);
    EXPECT_TRUE(EligibleCreaturesFinder::GetEligibleCreaturesForRune(&unused, test.player, test.content, validRanks,
                                                                     validLevels)
                    .empty());
    EXPECT_FALSE(validRanks.has_value());
    EXPECT_FALSE(validLevels.has_value());
}

}  // namespace
}  // namespace grix
