#include <gtest/gtest.h>

#include "base/Require.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "presentation/intro/IntroMain2.h"
#include "support/client/ClientStartUp.h"
#include "support/client/IntroByPointer.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"

namespace grix {
namespace {

/// Presses the intro's Skip as often as it can be pressed, several times in a row; false when it could not be.
bool PressSkipAgainAndAgain() {
    const Ref<IntroMain2> intro = engine::Scene::FindComponent<IntroMain2>();
    if (!intro || !intro->skipButton) {
        return false;
    }
    const engine::Button& skip = *intro->skipButton;
    if (!skip.GetNode().IsActiveInHierarchy() || !skip.IsInteractable()) {
        return false;
    }
    engine::Canvas& canvas = Required(skip.GetNode().GetComponentInParent<engine::Canvas>());
    const Vector2 point = ScreenRectOf(skip.GetNode(), Required(canvas.FindCamera())).Center();
    for (int press = 0; press < 4; ++press) {
        TestInput::Click(point);
    }
    return true;
}

TEST(IntroSkip, PressedAgainAndAgainTheWelcomeChestStillOpensAndTheFirstBattleBegins) {
    PrepareClientStartUp(RefusingUrl());
    SceneLoader::LoadScene("Loader", "loader");
    ASSERT_TRUE(engine::FrameLoop::StepUntil([] { return engine::Scene::FindComponent<IntroMain2>() != nullptr; }, 60));

    // A player in a hurry: Skip whenever it can be pressed, several times, and every dialog's OK at once.
    int presses = 0;
    bool begun = false;
    for (int round = 0; round < 3000 && !begun; ++round) {
        if (PressSkipAgainAndAgain()) {
            ++presses;
        }
        TapTheWayOn();
        engine::FrameLoop::StepSeconds(0.1f);
        begun = FirstCampaignBattleRuns();
    }
    EXPECT_GE(presses, 2) << "Skip was pressed in both parts of the intro";
    EXPECT_TRUE(begun) << "the welcome chest opened and gave way to the first battle";
    EXPECT_EQ(engine::Time::Scale(), 1) << "the first battle plays at its own pace";
}

}  // namespace
}  // namespace grix
