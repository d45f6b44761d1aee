/*
 * Drives the tooltip and popup widgets through their public calls and reads back label texts,
 * active flags, child counts and panel corners. Widgets described in XML live on a UiStage, which
 * also does the clicking, while those that need a screen canvas or modal groups hang under a
 * MenuStack's safe canvas. A check that follows a Step or StepSeconds needs those frames to have
 * run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/popups/ToolTips.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

TEST(ListToolTip, AddressesGroupsAndHeadersByTheirPlaceAmongTheChildren) {
    UiStage stage;
    stage.ShowXml(R"(<Node><ListToolTip name="Tip"/><Icon name="Star" active="false" sprite="emoji:⭐"/></Node>)");
    auto& tip = stage.Get<ListToolTip>("Tip");
    const Node& star = stage.Find("Star");

    tip.Setup("ui_item_tab_section/trade_tab_header", "");
    EXPECT_EQ(tip.headerText->Text(), "Trade");
    EXPECT_FALSE(tip.subHeaderText->GetNode().IsActive());

    // The header takes a child slot of its own, index 0, so the first list group is index 1. Both
    // elements name index 1 and share that group, which leaves two children rather than three.
    tip.AddGroupHeader("ui_item_tab_section/trade_tab_header");
    tip.AddGroupListElementSimple(star, "Attack +10%", 1);
    tip.AddGroupListElementSimple(star, "Health +5%", 1);
    EXPECT_EQ(tip.groupsRoot->ChildCount(), 2);
    // Index 2 does not exist yet, so a new group follows.
    ListToolTipElement* third = tip.AddGroupListElement(2);
    ASSERT_NE(third, nullptr);
    // AddGroupListElement got nothing but an index, so the description read below comes from the
    // label passed along with this icon.
    third->AddSecondaryIcon(star, "Fire only");
    ASSERT_EQ(tip.groupsRoot->ChildCount(), 3);
    EXPECT_EQ(tip.groupsRoot->GetChild(1).ChildCount(), 2);
    EXPECT_EQ(tip.groupsRoot->GetChild(2).ChildCount(), 1);
    EXPECT_EQ(third->descriptionText->Text(), "Fire only");
    EXPECT_TRUE(third->secondaryIconsRoot->IsActive());
    EXPECT_EQ(tip.groupsRoot->GetChild(1).GetChild(1).GetComponent<ListToolTipElement>()->descriptionText->Text(),
              "Health +5%");

    // A second Setup starts the tip over: the three children built above are gone, and a non-empty
    // subheader switches its node back on.
    tip.Setup("ui_item_tab_section/trade_tab_header", "ui_item_tab_section/trade_tab_header");
    EXPECT_EQ(tip.groupsRoot->ChildCount(), 0);
    EXPECT_TRUE(tip.subHeaderText->GetNode().IsActive());
}

TEST(ToolTipWidget, ShowsItsTextOnlyWhileActive) {
    UiStage stage;
    stage.ShowXml(R"(<ToolTip name="Tip"/>)");
    auto& tip = stage.Get<ToolTipWidget>("Tip");
    tip.Setup("3 turns left", true);
    EXPECT_EQ(tip.text->Text(), "3 turns left");
    EXPECT_TRUE(tip.toolTipGroup->IsActive());
    tip.Setup("", false);
    EXPECT_FALSE(tip.toolTipGroup->IsActive());
}

TEST(KeepOnScreen, MovesAPanelBackInsideTheScreen) {
    MenuStack menus;
    Node& panel = Node::Create("Panel", &menus.SafeCanvas());
    panel.AddComponent<RectTransform>();
    panel.GetRect().SetSize({100, 50});
    KeepOnScreen& keep = panel.AddComponent<KeepOnScreen>();
    StepSeconds(0.02f);
    const auto screen = menus.Canvas().screenCanvas->GetRect().WorldCorners();
    const auto rightEdge = [&] { return panel.GetRect().WorldCorners()[2].x; };
    // Shifts the panel by the gap between its right edge and the wanted one. An argument of 30
    // leaves the edge 30 past the screen's right side, and -20 leaves it 20 inside.
    const auto place = [&](float overRight) {
        Vector3 position = panel.Position();
        position.x += screen[2].x + overRight - rightEdge();
        panel.SetPosition(position);
    };

    place(30);
    keep.ignoreX = true;
    StepSeconds(0.02f);
    EXPECT_NEAR(rightEdge(), screen[2].x + 30, 0.01);

    // The panel still stands 30 outside, so the next frames must pull it back by just that much in
    // x and leave y alone.
    keep.ignoreX = false;
    const float y = panel.Position().y;
    StepSeconds(0.02f);
    EXPECT_NEAR(rightEdge(), screen[2].x, 0.01);
    EXPECT_NEAR(panel.Position().y, y, 0.01);

    // A panel that is already inside must stay where it is and not be drawn to the edge.
    place(-20);
    StepSeconds(0.02f);
    EXPECT_NEAR(rightEdge(), screen[2].x - 20, 0.01);
}

TEST(InfoTutorialPopup, ShowsItsTextsAndRunsTheCallbackOnceClosed) {
    UiStage stage;
    Node& node = stage.Show("ui/widgets/info_tutorial_popup.xml");
    auto& popup = *node.GetComponent<InfoTutorialPopup>();
    EXPECT_FALSE(popup.IsOpen());
    int closed = 0;
    popup.Show("Runes", "Runes make a creature stronger.", "Got it", [&] { ++closed; });
    Step();
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(stage.Get<engine::Label>("Main").Text(), "Runes make a creature stronger.");
    EXPECT_EQ(stage.Get<engine::Label>("ButtonText").Text(), "Got it");
    stage.Click("OkButton");
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(closed, 1);

    popup.Show("Runes", "Again", "OK", {});
    popup.Close();  // without a callback it only closes
    EXPECT_FALSE(popup.IsOpen());
}

TEST(BasicPopup, PassesTheBackKeyOnAndCountsAsATutorialMenu) {
    MenuStack menus;
    TestScreen& below = menus.AddScreen("Below");
    menus.Show(below, ModalGroup::GameModes);
    Node& node = Node::Create("Tutorial", &menus.SafeCanvas());
    BasicPopup& popup = node.AddComponent<BasicPopup>();
    EXPECT_FALSE(menus.Modals().HasOpenTutorialMenus());
    // The screen shown under GameModes did not count as a tutorial menu, so it is this popup that
    // turns the answer to true.
    menus.Show(popup, ModalGroup::Popups);
    EXPECT_TRUE(menus.Modals().HasOpenTutorialMenus());
    bool consume = false;
    popup.OnModalBackButtonPressed(consume);
    EXPECT_FALSE(consume);
    popup.Hide();
    EXPECT_FALSE(node.IsActive());
}

}  // namespace
}  // namespace grix
