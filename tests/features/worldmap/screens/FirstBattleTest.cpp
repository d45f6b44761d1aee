#include <gtest/gtest.h>

#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"

namespace grix {
namespace {

TEST(FirstBattle, ItsFirstLessonShowsAtFullSizeOnceTheIntroHandsOver) {
    PrepareClientStartUp(RefusingUrl());
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(PlayTheIntroByPointer());

    // The battle opens with its welcome and first move, a little after its first turn starts.
    const TutorialPopup* welcome = nullptr;
    const auto welcomeShows = [&welcome] {
        welcome = nullptr;
        for (const TutorialPopup* popup : engine::Scene::FindComponents<TutorialPopup>()) {
            welcome = popup->GetNode().Name().find("line_up") != std::string::npos ? popup : welcome;
        }
        return welcome != nullptr;
    };
    ASSERT_TRUE(engine::FrameLoop::StepUntil(welcomeShows, 10));
    // Its opening over, it must be there to read, not a dot in the middle.
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(welcomeShows()) << "the welcome stays until the first move";
    const engine::CanvasGroup* panel = welcome->GetNode().GetComponentInChildren<engine::CanvasGroup>();
    ASSERT_NE(panel, nullptr);
    engine::Canvas& canvas = Required(welcome->GetNode().GetComponentInParent<engine::Canvas>());
    const Rect shown = ScreenRectOf(panel->GetNode(), Required(canvas.FindCamera()));
    EXPECT_GT(shown.width, 300);
    EXPECT_GT(shown.height, 80);
    EXPECT_EQ(panel->Alpha(), 1);
}

}  // namespace
}  // namespace grix
