/*
 * Moves between the map and the team area with a quit popup open, and watches which moves close
 * it. The popup serves as a probe: it survives a move to the map already on show and closes on a
 * move elsewhere.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/scene/FrameLoop.h"
#include "support/client/MenuStack.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/QuitPopup.h"

namespace grix {
namespace {

using DisplayMode = GameModesMenuDisplayMode;

TEST(MainNavigationMenus, PlayOnTheMapAgainClosesNothingAndAnotherAreaClosesTheMiscMenus) {
    TestMenus menus;
    MainNavigationMenus& navigation = Required(menus.Menus().MainNavigationMenus());
    QuitPopup& quit = Required(menus.Menus().GetQuitPopup());

    navigation.ToPlay(DisplayMode::CampaignOverlay);
    EXPECT_TRUE(navigation.IsOnMap());
    EXPECT_TRUE(navigation.IsOpen());
    quit.Show({});
    engine::FrameLoop::Step();

    navigation.ToMap();
    EXPECT_TRUE(quit.IsOpen()) << "the map was already on show";

    navigation.ToTeam(nullptr, nullptr);
    EXPECT_FALSE(quit.IsOpen());
    EXPECT_FALSE(navigation.IsOnMap()) << "the play area is hidden while another area is open";
    EXPECT_FALSE(navigation.IsInGMS());

    // Returning to play must show the map again, so hiding it for the team area was not final.
    navigation.ToPlay(DisplayMode::CampaignOverlay);
    EXPECT_TRUE(navigation.IsOnMap());
}

}  // namespace
}  // namespace grix
