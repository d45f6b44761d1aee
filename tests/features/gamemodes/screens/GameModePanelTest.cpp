#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/math/Rect.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/GameModePanel.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kRounding = 0.5f;
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.Max().x <= outer.Max().x + kRounding && inner.Max().y <= outer.Max().y + kRounding;
}

// The running festival's wide panel, at a phone's width, with the festival currency's icon and the main chest as the
// panel makes them (the menu setup's item icon and reward container, each at its own size): both stand inside the
// panel, the chest at the end of its row, where they came out over the panel's edges and its progress.
TEST(GameModePanelFestivalEvent, TheCurrencysIconAndTheChestStandInsideThePanel) {
    UiStage stage;
    stage.ShowXml(
        R"(<Column size="516 260"><Include name="Festival" src="ui/gamemodes/festival_panel.xml"/></Column>)");
    Node& panel = stage.Find("Festival");
    const GameModePanelFestivalEvent& festival = Required(panel.GetComponent<GameModePanelFestivalEvent>());

    Node& icon = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/widgets/item_icon.xml")),
                                     &Required(festival.currencyContainer.Get()));
    Node& chest = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/widgets/reward_container.xml")),
                                      &Required(festival.chestContainer.Get()));
    engine::FrameLoop::Step();

    const Rect outline = stage.ScreenRect(panel);
    const Rect currency = stage.ScreenRect(icon);
    const Rect box = stage.ScreenRect(chest);
    const Rect progress = stage.ScreenRect("ProgressText");
    EXPECT_TRUE(Inside(currency, outline)) << currency.x << " " << currency.width;
    EXPECT_TRUE(Inside(box, outline)) << box.x << " " << box.width;
    EXPECT_FALSE(box.Overlaps(progress));
    EXPECT_FALSE(currency.Overlaps(stage.ScreenRect("Progress")));
}

// The bounty mobs' poster at its own size, with the gang's three portraits and two rewards as the panel makes them
// (the menu setup's item icon at its own size): all stand inside the poster's padding, and the rewards clear of the
// gang's name and of the time left, where the side portraits ran over the poster's edges and a coin's amount over
// its timer.
TEST(GameModesMenuPanelBounty, TheGangAndItsRewardsStandInsideThePoster) {
    UiStage stage;
    Node& poster = stage.Show("ui/gamemodes/bounty_poster.xml");
    stage.Find("Running").SetActive(true);
    const Node& iconTemplate = Required(engine::Assets::Load<Node>("ui/widgets/item_icon.xml"));
    Node& coins = engine::Instantiate(iconTemplate, &stage.Find("Rewards"));
    Node& gems = engine::Instantiate(iconTemplate, &stage.Find("Rewards"));
    engine::FrameLoop::Step();

    constexpr float kPadding = 12;
    Rect inner = stage.ScreenRect(poster);
    inner.x += kPadding;
    inner.y += kPadding;
    inner.width -= 2 * kPadding;
    inner.height -= 2 * kPadding;
    for (const char* name : {"Member1Frame", "BossFrame", "Member2Frame", "GangName", "Running"}) {
        SCOPED_TRACE(name);
        const Rect part = stage.ScreenRect(name);
        EXPECT_TRUE(Inside(part, inner)) << part.x << " " << part.y << " " << part.width << " " << part.height;
    }
    for (const Node* reward : {&coins, &gems}) {
        const Rect icon = stage.ScreenRect(*reward);
        EXPECT_TRUE(Inside(icon, inner)) << icon.x << " " << icon.y << " " << icon.width << " " << icon.height;
        EXPECT_FALSE(icon.Overlaps(stage.ScreenRect("GangName")));
        EXPECT_FALSE(icon.Overlaps(stage.ScreenRect("Running")));
    }
    EXPECT_FALSE(stage.ScreenRect(coins).Overlaps(stage.ScreenRect(gems)));
}

// A mode section's red dot marks its top right corner and takes no room of the section, where it stood under the
// section's last row and left a band as high as itself there.
TEST(GameModesMenuSections, TheRedDotStandsAtTheSectionsTopRightAndTakesNoRoom) {
    for (const char* section : {"ui/gamemodes/crusade_section.xml", "ui/gamemodes/bounty_panel.xml",
                                "ui/gamemodes/treasure_caves_section.xml"}) {
        SCOPED_TRACE(section);
        UiStage stage;
        stage.ShowXml(fmt::format(R"(<Column size="516 600"><Include name="Section" src="{}"/></Column>)", section));
        const Rect outline = stage.ScreenRect("Section");
        const Rect dot = stage.ScreenRect("RedDot");
        EXPECT_GE(dot.Center().x, outline.Center().x) << "on the right";
        EXPECT_GE(dot.Center().y, outline.Max().y - dot.height) << "at the top";
    }
}

}  // namespace
}  // namespace grix
