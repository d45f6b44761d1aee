/*
 * Tests the rules that decide whether an idol is worth wearing, which idols the owned molds can
 * make, and how an idol's filters become a unit filter. The first two groups share a fixture with
 * one red unit and helpers that add idols and molds; content is added first, then bound, and only
 * then is the player changed. The filter tests need no player and compare the result, or the
 * logged reason for a refusal, directly.
 */
#include <gtest/gtest.h>

#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "content/units/UnitFilter.h"
#include "features/idols/logic/IdolUtils.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

class IdolUtilsTest : public testing::Test {
protected:
    /// An idol of the slot whose one filter asks for at least that rank; with 0 it has no restriction.
    ItemConfig& AddIdol(const std::string& id, int minRank, IdolSlot slot = IdolSlot::Left) {
        ItemConfig& idol = test.AddItem(id, ItemType::Idol);
        // The idol part of an item is optional and has to be created before its slot and filters
        // can be set.
        IdolConfig& config = idol.idol.emplace();
        config.slot = slot;
        // With minRank 0 the unit modifier is not created at all, which is how an idol without
        // restriction looks to the code under test.
        if (minRank > 0) {
            config.unitModifier.emplace().unitFilters.emplace().filters.push_back(UnitFilterConfig{.minRank = minRank});
        }
        return idol;
    }

    // The mold keeps the address of the idol it makes, so the idol has to be added first.
    ItemConfig& AddMold(const std::string& id, const ItemConfig& idol) {
        ItemConfig& mold = test.AddItem(id, ItemType::IdolMold);
        mold.mold.emplace().idol = &idol;
        return mold;
    }

    TestPlayer test;
    // Initialised with a call on test, so it must stay declared after it.
    const UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED);
};

TEST_F(IdolUtilsTest, AnIdolIsBetterOnlyForAnOwnedUnitOfItsRankWhoseSlotIsEmptyOrHoldsALowerRank) {
    const ItemConfig& rank4 = AddIdol("idol_rank4", 4);
    const ItemConfig& otherRank4 = AddIdol("idol_other_rank4", 4);
    const ItemConfig& rank5 = AddIdol("idol_rank5", 5);
    const ItemConfig& free = AddIdol("idol_free", 0);
    // Bound once all four idols exist; the player's unit is added afterwards.
    test.Bind();
    EXPECT_EQ(free.GetMoldRank(), 0);

    EXPECT_FALSE(IdolUtils::IsBetterIdolThanEquippedIdol(&free, fox, test.player, test.content)) << "not owned";
    UnitProgress& unit = *test.player.units.AddUnit(&fox, false, false);
    // Rank 4 lies between the two cases: it satisfies the rank 4 idols and fails the rank 5 one.
    unit.rank = 4;
    EXPECT_TRUE(IdolUtils::IsBetterIdolThanEquippedIdol(&free, fox, test.player, test.content)) << "empty slot";
    EXPECT_FALSE(IdolUtils::IsBetterIdolThanEquippedIdol(&rank5, fox, test.player, test.content)) << "rank too low";

    // From here the slot is taken. The other idol of rank 4 is no better than the one worn, since
    // an equal rank does not count.
    unit.SetIdol(IdolSlot::Left, rank4.id);
    EXPECT_FALSE(IdolUtils::IsBetterIdolThanEquippedIdol(&otherRank4, fox, test.player, test.content));
    // At rank 5 the unit may wear the rank 5 idol, which beats the worn rank 4.
    unit.rank = 5;
    EXPECT_TRUE(IdolUtils::IsBetterIdolThanEquippedIdol(&rank5, fox, test.player, test.content));

    // The fox is the only unit, so the answer for any unit has to agree with the one for the fox.
    EXPECT_TRUE(IdolUtils::IsBetterIdolForAnyUnit(&rank5, test.player, test.content));
    EXPECT_FALSE(IdolUtils::IsBetterIdolForAnyUnit(&otherRank4, test.player, test.content));

    // An id that names no idol in the content makes the slot neither empty nor of a lower rank, so
    // nothing is called better than it.
    unit.SetIdol(IdolSlot::Left, "idol_gone");
    EXPECT_FALSE(IdolUtils::IsBetterIdolThanEquippedIdol(&rank5, fox, test.player, test.content));
}

