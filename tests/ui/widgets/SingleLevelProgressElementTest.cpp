/*
 * Checks the element that shows one level of a multi-level track: its number, the text on its bar,
 * and the count that follows a gain. ShowChange returns a function that tells whether the change
 * has finished, and the tests ask it before and after stepping time.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/progress/SingleLevelProgressElement.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

class LevelProgress : public testing::Test {
protected:
    LevelProgress()
        : element(stage.Get<SingleLevelProgressElement>(stage.ShowXml(R"(<LevelProgress name="Level"/>)").Name())) {}

    std::string Number() const { return stage.Get<engine::Label>("Progress").Text(); }
    std::string OnBar() const { return stage.Get<engine::Label>("OnBar").Text(); }

    UiStage stage;
    SingleLevelProgressElement& element;
    MultiLevelProgressionModel track{{100, 100, 100, 100}};
};

TEST_F(LevelProgress, ShowsItsOwnLevelOfTheTrack) {
    element.Init(1);
    // Progress is 40 into level 2, so level 1 is behind it and shows full, while level 3 is still
    // ahead and shows 0.
    element.ShowProgress({40, 2}, track);
    EXPECT_EQ(Number(), "100");
    EXPECT_EQ(OnBar(), "100/100");
    element.Init(3);
    element.ShowProgress({40, 2}, track);
    EXPECT_EQ(Number(), "0");
}

TEST_F(LevelProgress, PopsAGainUpAndCountsToItWithinTheLevel) {
    struct Case {
        int unclaimed;
        std::string shown;
    };
    // From 30, a gain of 50 gives 80, 90 would give 120 and is held at the level's 100, and -20
    // counts down to 10.
    for (const Case& c : {Case{50, "80"}, Case{90, "100"}, Case{-20, "10"}}) {
        int claims = 0;
        element.ShowProgress({30, 0}, track);
        auto done =
            element.ShowChange({{30, 0}, c.unclaimed, false}, track, [&](const LevelProgression&) { ++claims; });
        // The claim is made before ShowChange returns, not when the count ends.
        EXPECT_EQ(claims, 1);
        EXPECT_FALSE(done());
        EXPECT_NE(stage.Find("Level").GetComponentInChildren<engine::Label>(), nullptr);
        StepSeconds(3);
        EXPECT_TRUE(done());
        EXPECT_EQ(Number(), c.shown) << c.unclaimed;
        EXPECT_EQ(OnBar(), c.shown + "/100");
    }
}

TEST_F(LevelProgress, IsBusyForAFrameWithOnlyALevelUpReward) {
    // Nothing is gained here, yet the change must not report itself done at once.
    auto done = element.ShowChange({{30, 0}, 0, true}, track, {});
    EXPECT_FALSE(done());
    StepSeconds(0.1f);
    EXPECT_TRUE(done());
}

}  // namespace
}  // namespace grix
