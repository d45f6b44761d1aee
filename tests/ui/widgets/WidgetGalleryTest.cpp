/*
 * Loads the widget gallery layouts and checks that they produce the expected components. Each test
 * builds its own stage, shows one XML page and counts component types below its root, so a tag
 * that no longer creates its widget shows up as a wrong number. One test also compares screen
 * rectangles, to see that counters stay inside their page.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/store/screens/PurchaseButton.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/animation/VisualBehaviours.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/inputs/AmountSlider.h"
#include "ui/widgets/inputs/LTX_Dropdown_With_Blocker.h"
#include "ui/widgets/inputs/SelectableToggle.h"
#include "ui/widgets/inputs/SliderWidget.h"
#include "ui/widgets/inputs/ToggleButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/locks/GameModeLockedContent.h"
#include "ui/widgets/popups/ToolTips.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/tabs/TabbedView.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/EnergyBar.h"
#include "ui/widgets/topbar/HeroXpCircle.h"

namespace grix {
namespace {

/// Whether the node is drawn wholly on the gallery's page.
::testing::AssertionResult StandsOnThePage(const UiStage& stage, const Node& node) {
    const Rect page = stage.ScreenRect("Page");
    const Rect rect = stage.ScreenRect(node);
    // The overlap equals the widget's rectangle only when none of it sticks out. A widget spanning
    // 90 to 110 on a page that ends at 100 overlaps by 10 of its 20 units and fails. An empty
    // rectangle is refused first, because a widget with no size is not drawn on the page at all.
    if (rect.IsEmpty() || page.Intersection(rect) != rect) {
        // The message carries both rectangles, so a failing EXPECT_TRUE shows which side was
        // crossed and by how much.
        return ::testing::AssertionFailure()
               << node.Name() << " at " << rect.x << "," << rect.y << " size " << rect.width << "x" << rect.height
               << " leaves the page at " << page.x << "," << page.y << " size " << page.width << "x" << page.height;
    }
    return ::testing::AssertionSuccess();
}

// The numbers mirror what the layout holds, so adding or removing a widget there means changing
// the count here. The same goes for the other loading tests.
TEST(WidgetGallery, LoadsTheBarsButtonsCountersAndTimers) {
    UiStage stage;
    Node& gallery = stage.Show("ui/widget_gallery.xml");

    EXPECT_EQ(gallery.GetComponentsInChildren<ProgressBar2>().size(), 3u);
    EXPECT_EQ(gallery.GetComponentsInChildren<CooldownClock>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<TimerWidget>().size(), 2u);
    EXPECT_EQ(gallery.GetComponentsInChildren<AttemptsCounter>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<SegmentedProgressBar>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<SlicedProgressBar>().size(), 1u);
}

// The counters stand in a row of their own each, as a screen lays them out, where they ran off both sides of the page.
TEST(WidgetGallery, TheCountersStandOnTheirPages) {
    {
        // The braces end this stage's life before the next one is built, so the two pages are
        // never shown together.
        UiStage stage;
        Node& gallery = stage.Show("ui/widget_gallery.xml");
        // The lookup returns a single component of the type, so this measures one counter. EXPECT
        // rather than ASSERT lets the remaining widgets be checked after a failure.
        EXPECT_TRUE(StandsOnThePage(stage, Required(gallery.GetComponentInChildren<AttemptsCounter>()).GetNode()));
        EXPECT_TRUE(StandsOnThePage(stage, Required(gallery.GetComponentInChildren<AttemptsWidget>()).GetNode()));
        EXPECT_TRUE(StandsOnThePage(stage, Required(gallery.GetComponentInChildren<AmountWithCheckmark>()).GetNode()));
        EXPECT_TRUE(StandsOnThePage(stage, Required(gallery.GetComponentInChildren<ComparisonText>()).GetNode()));
    }
    {
        UiStage stage;
        Node& gallery = stage.Show("ui/widget_gallery_items.xml");
        // These two sit on the items page, where the last test expects exactly one of each, so the
        // lookup is unambiguous.
        EXPECT_TRUE(StandsOnThePage(stage, Required(gallery.GetComponentInChildren<HeroXpCircle>()).GetNode()));
        EXPECT_TRUE(StandsOnThePage(stage, Required(gallery.GetComponentInChildren<EnergyBar>()).GetNode()));
    }
}

// Covers the inputs page, including the one tween animation and the one colour pulse placed there.
// Only their presence is checked; how they move over time is not.
TEST(WidgetGallery, LoadsTheChoicesTabsAndHints) {
    UiStage stage;
    Node& gallery = stage.Show("ui/widget_gallery_inputs.xml");

    EXPECT_EQ(gallery.GetComponentsInChildren<UiTweenAnimation>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<AnimateColor>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<TabButtonBar>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<ToolTipWidget>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<ListToolTip>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<AmountSlider>().size(), 1u);
}

// Covers the panels page, which mixes general widgets with a purchase button from the store
// feature. That ties this test to the store's component as well as to the shared widgets.
TEST(WidgetGallery, LoadsThePanelsTabsLocksAndBuying) {
    UiStage stage;
    Node& gallery = stage.Show("ui/widget_gallery_panels.xml");

    EXPECT_EQ(gallery.GetComponentsInChildren<HeaderTabs>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<CollapsingPanel>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<GameModeLockedContent>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<ProgressBarPhase>().size(), 2u);
    EXPECT_EQ(gallery.GetComponentsInChildren<PurchaseButton>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<OnOffSwitch>().size(), 2u);
    EXPECT_EQ(gallery.GetComponentsInChildren<SliderWidget>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<LTX_Dropdown_With_Blocker>().size(), 1u);
}

// Besides counting, this page is used to check one piece of behaviour: a countdown clock that
// stays disabled until it is given a time.
TEST(WidgetGallery, LoadsThePagedAndScrolledLists) {
    UiStage stage;
    Node& gallery = stage.Show("ui/widget_gallery_lists.xml");

    EXPECT_EQ(gallery.GetComponentsInChildren<SubsectionScroller>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<ScrollRectWithSnap>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<engine::ScrollView>().size(), 2u);
    EXPECT_EQ(gallery.GetComponentsInChildren<TabbedView>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<CooldownClockLock>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<ToggleButtonWithHighlight>().size(), 1u);

    // The running clock waits for a time before it writes over its text.
    SimpleCooldownClock& clock = *gallery.GetComponentInChildren<SimpleCooldownClock>(true);
    EXPECT_FALSE(clock.IsEnabled());
    // Handing over 90 s enables the component within the call itself, so the check needs no frame
    // step.
    clock.ShowCountdown(TimeSpan::FromSeconds(90));
    EXPECT_TRUE(clock.IsEnabled());
}

// Shows the same page as the second half of the placement test. Here the number of tiles,
// decorations and counters matters, not where they stand.
TEST(WidgetGallery, LoadsTheItemTilesRedDotsAndTopBarCounters) {
    UiStage stage;
    Node& gallery = stage.Show("ui/widget_gallery_items.xml");

    EXPECT_EQ(gallery.GetComponentsInChildren<ItemIcon>().size(), 4u);
    EXPECT_EQ(gallery.GetComponentsInChildren<ItemIconDecoration>().size(), 2u);
    EXPECT_EQ(gallery.GetComponentsInChildren<RedDotCounter>().size(), 2u);
    EXPECT_EQ(gallery.GetComponentsInChildren<EnergyBar>().size(), 1u);
    EXPECT_EQ(gallery.GetComponentsInChildren<HeroXpCircle>().size(), 1u);
}

}  // namespace
}  // namespace grix
