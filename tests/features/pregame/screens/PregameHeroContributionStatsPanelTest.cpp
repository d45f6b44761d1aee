/*
 * Checks the slide that takes the hero stats panel off the screen: it fades the body, moves it and
 * at last hides the panel's node. Showing the panel again in the middle must cancel the slide and
 * restore place and opacity without waiting for a frame.
 */
#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "support/engine/UiStage.h"
#include "ui/collection/PregameHeroContributionStatsPanel.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

TEST(PregameHeroContributionStatsPanel, SlidesOutOnceAndShowingAgainPutsItBackAtOnce) {
    RegisterClientTypes();
    UiStage stage;
    // Body is both the node that moves and the group that fades, so one node shows both effects.
    // End marks where the slide stops.
    stage.ShowXml(R"(
      <Node name="Panel" with="PregameHeroContributionStatsPanel" heroStatsPanel="#Stats" tweeningTransform="#Body"
            fadingCanvasGroup="#Body" panelEndPositionLocator="#End">
        <Node name="End" with="Rect" position="0 300 0"/>
        <Node name="Body" with="Rect CanvasGroup">
          <Node name="Stats" with="HeroStatsPanel"/>
        </Node>
      </Node>)");
    auto& panel = stage.Get<PregameHeroContributionStatsPanel>("Panel");
    Node& body = stage.Find("Body");
    const Vector3 start = body.LocalPosition();
    panel.Show();

    panel.SlideOut();
    // A second call during the slide must leave it running and not upset it.
    panel.SlideOut();
    ASSERT_TRUE(panel.IsSlidingOut());
    StepSeconds(1.0f);
    EXPECT_LT(stage.Get<engine::CanvasGroup>("Body").Alpha(), 0.01f) << "it fades first";
    EXPECT_NE(body.LocalPosition(), start) << "and then slides";

    panel.Show();
    EXPECT_FALSE(panel.IsSlidingOut());
    EXPECT_EQ(body.LocalPosition(), start);
    EXPECT_FLOAT_EQ(stage.Get<engine::CanvasGroup>("Body").Alpha(), 1);
    // Five seconds is longer than a whole slide, as the end of this test shows. A slide that was
    // still pending would have hidden the panel by now.
    StepSeconds(5);
    EXPECT_TRUE(panel.GetNode().IsActive()) << "the slide that Show stopped hides nothing";

    panel.SlideOut();
    StepSeconds(5);
    EXPECT_FALSE(panel.GetNode().IsActive());
    EXPECT_FALSE(panel.IsSlidingOut());
}

}  // namespace
}  // namespace grix
