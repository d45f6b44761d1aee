/*
 * Runs the hero's experience circle frame by frame and checks which levels it calls back at, what
 * it shows at rest and whether it hides itself. The fixture supplies a small table of running
 * totals, and Count plays one whole show and returns the level on display at each callback. Tests
 * that must look in the middle of a count call Show themselves and step the frame loop by hand. A
 * test's own reference and the one Count fetches are taken to be the same circle, so its state can
 * be read after Count returns.
 */
#include <vector>

#include <gtest/gtest.h>

#include "content/heroes/LevelXpTable.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "support/client/MenuStack.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;
using engine::FrameLoop::StepUntil;

/// Levels 0 to 3: 10 XP for level 0, 20 for level 1, 30 for level 2; level 3 is the last.
class HeroXpCircleTest : public testing::Test {
protected:
    // The entries are running totals, so a level's cost is the difference between neighbours:
    // level 2 costs 60 - 30 = 30.
    HeroXpCircleTest() { table.levelXp = {0, 10, 30, 60}; }

    PostGameHeroXpCircleSequence& Circle() { return Required(menus.Menus().GetPostGameHeroXpCircleSequence()); }

    /// Shows the count and answers the levels reached, with whether each was fast-forwarded.
    std::vector<int> Count(int xpBefore, int gained, int levelBefore, bool callBackWithoutLevelUp = false) {
        std::vector<int> reached;
        PostGameHeroXpCircleSequence& circle = Circle();
        circle.Show(
            xpBefore, gained, levelBefore, table, nullptr, nullptr,
            [&reached, &circle](bool) { reached.push_back(circle.VisibleLevel()); }, Vector3(0),
            callBackWithoutLevelUp);
        // The callback writes to the local `reached`, so the count must be over before this
        // returns. EXPECT is used because ASSERT would need a function that returns void.
        EXPECT_TRUE(StepUntil([&] { return circle.IsDone(); }, 20));
        return reached;
    }

    TestMenus menus;
    LevelXpTable table;
};

TEST_F(HeroXpCircleTest, CountsEachLevelInCallsBackAtEachAndFadesOut) {
    PostGameHeroXpCircleSequence& circle = Circle();
    // 5 of level 0's 10, then 25 more: level 1 whole (20) and 0 left on level 2.
    const std::vector<int> reached = Count(5, 25, 0);
    EXPECT_EQ(reached, (std::vector<int>{0, 1})) << "called as each level fills, before its number goes up";
    EXPECT_EQ(circle.VisibleLevel(), 2);
    EXPECT_FALSE(circle.GetNode().IsActive()) << "the circle fades out when the count is over";
}

TEST_F(HeroXpCircleTest, AtTheMaximumLevelNothingShowsAndNothingIsCalled) {
    PostGameHeroXpCircleSequence& circle = Circle();
    int calls = 0;
    // The last argument asks for a callback even without a level-up, and at the last level it
    // still brings none.
    circle.Show(0, 50, 3, table, nullptr, nullptr, [&](bool) { ++calls; }, Vector3(0), true);
    EXPECT_TRUE(circle.IsDone());
    EXPECT_FALSE(circle.GetNode().IsActive());
    // Gives a late callback a second in which to show up before the count is read.
    StepSeconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(HeroXpCircleTest, NothingToCountCallsBackOnceWhenAskedTo) {
    EXPECT_EQ(Count(3, 0, 1, true).size(), 1u) << "a screen opened for an unlock alone still runs its sequence";
    EXPECT_TRUE(Count(3, 0, 1, false).empty());
}

TEST_F(HeroXpCircleTest, ReachingTheLastLevelFillsTheRingAndShowsTheMaximum) {
    PostGameHeroXpCircleSequence& circle = Circle();
    // Level 2 needs 30, so 200 overshoots by far; the surplus is not carried, which is why the XP
    // on level 3 reads 0.
    const std::vector<int> reached = Count(0, 200, 2);
    EXPECT_EQ(reached, (std::vector<int>{2}));
    EXPECT_EQ(circle.VisibleLevel(), 3);
    EXPECT_FLOAT_EQ(circle.CurrentXp(), 0);
}

TEST_F(HeroXpCircleTest, ASkipHurriesTheCountToTheNextLevelUpAndStopsThere) {
    PostGameHeroXpCircleSequence& circle = Circle();
    int calls = 0;
    // 60 XP is 10 + 20 + 30, exactly three levels, hence the three calls in the end.
    circle.Show(0, 60, 0, table, nullptr, nullptr, [&](bool) { ++calls; }, Vector3(0), false);
    StepSeconds(0.3f);
    circle.OnSkip();
    StepSeconds(0.6f);
    EXPECT_EQ(calls, 1) << "the skip finishes the level on show and stops at its level-up";
    EXPECT_FALSE(circle.IsDone());
    EXPECT_TRUE(StepUntil([&] { return circle.IsDone(); }, 20));
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace grix