TEST_F(IdolUtilsTest, OwnedMoldsListTheirIdolsInInventoryOrder) {
    const ItemConfig& left = AddIdol("idol_left", 0);
    const ItemConfig& right = AddIdol("idol_right", 0, IdolSlot::Right);
    const ItemConfig& leftMold = AddMold("mold_left", left);
    const ItemConfig& rightMold = AddMold("mold_right", right);
    test.Bind();
    ItemProgressionData& items = test.player.items;
    // The right mold is added before the left, against the order in which the content was made.
    // The expected list below can thus only come from the inventory's order.
    items.AddItem(&rightMold, 1);
    items.AddItem(&leftMold, 1);
    items.AddItem(&left, 1);
    // Two entries that must yield no idol: an id the content does not know, and a mold of which
    // none is left.
    items.AddItem("mold_unknown", 1, false);
    items.AddItem("mold_spent", 0, false);

    IdolUtils::Items all;
    IdolUtils::GetIdolsForOwnedMolds(all, items, test.content);
    EXPECT_EQ(all, (IdolUtils::Items{&right, &left}));
    IdolUtils::Items notOwned;
    IdolUtils::GetIdolsNotOwnedWithOwnedMold(notOwned, items, test.content);
    // The left idol was added to the inventory above, so only the right one remains.
    EXPECT_EQ(notOwned, (IdolUtils::Items{&right}));

    IdolUtils::Items inSlot;
    // Narrows the list already gathered in all; the inventory is not passed again.
    IdolUtils::GetIdolsForCreatureInSlot(inSlot, all, fox, IdolSlot::Right);
    EXPECT_EQ(inSlot, (IdolUtils::Items{&right}));
}

TEST(UnitFilterTest, AnIdolFilterTakesOneKindOfRestrictionAndRefusesTheRestWithItsReason) {
    // Wraps a list of filters in the config type, so that each case below shows only the fields it
    // sets.
    const auto filters = [](std::vector<UnitFilterConfig> list) { return UnitFiltersConfig{std::move(list)}; };

    // One colour together with one role is accepted: the colour is separate from the choice
    // between races, roles and a unit.
    const UnitFiltersConfig tanks =
        filters({{.colors = std::vector{UnitElement::RED}, .roles = std::vector{UnitRole::Tank}}});
    const UnitFilter tankFilter = UnitFilter::CreateIdolFilter(&tanks);
    EXPECT_EQ(tankFilter.element, UnitElement::RED);
    EXPECT_EQ(tankFilter.unitRoles, std::vector{UnitRole::Tank});
    EXPECT_FALSE(tankFilter.unitRaces.has_value());

    // Each case breaks one rule and names the error it must log: two colours, two rarities, a
    // maximum rank, and a race together with a role.
    const struct {
        UnitFiltersConfig filters;
        const char* error;
    } refused[] = {
        {filters({{.colors = std::vector{UnitElement::RED, UnitElement::BLUE}}}),
         "IdolFilter only supports ALL colors or one specific."},
        {filters({{.rarities = std::vector{Rarity::Rare, Rarity::Epic}}}),
         "IdolFilter only supports one specific rarity."},
        {filters({{.maxRank = 3}}), "IdolFilter can't specify maxRank"},
        {filters({{.classes = std::vector{UnitRace::Beasts}, .roles = std::vector{UnitRole::Tank}}}),
         "IdolFilter can only specify either Races, Roles or a Unit"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.error);
        // The expectation is registered before the call that logs the error.
        TestLog::ExpectError(c.error);
        const UnitFilter filter = UnitFilter::CreateIdolFilter(&c.filters);
        // A refused filter falls back to one without restrictions and keeps none of its parts, not
        // even a valid one.
        EXPECT_EQ(filter.element, UnitElement::ALL);
        EXPECT_FALSE(filter.unitRoles || filter.unitRaces || filter.unitRarities || filter.onlyUnits);
    }
    // The cast gives the null pointer the type of the filters config. Null means no restriction
    // and is no error.
    EXPECT_EQ(UnitFilter::CreateIdolFilter(static_cast<const UnitFiltersConfig*>(nullptr)).element, UnitElement::ALL);
}

}  // namespace
}  // namespace grix
