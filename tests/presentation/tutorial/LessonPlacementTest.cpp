#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/tutorial/LessonPlacement.h"

namespace grix {
namespace {

Rect Box(float left, float bottom, float right, float top) {
    return Rect::FromMinMax({left, bottom}, {right, top});
}

// A lesson's panel stands where its design puts it unless that leaves the screen's margin or covers what it must leave
// in sight; then it moves the least way that clears both: a cast lesson at the top of a narrow battle screen beside
// the pause button, a store's lesson at the foot of a screen, a prompt between the line-up and the loot.
TEST(LessonPlacement, APanelMovesTheLeastWayThatKeepsItOnTheScreenAndOffWhatItMustLeaveInSight) {
    const Rect screen = Box(-270, -480, 270, 480);
    const Rect pause = Box(196, 424, 260, 470);
    const Rect moves = Box(170, -464, 260, -348);
    const struct {
        std::string what;
        Rect panel;
        std::vector<Rect> keepClear;
        Vector2 offset;
    } cases[] = {
        {"inside and clear, it stays", Box(-220, 0, 220, 172), {pause, moves}, {0, 0}},
        {"over the top edge's margin, down to it", Box(-220, 300, 220, 472), {}, {0, -8}},
        {"past the foot of the screen, up to the margin", Box(-220, -484, 220, -300), {}, {0, 20}},
        {"beside the pause button, aside rather than down", Box(-220, 300, 220, 472), {pause, moves}, {-32, -8}},
        {"wider than the room, centred", Box(-300, 0, 300, 100), {}, {0, 0}},
        {"between two rows it must not cover, into the gap",
         Box(-220, -100, 220, 40),
         {Box(-200, 30, 200, 120), Box(-200, -300, 200, -160)},
         {0, -18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 offset = LessonPlacement::Offset(c.panel, screen, c.keepClear, 16, 8);
        EXPECT_NEAR(offset.x, c.offset.x, 0.01f);
        EXPECT_NEAR(offset.y, c.offset.y, 0.01f);
    }
}

// Where no place on the screen clears everything, the panel takes the place that covers the least of it rather than
// staying over the most.
TEST(LessonPlacement, WithoutAClearPlaceThePanelCoversTheLeast) {
    const Rect screen = Box(-270, -480, 270, 480);
    const Rect above = Box(-200, 60, 200, 150);
    const Rect below = Box(-200, -200, 200, -90);
    // 172 high, in a gap of 150 less the gaps on either side.
    const Rect panel = Box(-220, -60, 220, 112);
    const Vector2 offset = LessonPlacement::Offset(panel, screen, std::vector<Rect>{above, below}, 16, 8);
    const Rect moved = Rect::FromMinMax(panel.Min() + offset, panel.Max() + offset);
    const float before = panel.Intersection(above).height + panel.Intersection(below).height;
    const float after = moved.Intersection(above).height + moved.Intersection(below).height;
    EXPECT_LT(after, before);
    EXPECT_GE(moved.Min().y, screen.Min().y + 16);
}

// What may be covered at need is kept clear of where there is room, and otherwise covered, however much of it that
// takes, before anything that must stay in sight: a post-game's prompt on a phone, between the line-up above and the
// loot's stones and its row of four counts below, where no gap holds it, as a phone's post-game lays them out.
TEST(LessonPlacement, WhatMayBeCoveredAtNeedGivesWayToWhatMustStayInSight) {
    const Rect screen = Box(0, 0, 540, 960);
    const Rect lineUp = Box(118, 566, 422, 634);
    // The line-up, the stones, the win's text and the top bar.
    const std::vector<Rect> postGame{lineUp, Box(28, 284, 512, 412), Box(160, 684, 524, 727), Box(10, 836, 530, 950)};
    const std::vector<Rect> fourCounts{Box(58, 168, 158, 268), Box(166, 168, 266, 268), Box(274, 168, 374, 268),
                                       Box(382, 168, 482, 268)};
    const struct {
        std::string what;
        Rect panel;
        std::vector<Rect> keepClear;
        Vector2 offset;
    } cases[] = {
        {"no room for it: over the foot of the counts, at the screen's margin",
         Box(50, 400, 490, 572),
         postGame,
         {0, -384}},
        {"room for it: clear of the counts too", Box(50, 150, 490, 322), {lineUp}, {0, 126}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 offset = LessonPlacement::Offset(c.panel, screen, c.keepClear, 16, 8, fourCounts);
        EXPECT_NEAR(offset.x, c.offset.x, 0.01f);
        EXPECT_NEAR(offset.y, c.offset.y, 0.01f);
    }
}

}  // namespace
}  // namespace grix
