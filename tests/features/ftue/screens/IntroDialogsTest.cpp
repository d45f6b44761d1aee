#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "core/engine/SceneLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "presentation/intro/IntroMain2.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "support/TestLog.h"
#include "support/client/ClientStartUp.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"
#include "ui/framework/InstanceCounter.h"

namespace grix {
namespace {

namespace FrameLoop = engine::FrameLoop;

constexpr int kDragonDialog = 2;

/// A new player's intro, from the loader on, with nothing tapped.
class IntroDialogs : public testing::Test {
protected:
    void SetUp() override {
        PrepareClientStartUp(RefusingUrl());
        SceneLoader::LoadScene("Loader", "loader");
        ASSERT_TRUE(FrameLoop::StepUntil([] { return engine::Scene::FindComponent<IntroMain2>() != nullptr; }, 60));
        intro = engine::Scene::FindComponent<IntroMain2>();
    }

    /// Steps frame by frame until `condition`, keeping the most dialog screens that were alive at once.
    bool StepUntil(const std::function<bool()>& condition, float seconds) {
        return FrameLoop::StepUntil(
            [&] {
                mostScreens = std::max(mostScreens, InstanceCounter::GetRefCountForType(kScreenName));
                return condition();
            },
            seconds);
    }

    void StepFor(float seconds) {
        StepUntil([] { return false; }, seconds);
    }

    bool DialogOpen(int index) const {
        const BasicPopupContainer* dialog = intro ? intro->GetDialog(index) : nullptr;
        return dialog != nullptr && dialog->IsOpen();
    }

    static void Tap(const Node& button) {
        engine::Canvas& canvas = Required(button.GetComponentInParent<engine::Canvas>());
        TestInput::Click(ScreenRectOf(button, Required(canvas.FindCamera())).Center());
    }

    static constexpr const char* kScreenName = "BasicPopup_basic_popup_container";
    Ref<IntroMain2> intro;
    int mostScreens = 0;
};

TEST_F(IntroDialogs, SkipTappedOverTheDragonsLineSkipsToTheChestWithOneDialogScreenAliveAtATime) {
    ASSERT_TRUE(StepUntil([this] { return DialogOpen(kDragonDialog); }, 120)) << "the dragon speaks";
    ASSERT_TRUE(intro->skipButton);
    Tap(intro->skipButton->GetNode());

    // No dialog is tapped: the skip closes each of them on its own.
    EXPECT_TRUE(StepUntil([this] { return intro->ChestSequenceStarted(); }, 30)) << "the skip reached the chest";
    // The chest's own dialog takes its screen too.
    StepFor(2);
    EXPECT_EQ(mostScreens, 1) << "each dialog gave its screen back before the next took one";
    EXPECT_FALSE(TestLog::Contains("exceeds maxCount"));
}

TEST_F(IntroDialogs, TheDevelopersCheatAllAnswersWhileADialogIsUp) {
    ASSERT_TRUE(StepUntil([this] { return DialogOpen(0); }, 60)) << "the first dialog shows";
    ASSERT_TRUE(intro->cheatRoot && intro->cheatRoot->IsActiveInHierarchy()) << "a developers' build";
    // The cheat also grants what the sample content cannot give: spells owned to their limit, items it lacks.
    TestLog::AllowErrors("NOT_ALLOWED: Can't purchase ");
    TestLog::AllowErrors("Failed to get item: ");
    Tap(Required(intro->cheatRoot->FindDescendant("MegaCheat")));

    EXPECT_TRUE(StepUntil([] { return engine::Scene::FindComponent<IntroMain2>() == nullptr; }, 60))
        << "the intro gives way to the world";
}

}  // namespace
}  // namespace grix
