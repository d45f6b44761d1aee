/*
 * Checks how an overlay fades and grows with time. The fixture puts a MovieOverlay on a node
 * beside the image it darkens and gives the two fades different lengths, 1 s to black and 2 s from
 * it. The tests start a change, step the frame loop by a known time and read the image's alpha or
 * the node's scale, so the alpha tells which length was used.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/battle/scene/MovieOverlay.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

class MovieOverlays : public testing::Test {
protected:
    MovieOverlays() {
        Node& node = Node::Create("Overlay");
        image = &node.AddComponent<engine::UiImage>();
        overlay = &node.AddComponent<MovieOverlay>();
        overlay->fullBlack = image;
        overlay->content = &Node::Create("Content");
        overlay->timeToBlack = 1;
        overlay->timeFromBlack = 2;
        FrameLoop::Step(0);
    }

    float Alpha() const { return image->GetColor().a; }

    engine::UiImage* image = nullptr;
    MovieOverlay* overlay = nullptr;
};

TEST_F(MovieOverlays, FadesToBlackOverTheTimeToBlackAndAwayOverTheTimeFromBlack) {
    overlay->FadeToBlack();
    FrameLoop::StepSeconds(0.5f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    // Asked again halfway: a restart would put the alpha near 0.25 after the next quarter of a
    // second, not 0.75.
    overlay->FadeToBlack();
    FrameLoop::StepSeconds(0.25f);
    EXPECT_NEAR(Alpha(), 0.75f, 0.02f) << "a second request does not restart the fade";
    FrameLoop::StepSeconds(0.3f);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_TRUE(overlay->IsBlack());

    overlay->FadeAway();
    EXPECT_FALSE(overlay->IsBlack());
    EXPECT_FALSE(overlay->content->IsActiveInHierarchy());
    FrameLoop::StepSeconds(1);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f) << "over the time from black";
    FrameLoop::StepSeconds(1.1f);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(overlay->IsDone());
    EXPECT_FALSE(overlay->Idling());
}

TEST_F(MovieOverlays, FadingInTakesTheTimeToBlackAndGivesWayToAFadeToBlack) {
    overlay->SetBlack();
    EXPECT_EQ(Alpha(), 1);
    overlay->FadeIn();
    FrameLoop::StepSeconds(0.5f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    // The fade in has brought the alpha down to 0.5, yet the new fade counts from 0: a quarter of
    // its 1 s gives 0.25. Going on from 0.5 would give a higher value.
    overlay->FadeToBlack();
    FrameLoop::StepSeconds(0.25f);
    EXPECT_NEAR(Alpha(), 0.25f, 0.02f) << "fading to black comes first, from its own start";
}

TEST_F(MovieOverlays, TransitionOutGrowsTheOverlayToTwiceItsSize) {
    overlay->TransitionOut();
    // Halfway from 1 to 2 the scale is 1.5; the depth stays at 1 throughout.
    FrameLoop::StepSeconds(0.5f);
    EXPECT_NEAR(overlay->GetNode().LocalScale().x, 1.5f, 0.02f);
    EXPECT_EQ(overlay->GetNode().LocalScale().z, 1);
    FrameLoop::StepSeconds(0.6f);
    EXPECT_EQ(overlay->GetNode().LocalScale().x, 2);
    EXPECT_TRUE(overlay->IsDone());
}

}  // namespace
}  // namespace grix
