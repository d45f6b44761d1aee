/*
 * Checks which cells a target filter offers for a board, and in which order, before any targeter
 * chooses among them. The board has rows 0 and 1; a cell with y 2 stands for the back line behind
 * a column. One test calls a modifier directly, which edits a list of cells in place.
 */
#include <gtest/gtest.h>

#include "battle/skills/targeting/TargetFilterModifiers.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// The enemy's board of 3 x 2 seen by a caster of the player's.
struct TargetFilters : testing::Test {
    CellList Filter(const TargetFilter& filter, const CellList& previouslyTargeted = {}) {
        return filter.Filter(board, previouslyTargeted, properties, TargetSize{.size = {1, 1}});
    }

    SmallBattle battle{{3, 2}};
    Board& board = battle.GetBoard(Side::Enemy);
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 5);
    SkillProperties properties{caster, 5, 0, 0};
};

TEST_F(TargetFilters, AnEmptyBoardOffersTheBackLineOfEveryColumn) {
    // No unit blocks a column, yet the grid cells are left out until empty tiles are allowed.
    EXPECT_EQ(Filter({}), (CellList{{0, 2}, {1, 2}, {2, 2}}));

    TargetFilter anyCell{.canHitBaseline = false, .canHitEmptyTile = true};
    EXPECT_EQ(Filter(anyCell), (CellList{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
}

TEST_F(TargetFilters, ListsUnitsColumnByColumnEachWithItsBackLine) {
    battle.Spawn(Side::Enemy, {1, 1}, 3);
    battle.Spawn(Side::Enemy, {0, 0}, 3);
    Unit& dying = battle.Spawn(Side::Enemy, {2, 0}, 3);
    // A dying unit is no longer offered, but the back line of its column stays.
    dying.Kill();

    EXPECT_EQ(Filter({}), (CellList{{0, 0}, {0, 2}, {1, 1}, {1, 2}, {2, 2}}));
    EXPECT_EQ(Filter({}, {{0, 0}}), Filter({})) << "without unique, earlier targets stay";
    EXPECT_EQ(Filter({.unique = true}, {{0, 0}}), (CellList{{0, 2}, {1, 1}, {1, 2}, {2, 2}}));
}

TEST_F(TargetFilters, ATaunterDrawsTheFilterAwayFromEverythingElse) {
    battle.Spawn(Side::Enemy, {0, 0}, 3);
    battle.Spawn(Side::Enemy, {1, 0}, 3).SetFlag(Unit::UnitFlags::Taunt);

    // The back lines go as well, not just the other unit.
    EXPECT_EQ(Filter({.isDrawnToTaunt = true}), (CellList{{1, 0}}));
}

TEST_F(TargetFilters, StunnedUnitsComeFirstWhenSoAsked) {
    battle.Spawn(Side::Enemy, {0, 0}, 3);
    battle.Spawn(Side::Enemy, {1, 0}, 3).Stun(1, true);

    // The unit that isn't stunned is dropped rather than moved down the list, while the back lines
    // stay.
    EXPECT_EQ(Filter({.prioritizeStunned = true}), (CellList{{0, 2}, {1, 0}, {1, 2}, {2, 2}}));
}

TEST_F(TargetFilters, RemovingTheLastRowsLeavesABackLineThatIsAllThereIs) {
    RowsOnlyFilterModifier front;
    front.removeLastRows = 1;
    CellList onlyBackLine = {{0, 2}, {1, 2}};
    front.Filter(board, onlyBackLine, &caster, properties, {});
    // Removing the back line would leave nothing here, so the list is kept as it was.
    EXPECT_EQ(onlyBackLine, (CellList{{0, 2}, {1, 2}}));

    CellList mixed = {{0, 0}, {0, 1}, {0, 2}};
    front.Filter(board, mixed, &caster, properties, {});
    EXPECT_EQ(mixed, (CellList{{0, 0}})) << "the last grid row goes with the back line";
}

}  // namespace
}  // namespace grix
