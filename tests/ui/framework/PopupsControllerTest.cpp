#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/PopupsController.h"
#include "ui/input/GlobalInput.h"

namespace grix {
namespace {

/// The controller of a world menu, over the registry and its global input.
struct PopupsStage {
    TestMenus menus;
    std::unique_ptr<Settings> settings = Settings::CreateAndLoad();
    GlobalInput input;
    PopupsController controller;

    PopupsStage() {
        input.Init(*settings, menus.Menus(), BuildType::Live);
        MenuReference reference = menus.Menus().menuReference;
        reference.settings = settings.get();
        controller.Init(reference, &input);
    }
};

TEST(PopupsController, APopupWaitsForTheViewLockNavigationAndAFreeScreen) {
    PopupsStage stage;
    PopupsController& controller = stage.controller;
    EXPECT_TRUE(controller.CanShowPopup(false, false));

    MessagePopup& popup = *stage.menus.Menus().GetMessagePopup();
    popup.Show("Your reward arrived.");
    engine::FrameLoop::Step();
    EXPECT_FALSE(controller.CanShowPopup(false, false)) << "a popup is open";
    EXPECT_TRUE(controller.CanShowPopup(true, false)) << "toasts ignore the modal checks";
    popup.Close();
    engine::FrameLoop::Step();

    stage.input.BlockNavigation("test", 5);
    EXPECT_FALSE(controller.CanShowPopup(true, true));
    stage.input.EnableNavigation("test");

    ViewSemaphore& lock = stage.menus.Menus().viewSemaphore;
    ASSERT_TRUE(lock.Lock());
    EXPECT_FALSE(controller.CanShowPopup(true, true));
    lock.Release();
    EXPECT_TRUE(controller.CanShowPopup(false, false));
}

TEST(PopupsController, ThreeMenusUpdatingInOneFrameCountTheLockDownOnce) {
    PopupsStage stage;
    ViewSemaphore& lock = stage.menus.Menus().viewSemaphore;
    engine::FrameLoop::Step();
    const float frame = engine::Time::Delta();
    ASSERT_GT(frame, 0);
    ASSERT_TRUE(lock.Lock());
    lock.Release(frame * 1.5f);

    for (int menu = 0; menu < 3; ++menu) {
        stage.controller.Update();
    }
    EXPECT_TRUE(lock.IsLocked());

    engine::FrameLoop::Step();
    stage.controller.Update();
    EXPECT_FALSE(lock.IsLocked());
}

TEST(PopupsController, TriggerTimesCountFromWhenTheyWereSaved) {
    PopupsStage stage;
    EXPECT_EQ(stage.controller.GetTimeSinceTrigger(PopupsController::kDailyRewardsTrigger),
              std::numeric_limits<double>::max());

    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    stage.controller.SaveTriggerTime(PopupsController::kDailyRewardsTrigger);
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 18, 0, 0));
    EXPECT_DOUBLE_EQ(stage.controller.GetTimeSinceTrigger(PopupsController::kDailyRewardsTrigger),
                     PopupsController::kDailyRewardsInterval);
}

}  // namespace
}  // namespace grix
