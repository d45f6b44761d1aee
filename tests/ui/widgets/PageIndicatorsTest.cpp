/*
 * Tests the row of page dots and the text that copies itself when tapped. The paging fixture shows
 * the dots on a stage and reads the current page back from the scene, so the tests compare what is
 * displayed with what the widget reports. The copy test follows a click through to the clipboard,
 * the event and the brief confirmation.
 */
#include <gtest/gtest.h>

#include "engine/device/Clipboard.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/paging/PageIndicators.h"

namespace grix {
namespace {

class Paging : public testing::Test {
protected:
    Paging() : dots(stage.Get<PageIndicators>(stage.ShowXml(R"(<PageDots name="Pages"/>)").Name())) {}

    // A dot is current when its first child is active. Returns -1 if there is none, and fails the
    // test if a second one is lit.
    int Current() const {
        Node& row = stage.Find("Dots");
        int current = -1;
        for (int index = 0; index < row.ChildCount(); ++index) {
            if (row.GetChild(index).GetChild(0).IsActive()) {
                EXPECT_EQ(current, -1);
                current = index;
            }
        }
        return current;
    }

    // The stage has to be declared before dots, whose initializer already uses it.
    UiStage stage;
    PageIndicators& dots;
};

TEST_F(Paging, OnePageShowsNoRow) {
    dots.Setup(1);
    EXPECT_EQ(stage.Find("Dots").ChildCount(), 0);
    EXPECT_FALSE(stage.Find("Dots").IsActive());
    dots.Setup(3);
    EXPECT_EQ(stage.Find("Dots").ChildCount(), 3);
    EXPECT_TRUE(stage.Find("Dots").IsActive());
    for (int index = 0; index < 3; ++index) {
        EXPECT_TRUE(stage.Find("Dots").GetChild(index).IsActiveInHierarchy()) << "every page has its dot in view";
    }
    EXPECT_EQ(Current(), 0);
    dots.SetCurrentPage(2);
    EXPECT_EQ(Current(), 2);
}

TEST_F(Paging, AScrollPositionChangesThePageOnlyPastItsThreshold) {
    dots.Setup(3);
    // The values fit borders at thirds of the scroll range, widened by the threshold. Going up,
    // page 1 starts past 0.333 + 0.05 = 0.383, so 0.35 stays and 0.40 changes; going back, it is
    // left below 0.283, so 0.29 stays and 0.28 changes.
    const std::pair<float, int> steps[] = {{0.35f, 0}, {0.40f, 1}, {0.30f, 1}, {0.29f, 1}, {0.28f, 0}, {1.0f, 2}};
    for (const auto& [position, page] : steps) {
        dots.SetCurrentPage(position, 0.05f);
        EXPECT_EQ(dots.CurrentPage(), page) << position;
        EXPECT_EQ(Current(), page) << position;
    }
}

TEST(CopyTextToClipboard, CopiesTheLabelUnlessGivenATextAndConfirmsForAMoment) {
    UiStage stage;
    CopyTextToClipboard& copy =
        stage.Get<CopyTextToClipboard>(stage.ShowXml(R"(<CopyText name="Tag" text="#NIGHT"/>)").Name());
    Node& confirmation = stage.Find("Confirmation");
    EXPECT_FALSE(confirmation.IsActive());
    int copied = 0;
    Tracked listener;
    copy.onTextCopied.Subscribe(&listener, [&] { ++copied; });

    stage.Click("Tag");
    EXPECT_EQ(engine::Clipboard::GetText(), "#NIGHT");
    EXPECT_EQ(copied, 1);
    EXPECT_TRUE(confirmation.IsActive());
    engine::FrameLoop::StepSeconds(1.6f);
    EXPECT_FALSE(confirmation.IsActive());

    copy.Show("#OWLS");
    copy.OnTextClicked();
    EXPECT_EQ(engine::Clipboard::GetText(), "#OWLS");
}

}  // namespace
}  // namespace grix
