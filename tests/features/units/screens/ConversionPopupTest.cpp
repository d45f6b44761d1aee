/*
 * Opens the conversion popup of a menu stack built over the sample content, lets several frames
 * pass and checks that the close button is offered without the scroll indicator, then closes it
 * through the back button.
 */
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Require.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/units/screens/ConversionPopup.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

TEST(ConversionPopup, OffersItsCloseOnceTheStoreButtonIsInSight) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    SampleContent::Load(progression.Content());
    TestMenus menus(progression.Make());
    ConversionPopup& popup = Required(menus.Menus().GetConversionPopup());
    const auto shown = [&popup](const char* name) { return Required(popup.GetNode().FindDescendant(name)).IsActive(); };

    popup.Show();
    // The node states checked below are those left after eight frames of the open popup, not those
    // right after Show.
    engine::FrameLoop::StepFrames(8);

    ASSERT_TRUE(popup.IsOpen());
    // The few creatures of a new player leave the store button in sight from the start.
    EXPECT_TRUE(shown("Close"));
    EXPECT_FALSE(shown("ScrollIndicator"));
    popup.OnBackButton();
    // One frame passes between the back button and the check that the popup is closed.
    engine::FrameLoop::Step();
    EXPECT_FALSE(popup.IsOpen());
}

}  // namespace
}  // namespace grix
