/*
 * Builds tab widgets from small markup scenes on a UiStage and checks what they select, show and
 * report. One fixture covers a bar of buttons whose callbacks write into a shared list. Another
 * covers a group that chooses between that bar, a single tab and nothing at all. The remaining
 * tests look at a view that pairs buttons with headers and contents, and at a row that reports the
 * pressed index. Frames are stepped where a result appears over time, and taps go through the
 * stage by node name.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/tabs/TabContentGroup.h"
#include "ui/widgets/tabs/TabbedView.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

// Reads the text from the label itself and not from the config, so the checks see what the button
// displays.
std::string Caption(const TextToggle& button) {
    return button.label->Text();
}

// Every config gets a callback that appends its own name to switchedOn, so the list gives the
// order in which tabs announced themselves. Only the pointer is captured, so the vector has to
// exist whenever a callback can run.
std::vector<TabButtonBarButtonConfig> Tabs(std::vector<std::string> names, std::vector<std::string>* switchedOn) {
    std::vector<TabButtonBarButtonConfig> configs;
    for (const std::string& name : names) {
        // The reference holds only until the next emplace_back may move the elements, so a config
        // is filled completely within its own turn of the loop.
        TabButtonBarButtonConfig& config = configs.emplace_back();
        config.id = name;
        config.label = name;
        config.locaString = "tabs/" + name;
        // The name is captured by copy because the loop variable refers to an element of the
        // parameter, which is gone once the function returns.
        config.onToggleOn = [switchedOn, name] { switchedOn->push_back(name); };
    }
    return configs;
}

// Gives each test a new bar and an empty record of callbacks, as gtest constructs the fixture
// again for every test. One short frame has already passed when a test makes its first Setup call.
class TabBar : public testing::Test {
protected:
    // Four tabs fit in the width, five do not.
    TabBar() : bar(stage.Get<TabButtonBar>(stage.ShowXml(R"(<TabBar width="640"/>)").Name())) { StepSeconds(0.02f); }

    // Follows the child order of buttonsRoot, so a comparison covers both which buttons exist and
    // how they are ordered. Every child must carry a TextToggle, because the component is
    // dereferenced directly.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (Node* child : bar.buttonsRoot->Children()) {
            captions.push_back(Caption(*child->GetComponent<TextToggle>()));
        }
        return captions;
    }

    // The stage is declared before the bar because members are initialised in declaration order,
    // and the bar reference is fetched through the stage.
    UiStage stage;
    TabButtonBar& bar;
    std::vector<std::string> switchedOn;
};

// The same bar is set up with four, five and then one tab, so the test also covers what happens to
// buttons left from an earlier setup.
TEST_F(TabBar, BuildsItsButtonsAndScrollsOnlyForManyTabs) {
    bar.Setup(Tabs({"Chests", "Gems", "Gold", "Offers"}, &switchedOn), "");
    StepSeconds(0.05f);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Chests", "Gems", "Gold", "Offers"}));
    // The first and last toggles are held apart from the middle ones, which leaves 4 - 2 = 2 here.
    EXPECT_EQ(bar.MidToggles().size(), 2u);
    EXPECT_EQ(bar.GetToggle(3), bar.lastToggle.Get());
    EXPECT_EQ(bar.GetToggle(2)->LocaString(), "tabs/Gold");
    // Index -1 yields the first toggle, whereas 4, one past the last index of four tabs, yields
    // null.
    EXPECT_EQ(bar.GetToggle(-1), bar.firstToggle.Get());
    EXPECT_EQ(bar.GetToggle(4), nullptr);
    EXPECT_FALSE(bar.IsScrolling());
    EXPECT_FALSE(bar.scrollRect->IsEnabled());
    EXPECT_FALSE(bar.pageIndicators->GetNode().IsActive());

    bar.Setup(Tabs({"A", "B", "C", "D", "E"}, &switchedOn), "");
    StepSeconds(0.05f);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(bar.IsScrolling());
    EXPECT_TRUE(bar.scrollRect->IsEnabled());
    EXPECT_FLOAT_EQ(bar.scrollRect->HorizontalPosition(), 0);
    EXPECT_TRUE(bar.pageIndicators->GetNode().IsActive());
    EXPECT_EQ(bar.pageIndicators->NumPages(), 2);

    // A single tab binds only the first button; the last keeps what it had.
    bar.Setup(Tabs({"Only"}, &switchedOn), "");
    // No frame is stepped after this setup, so the captions must be right as soon as it returns.
    // The "E" is left over from the five tabs before, and index 1 reaches that button.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Only", "E"}));
    EXPECT_EQ(bar.GetToggle(1), bar.lastToggle.Get());
    // Three setups in a row have not run a single toggle-on callback.
    EXPECT_TRUE(switchedOn.empty());
}

TEST_F(TabBar, ChoosingATabOutOfViewScrollsTheStripUntilItIsWhollyInIt) {
    bar.Setup(Tabs({"Chests", "Gems", "Gold", "Offers", "Season", "Events"}, &switchedOn), "");
    StepSeconds(0.05f);
    // A tab counts as in view when its left and right edges both lie within the strip, with half a
    // unit of tolerance for rounding. Positions are read anew at each call, so the answer follows
    // the scrolling.
    const auto inView = [this](int index) {
        const auto strip = bar.scrollRect->GetRect().WorldCorners();
        const auto tab = bar.GetToggle(index)->GetNode().GetRect().WorldCorners();
        return tab[0].x >= strip[0].x - 0.5f && tab[2].x <= strip[2].x + 0.5f;
    };
    // Guards the premise: if the last tab were visible from the start, the check after scrolling
    // would prove nothing.
    ASSERT_FALSE(inView(5));
    bar.SetOnToggle(5);
    // The strip gets a full second to travel. Its position is 0 at the start of the strip and near
    // 1 at the far end, hence the bound of 0.9.
    StepSeconds(1);
    EXPECT_TRUE(inView(5)) << "the last tab";
    EXPECT_GT(bar.scrollRect->HorizontalPosition(), 0.9f);
    bar.SetOnToggle(0);
    StepSeconds(1);
    EXPECT_TRUE(inView(0)) << "and back to the first";
}

// Uses a stage of its own because the bar must be narrower than the fixture's, 460 instead of 640,
// so that even four tabs overflow.
TEST(TabBarTooNarrow, FourTabsThatOutgrowTheBarStartFromTheFirstAndScroll) {
    UiStage stage;
    TabButtonBar& bar = stage.Get<TabButtonBar>(stage.ShowXml(R"(<TabBar width="460"/>)").Name());
    StepSeconds(0.02f);
    std::vector<std::string> switchedOn;
    bar.Setup(Tabs({"Equip", "Dismantle", "Creatures (2)", "Craft"}, &switchedOn), "");
    StepSeconds(0.05f);
    // IsScrolling stays false for these four tabs although they do not fit, so it cannot tell
    // whether the strip can be dragged. That is why scrollRect is checked separately.
    ASSERT_FALSE(bar.IsScrolling());
    EXPECT_TRUE(bar.scrollRect->IsEnabled()) << "the player can reach the last tab";
    const auto strip = bar.scrollRect->GetRect().WorldCorners();
    const auto first = bar.GetToggle(0)->GetNode().GetRect().WorldCorners();
    // Were the overflow spread over both sides, the left edge of the first tab would lie left of
    // the strip and fail here.
    EXPECT_GE(first[0].x, strip[0].x - 0.5f) << "the first tab is whole";
}

// Selecting through SetOnToggle changes the selection but leaves the callback alone, while a tap
// does both.
TEST_F(TabBar, SwitchesSilentlyByCodeAndLoudlyByTap) {
    bar.Setup(Tabs({"Chests", "Gems", "Gold"}, &switchedOn), "");
    StepSeconds(0.05f);
    bar.SetOnToggle(1);
    EXPECT_TRUE(switchedOn.empty());
    EXPECT_EQ(bar.GetSelectedToggle(), bar.GetToggle(1));
    // Index 7 is out of range for three tabs, so the earlier selection has to survive.
    bar.SetOnToggle(7);
    EXPECT_EQ(bar.GetSelectedToggle(), bar.GetToggle(1));

    Node& gold = bar.GetToggle(2)->GetNode();
    // Click finds its target by name, so the button is given one that the test knows.
    gold.SetName("GoldTab");
    stage.Click("GoldTab");
    EXPECT_EQ(switchedOn, (std::vector<std::string>{"Gold"}));
    EXPECT_EQ(bar.GetSelectedToggle(), bar.GetToggle(2));
    EXPECT_FALSE(bar.GetToggle(1)->toggle->IsOn());
}

// An item turns the icon on and null turns it off again. Index 9 is beyond the three tabs, and
// that call only has to return without trouble.
TEST_F(TabBar, ShowsAnItemsIconOnATabThatIsThere) {
    bar.Setup(Tabs({"Chests", "Gems", "Gold"}, &switchedOn), "");
    Item gemLooks;
    gemLooks.icon = LazySprite("emoji:💎");
    ItemConfig gems;
    // The config merely points at the item, so gemLooks must live as long as gems is used.
    gems.asset = &gemLooks;
    TextToggle& tab = *bar.GetToggle(1);

    bar.TryToShowItemOnTab(1, &gems);
    EXPECT_TRUE(tab.icon->GetNode().IsActive());
    EXPECT_EQ(tab.icon->GetSprite(), gemLooks.icon.Get());
    bar.TryToShowItemOnTab(1, nullptr);
    EXPECT_FALSE(tab.icon->GetNode().IsActive());
    bar.TryToShowItemOnTab(9, &gems);
}

// Sets up three contents whose ids equal their node names, so one string serves for both the group
// and the stage lookup. The contents share the same three icon nodes, which wait under an inactive
// parent.
class TabGroup : public testing::Test {
protected:
    TabGroup() {
        Node& root = stage.ShowXml(R"(<Column with="TabContentGroup" name="Group" tabButtonBar="#Bar"
                                        singleTabGroup="#Single" singleTab="#SingleTab">
                                        <TabBar name="Bar" width="500"/>
                                        <Node name="Single"><TabButton name="SingleTab"/></Node>
                                        <Node name="find"/><Node name="craft"/><Node name="trade"/>
                                        <Node name="Icons" active="false"><Icon name="Buy"/><Icon name="Sell"/>
                                        <Icon name="BuyAndSell"/></Node></Column>)");
        group = root.GetComponent<TabContentGroup>();
        for (const char* id : {"find", "craft", "trade"}) {
            TabContentGroup::TabContent& content = group->tabContents.emplace_back();
            content.tabContent = stage.Find(id);
            content.tabIcons = {stage.Find("Buy"), stage.Find("Sell"), stage.Find("BuyAndSell")};
        }
        // Only "find" has a function that counts, and its 3 ends up in the caption as "Find (3)".
        // The entries with an empty function get a caption without a number.
        group->Init("", {{"find", {[] { return 3; }, "ui_item_tab_section/find_tab_header"}},
                         {"craft", {{}, "ui_item_tab_section/craft_tab_header"}},
                         {"trade", {{}, "ui_item_tab_section/trade_tab_header"}}});
        StepSeconds(0.02f);
    }

    bool Shown(std::string_view id) const { return stage.Find(id).IsActive(); }

    UiStage stage;
    TabContentGroup* group = nullptr;
};

// Show fills the bar at once but leaves the choice of the default to the next frame, so the
// expectations before and after the step check two separate stages.
TEST_F(TabGroup, ShowsATabForEachEnabledContentAndChoosesTheDefaultNextFrame) {
    EXPECT_TRUE(group->Show({{"find", true}, {"craft", false}, {"trade", true}}, "trade", true));
    TabButtonBar& bar = *group->tabButtonBar;
    EXPECT_TRUE(bar.GetNode().IsActive());
    EXPECT_FALSE(Shown("Single"));
    EXPECT_EQ(Caption(*bar.GetToggle(0)), "Find (3)");
    // The disabled "craft" takes no place in the bar, so "trade", third among the contents,
    // becomes toggle 1.
    EXPECT_EQ(Caption(*bar.GetToggle(1)), "Trade");
    EXPECT_FALSE(Shown("trade"));

    StepSeconds(0.02f);
    EXPECT_TRUE(Shown("trade"));
    EXPECT_FALSE(Shown("find"));
    EXPECT_FALSE(Shown("craft"));
    EXPECT_EQ(bar.GetSelectedToggle(), bar.GetToggle(1));

    // The player's tap shows its content and hides the other.
    bar.GetToggle(0)->GetNode().SetName("FindTab");
    stage.Click("FindTab");
    EXPECT_TRUE(Shown("find"));
    EXPECT_FALSE(Shown("trade"));

    // Both flags together give the combined icon, and the first alone gives "Buy". The child count
    // stays at 1, so a new icon replaces the previous one instead of joining it.
    group->ShowTradeIcon("trade", true, true);
    Node* root = bar.GetToggle(1)->iconRoot.Get();
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->GetChild(0).Name(), "BuyAndSell");
    group->ShowTradeIcon("trade", true, false);
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(root->GetChild(0).Name(), "Buy");
}

// With one enabled content the last argument decides whether the single tab stands in for the bar
// or neither is shown. With none enabled, Show returns false and the whole group goes inactive.
TEST_F(TabGroup, UsesTheSingleTabOrNothingForOneContent) {
    EXPECT_TRUE(group->Show({{"craft", true}}, "craft", true));
    EXPECT_TRUE(group->IsShowingSingleTab());
    EXPECT_FALSE(group->tabButtonBar->GetNode().IsActive());
    EXPECT_TRUE(Shown("Single"));
    StepSeconds(0.02f);
    EXPECT_TRUE(Shown("craft"));
    EXPECT_TRUE(group->singleTab->toggle->IsOn());

    // "craft" is visible from the call before and must be hidden after the next frame, so this
    // also covers taking a content away.
    EXPECT_TRUE(group->Show({{"craft", true}}, "", false));
    EXPECT_FALSE(group->tabButtonBar->GetNode().IsActive());
    EXPECT_FALSE(Shown("Single"));
    StepSeconds(0.02f);
    EXPECT_FALSE(Shown("craft"));

    EXPECT_FALSE(group->Show({{"find", false}}, "find", true));
    EXPECT_FALSE(group->GetNode().IsActive());
}

// The three lists in the markup run in parallel, so index 1 means T1, H1 and C1 together. T0
// starts on and C1 inactive, which agrees with tab 0 being the active one.
TEST(TabbedView, FillsAndShowsOneTabAtATime) {
    UiStage stage;
    stage.ShowXml(R"(<Node with="TabbedView ToggleGroup" name="View" tabButtons="#T0, #T1" tabHeaders="#H0, #H1"
                       tabContents="#C0, #C1"><TabButton name="T0" isOn="true" group="#View"/>
                       <TabButton name="T1" group="#View"/><Label name="H0"/><Label name="H1"/>
                       <Node with="TabContent" name="C0"/><Node with="TabContent" name="C1" active="false"/></Node>)");
    auto& view = stage.Get<TabbedView>("View");
    std::vector<std::string> calls;
    Tracked listener;
    for (const char* name : {"C0", "C1"}) {
        auto& content = stage.Get<TabContent>(name);
        // Copying the name pointer is enough because it points to a string literal, which lives
        // for the whole program. The list is captured by reference and must exist whenever an
        // event fires.
        content.onShow.Subscribe(&listener, [&calls, name] { calls.push_back(std::string("show ") + name); });
        content.onHide.Subscribe(&listener, [&calls, name] { calls.push_back(std::string("hide ") + name); });
    }
    view.SubscribeToOnPopulate(1, &listener, [&calls] { calls.emplace_back("populate C1"); });

    stage.Click("T1");
    // The order is part of the contract: the old content hides first, and the new one is populated
    // before it shows, so it never appears unfilled.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide C0", "populate C1", "show C1"}));
    EXPECT_EQ(view.ActiveTab(), 1);
    EXPECT_TRUE(stage.Find("C1").IsActive());
    EXPECT_FALSE(stage.Find("C0").IsActive());

    calls.clear();
    // Tab 5 does not exist and tab 1 is already active, so neither call may hide, populate or show
    // anything.
    view.SwitchToTab(5);
    view.TabValueChanged(1);
    EXPECT_TRUE(calls.empty());
    // A switch by code must move the toggles as well, or the pressed button and the visible
    // content would disagree.
    view.SwitchToTab(0);
    EXPECT_TRUE(stage.Get<Toggle>("T0").IsOn());
    EXPECT_FALSE(stage.Get<Toggle>("T1").IsOn());
    EXPECT_TRUE(stage.Find("C0").IsActive());

    view.SetHeaders({"Units", "Items"});
    EXPECT_EQ(stage.Get<engine::Label>("H1").Text(), "Items");
    // The expected error is registered before the call that logs it. One text is given for two
    // headers, and H0 still reads "Units" afterwards.
    TestLog::ExpectError("[TabbedView] Wrong number of header texts provided.");
    view.SetHeaders({"Units"});
    EXPECT_EQ(stage.Get<engine::Label>("H0").Text(), "Units");
}

TEST(HeaderTabs, ReportsOnlyWhatThePlayerPressesOnceInitialised) {
    UiStage stage;
    stage.ShowXml(R"(<Row with="HeaderTabs ToggleGroup" name="Header" toggles="#A, #B, #C">
                       <TabButton name="A" group="#Header"/><TabButton name="B" group="#Header"/>
                       <TabButton name="C" group="#Header"/></Row>)");
    auto& header = stage.Get<HeaderTabs>("Header");
    std::vector<int> pressed;
    header.tabPressed = [&pressed](int index) { pressed.push_back(index); };

    // A tap before initialisation is not reported. Whatever it did to B, InitWithToggle(0) must
    // leave A on and B off.
    stage.Click("B");
    header.InitWithToggle(0);
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(stage.Get<Toggle>("A").IsOn());
    EXPECT_FALSE(stage.Get<Toggle>("B").IsOn());

    // A is on already, so activating it again is no news and must stay silent.
    header.ActivateToggle(0);
    EXPECT_TRUE(pressed.empty());
    stage.Click("C");
    EXPECT_EQ(pressed, (std::vector<int>{2}));
    EXPECT_FALSE(stage.Get<Toggle>("A").IsOn());

    // Three toggles allow the indexes 0 to 2, so 3 is the first one refused.
    TestLog::ExpectError("HeaderTabs:ActivateToggle with invalid index 3/3");
    header.ActivateToggle(3);
    // C has been on since the tap, so this shows that code can turn off the chosen toggle of a
    // group.
    header.DeactivateAllToggles();
    EXPECT_FALSE(stage.Get<Toggle>("C").IsOn());
}

}  // namespace
}  // namespace grix
