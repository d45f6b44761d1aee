/*
 * Drives the popup that celebrates a completed world through a test menu stack: which world's
 * content it shows, what closes it and how it holds notifications back. The tests share one popup,
 * fetched from the menus by the fixture, and follow the same path of showing it, stepping a frame
 * and then reading its state or closing it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

class WorldCompletedPopupTest : public testing::Test {
protected:
    WorldCompletedPopupTest() {
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        popup = menus->Menus().GetWorldCompletedPopup();
    }

    // Declared before the menus, which are built on it, so that it is destroyed after them.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    WorldCompletedPopup* popup = nullptr;
};

TEST_F(WorldCompletedPopupTest, ShowsOnlyTheCompletedWorldsContentOnThePopupStack) {
    ASSERT_GE(popup->worldContentRoots.size(), 3u);
    // The second world is shown without closing the first, so the popup must also switch off the
    // root that world 2 left active.
    for (const int world : {2, 0}) {
        SCOPED_TRACE(world);
        popup->Show(world, false);
        Step();

        ASSERT_TRUE(popup->IsOpen());
        for (size_t index = 0; index < popup->worldContentRoots.size(); ++index) {
            // The index is unsigned and the world signed; cmp_equal compares their values without
            // converting either.
            EXPECT_EQ(popup->worldContentRoots[index]->IsActive(), std::cmp_equal(index, world)) << index;
        }
        const ModalManager::LayerStack* top = menus->Menus().modalManager.GetTopVisible();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->uiTrackingId, std::string(WorldCompletedPopup::kTrackingId));
        EXPECT_EQ(top->group, ModalGroup::Popups);
    }
}

TEST_F(WorldCompletedPopupTest, TheBackKeyAndOnwardsCloseIt) {
    popup->Show(1, true);
    Step();
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(0.2f);
    EXPECT_FALSE(popup->IsOpen());

    popup->Show(1, false);
    Step();
    // Calls the button's handler directly, so this covers the wiring of the button and not the hit
    // test of a tap.
    Required(Required(popup->GetNode().FindDescendant("ContinueButton")).GetComponent<engine::Button>()).onClick();
    StepSeconds(0.2f);
    EXPECT_FALSE(popup->IsOpen());
}

// Hiding the toasts must be undone on both ways out, the key and a plain deactivation of the node,
// which passes through no close call of the test's. The loop reuses the popup, so the second round
// also proves that it can hide them again.
TEST_F(WorldCompletedPopupTest, ToastsWaitUntilItHasGone) {
    NotificationView& notifications = *menus->Menus().NotificationView();
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey);
        popup->Show(0, false);
        Step();
        EXPECT_TRUE(notifications.IsHidden()) << "no toast stands over the celebration";

        if (byBackKey) {
            TestInput::PressKey(engine::KeyCode::Escape);
        } else {
            // Whatever else takes it down deactivates its node.
            popup->GetNode().SetActive(false);
        }
        StepSeconds(0.2f);
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_FALSE(notifications.IsHidden());
    }
}

}  // namespace
}  // namespace grix
