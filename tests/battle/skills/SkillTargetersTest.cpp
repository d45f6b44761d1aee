/*
 * Calls the targeters directly, without casting a skill, on a full board whose strengths differ
 * from cell to cell. A targeter gets the cells a filter let through and the source position, and
 * gives two results: the cells it picks, in order, and the area it covers. The tests also count
 * random draws, because a draw too many or too few changes what later draws from the same source
 * return.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "battle/skills/behaviors/DealDamageSkillBehavior.h"
#include "battle/skills/targeting/SkillTargeters.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

/// The enemy's board of 4 x 4, full of 1 x 1 units whose strength is 10 + x + 4 y, and a caster on the player's.
struct SkillTargeters : testing::Test {
    // Filling column by column puts everyCell in the order in which the area tests expect their
    // results.
    SkillTargeters() {
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                battle.Spawn(Side::Enemy, {x, y}, 10 + x + 4 * y);
                everyCell.push_back({x, y});
            }
        }
    }

    // Empties the area first, so that it holds what this one call reports.
    CellList Targets(const SkillTargeter& targeter, CellList filtered, Vector2i sourcePos) {
        targetedArea.clear();
        return targeter.GetTargets(board, std::move(filtered), sourcePos, size, properties, targetedArea);
    }

    SmallBattle battle;
    // The order of these members matters: the board and the caster come from the battle, and the
    // properties refer to the caster.
    Board& board = battle.GetBoard(Side::Enemy);
    Unit& caster = battle.Spawn(Side::Player, {0, 0}, 5);
    SkillProperties properties{caster, 5, 0, 0};
    TargetSize size{.size = {1, 1}};
    CellList everyCell;
    CellList targetedArea;
};

TEST_F(SkillTargeters, AdjacentTakesTheRectangleAroundTheSourceColumnByColumn) {
    AdjacentTargeter around;
    const CellList square = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(Targets(around, everyCell, {1, 1}), square);
    EXPECT_EQ(targetedArea, square);

    around.includeSource = false;
    CellList ring = square;
    std::erase(ring, Vector2i(1, 1));
    // The source is dropped by the setting and {3, 3} lies outside the rectangle. The area still
    // lists all eight cells of the ring, whether or not the filter offered them.
    EXPECT_EQ(Targets(around, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {1, 1}), (CellList{{0, 0}, {2, 2}}));
    EXPECT_EQ(targetedArea, ring);
}

TEST_F(SkillTargeters, DirectionalRunsForwardTowardsTheFrontOfTheEnemysBoard) {
    DirectionalTargeter line;
    properties.direction = BoardDirection::Forward;
    // Forward means falling y here, and the cells come nearest first.
    EXPECT_EQ(Targets(line, everyCell, {2, 3}), (CellList{{2, 2}, {2, 1}, {2, 0}}));

    properties.direction = BoardDirection::Right;
    line.includeSource = true;
    EXPECT_EQ(Targets(line, everyCell, {2, 3}), (CellList{{2, 3}, {3, 3}}));

    properties.direction = BoardDirection::None;
    // Without a direction nothing is targeted, even though includeSource is still set.
    EXPECT_TRUE(Targets(line, everyCell, {2, 3}).empty());
}

TEST_F(SkillTargeters, TheColumnTargetersTakeTheirColumnFromTheFront) {
    FirstSlotTargeter farRight;
    farRight.farRight = true;
    // The source stands in column 0, but farRight takes the front cell of the last column.
    EXPECT_EQ(Targets(farRight, everyCell, {0, 0}), (CellList{{3, 0}}));

    FirstTargeter first;
    EXPECT_EQ(Targets(first, {{2, 0}, {1, 2}, {1, 3}}, {1, 0}), (CellList{{1, 2}}));
    // Column 1 has no candidate, and the targeter doesn't move on to a neighbouring column.
    EXPECT_TRUE(Targets(first, {{2, 0}}, {1, 0}).empty());

    ForwardColumnTargeter column;
    // The candidates arrive as y 3 and then y 1; the result is sorted from the front.
    EXPECT_EQ(Targets(column, {{1, 3}, {2, 0}, {1, 1}}, {1, 0}), (CellList{{1, 1}, {1, 3}}));
}

TEST_F(SkillTargeters, TheSelfTargetersAimAtTheSource) {
    SelfTargeter self;
    EXPECT_EQ(Targets(self, {}, {2, 1}), (CellList{{2, 1}}));
    self.useFilter = true;
    // With the filter in use the source must be among the candidates; without it, an empty list
    // was enough.
    EXPECT_TRUE(Targets(self, {{0, 0}}, {2, 1}).empty());

    // The fixture's board is full, so the unit of 2 x 2 needs a battle of its own. Its four cells
    // are returned although the filter offered none of them.
    SmallBattle large;
    large.Spawn(Side::Enemy, {1, 1}, 5, UnitForm::Large2x2);
    SelfIncludingUnitTargeter including;
    CellList area;
    SkillProperties cast(large.Spawn(Side::Player, {0, 0}, 5), 5, 0, 0);
    EXPECT_EQ(including.GetTargets(large.GetBoard(Side::Enemy), {{3, 3}}, {1, 1}, size, cast, area),
              (CellList{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
}

TEST_F(SkillTargeters, StrongestCountsTheDamageThatIsAlreadyOnItsWay) {
    StrongestTargeter strongest;
    const CellList candidates = {{0, 0}, {3, 2}, {1, 3}, {2, 1}};
    EXPECT_EQ(Targets(strongest, candidates, {0, 0}), (CellList{{1, 3}}));

    // The strengths are 10, 21, 23 and 16. With 5 damage pending, {1, 3} counts as 23 - 5 = 18 and
    // falls behind {3, 2} with 21.
    board.GetUnit({1, 3})->customData.ints[DealDamageSkillBehavior::flagWithDamageKey] = 5;
    EXPECT_EQ(Targets(strongest, candidates, {0, 0}), (CellList{{3, 2}}));
}

TEST_F(SkillTargeters, ShortestAttackDelayDrawsAmongTheSoonest) {
    for (const Vector2i cell : everyCell) {
        board.GetUnit(cell)->SetAttackDelay(cell == Vector2i(2, 2) ? 1 : 3);
    }
    ShortestAttackDelayTargeter soonest;

    const int before = battle.random.GetCount();
    EXPECT_EQ(Targets(soonest, everyCell, {0, 0}), (CellList{{2, 2}}));
    // The draw is made even when a single unit is the soonest.
    EXPECT_EQ(battle.random.GetCount() - before, 1);
}

TEST_F(SkillTargeters, RandomAndAllDrawAsManyTimesAsTheRuleSays) {
    RandomTargeter random;
    int before = battle.random.GetCount();
    EXPECT_EQ(Targets(random, {{1, 2}}, {0, 0}), (CellList{{1, 2}}));
    EXPECT_EQ(battle.random.GetCount() - before, 1);
    before = battle.random.GetCount();
    EXPECT_TRUE(Targets(random, {}, {0, 0}).empty());
    EXPECT_EQ(battle.random.GetCount(), before);

    AllTargeter all;
    const CellList candidates = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    before = battle.random.GetCount();
    const CellList shuffled = Targets(all, candidates, {0, 0});
    // Four candidates take three draws, one fewer than their number. The area keeps the original
    // order, and the shuffled list is checked for its members, not for their order.
    EXPECT_EQ(battle.random.GetCount() - before, 3);
    EXPECT_EQ(targetedArea, candidates);
    EXPECT_EQ(shuffled.size(), candidates.size());
    for (const Vector2i cell : candidates) {
        EXPECT_NE(std::ranges::find(shuffled, cell), shuffled.end());
    }
}

}  // namespace
}  // namespace grix
