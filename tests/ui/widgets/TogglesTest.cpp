/*
 * Exercises toggles, chips, filter options, an amount slider and a dropdown by tapping them in
 * markup scenes. Each test builds its own stage and fetches the widget by node name. Where a
 * widget reports through a callback, the test records or counts the calls in a local variable.
 * Silence matters as much as a report, so several checks make sure that nothing arrives when the
 * choice has not changed.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/inputs/FilterOptionsPopup.h"
#include "ui/widgets/inputs/LTX_Dropdown_With_Blocker.h"
#include "ui/widgets/inputs/SelectableToggle.h"
#include "ui/widgets/inputs/SliderWidget.h"
#include "ui/widgets/inputs/ToggleButton.h"

namespace grix {
namespace {

TEST(ToggleRow, ReportsItsValueOnlyToTheCallbackThatItHasThen) {
    UiStage stage;
    stage.ShowXml(R"(<ToggleRow name="Row" text="Sound"/>)");
    auto& row = stage.Get<ToggleButton>("Row");
    std::vector<bool> reported;

    // Setting the initial value is not reported. The row starts at true, so the single tap
    // afterwards reports false.
    row.Init("Music", true, [&](bool value) { reported.push_back(value); });
    EXPECT_TRUE(reported.empty());
    stage.Click("Row");
    EXPECT_EQ(reported, (std::vector<bool>{false}));
}

// A chip has three states: On is neutral, Selected is chosen, and Off means that another chip
// pushed it aside. Tapping Water selects it and turns Fire off, and tapping it again brings both
// back to On.
TEST(SelectableChips, SelectingOneTurnsTheOthersOff) {
    UiStage stage;
    stage.ShowXml(R"(<Row><SelectableChip name="Fire"/><SelectableChip name="Water" turnOffWhenSelecting="#Fire"/>
                       <SelectableChip name="All" isGroupToggle="true"/></Row>)");
    auto& fire = stage.Get<SelectableToggle>("Fire");
    auto& water = stage.Get<SelectableToggle>("Water");
    auto& all = stage.Get<SelectableToggle>("All");
    int changes = 0;
    all.onStateChanged.Subscribe(&all, [&] { ++changes; });

    stage.Click("Water");
    EXPECT_TRUE(water.IsSelected());
    EXPECT_EQ(fire.GetState(), SelectableToggle::State::Off);
    EXPECT_TRUE(stage.Find("Off").IsActive());
    stage.Click("Water");
    EXPECT_EQ(water.GetState(), SelectableToggle::State::On);
    EXPECT_EQ(fire.GetState(), SelectableToggle::State::On);

    // A group toggle stays selected on the second tap, where Water went back to On. Both taps are
    // still counted as changes.
    stage.Click("All");
    stage.Click("All");
    EXPECT_TRUE(all.IsSelected());
    EXPECT_EQ(changes, 2);
}

TEST(FilterOptions, ReportAnotherChoiceOnceAndClose) {
    UiStage stage;
    stage.ShowXml(R"(<FilterOptions name="Filters"/>)");
    auto& popup = stage.Get<FilterOptionsPopup>("Filters");
    std::vector<int> chosen;
    popup.Init([&](int index) { chosen.push_back(index); }, {"ui/ok", "ui/cancel", "ui/yes"});
    EXPECT_FALSE(popup.GetNode().IsActive());

    popup.Show();
    std::vector<ToggleButton*> rows = popup.GetNode().GetComponentsInChildren<ToggleButton>();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->Value());
    // Row 0 is the current choice, so unticking and ticking it ends where it began and must not be
    // reported.
    rows[0]->SetValue(false);
    rows[0]->SetValue(true);
    EXPECT_TRUE(chosen.empty());
    // Ticking a different row reports its index once and closes the popup without a further call.
    rows[2]->SetValue(true);
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_FALSE(popup.GetNode().IsActive());
}

TEST(FilterOptions, KeepExactlyOneTickedAndCloseOnATapBeside) {
    UiStage stage;
    stage.ShowXml(R"(<FilterOptions name="Filters"/>)");
    auto& popup = stage.Get<FilterOptionsPopup>("Filters");
    std::vector<int> chosen;
    popup.Init([&](int index) { chosen.push_back(index); }, {"ui/ok", "ui/cancel", "ui/yes"});
    popup.Show();
    engine::FrameLoop::Step();
    std::vector<ToggleButton*> rows = popup.GetNode().GetComponentsInChildren<ToggleButton>();
    ASSERT_EQ(rows.size(), 3u);
    // Collects the values of all rows, so a second ticked row or a missing tick shows up in the
    // comparison.
    const auto ticked = [&] {
        std::vector<bool> values;
        for (const ToggleButton* row : rows) {
            values.push_back(row->Value());
        }
        return values;
    };

    stage.Click(rows[1]->GetNode());
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(ticked(), (std::vector<bool>{false, true, false}));

    popup.Show();
    engine::FrameLoop::Step();
    // The tap lands on the row that is already chosen. One option has to remain ticked, so the row
    // stays on, nothing is reported and the popup stays open.
    stage.Click(rows[1]->GetNode());
    EXPECT_EQ(ticked(), (std::vector<bool>{false, true, false})) << "the ticked option stays ticked";
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_TRUE(popup.GetNode().IsActive());

    // Closing by a tap outside is no choice, so the list still holds only the earlier 1.
    stage.Click("Outside");
    EXPECT_FALSE(popup.GetNode().IsActive());
    EXPECT_EQ(chosen, (std::vector<int>{1}));
}

TEST(SliderWidget, KeepsAtLeastOneAndStartsFromOneWhenShownAgain) {
    UiStage stage;
    stage.ShowXml(
        R"(<Node name="Buy" with="SliderWidget" amountSlider="#Picker"><AmountPicker name="Picker"/></Node>)");
    auto& widget = stage.Get<SliderWidget>("Buy");
    int changes = 0;

    // Although 0 is passed first, the amount starts at 1, the lowest value that the widget keeps.
    widget.Setup(0, 8, [&] { ++changes; });
    EXPECT_EQ(widget.GetAmount(), 1);
    stage.Click("More");
    stage.Click("More");
    EXPECT_EQ(widget.GetAmount(), 3);
    // Setup itself counts as one change, and the two taps add the others: 1 + 2 = 3.
    EXPECT_EQ(changes, 3);
    widget.SetAmount(0);
    EXPECT_EQ(widget.GetAmount(), 1);

    widget.SetAmount(5);
    // Hiding and showing the node again discards the 5, so a reopened widget does not carry over
    // an earlier amount.
    widget.GetNode().SetActive(false);
    widget.GetNode().SetActive(true);
    EXPECT_EQ(widget.GetAmount(), 1);
    widget.DeactivateSliderVisual();
    EXPECT_FALSE(stage.Find("Picker").IsActive());
}

TEST(DropdownWithBlocker, ShowsTheDesignedBlockerWhileOpenAndClosesOnATapOnIt) {
    UiStage stage;
    stage.ShowXml(R"(<Node>
      <Well name="Blocker"/>
      <Image name="Language" with="LTX_Dropdown_With_Blocker LTX_Dropdown_Blocker_Selector" anchor="top" size="240 48"
             sprite="ui/sprites/pill.svg" caption="#Caption" list="#List" item="#Item" blocker="#Blocker"
             options="English, Deutsch">
        <Text name="Caption"/>
        <Rect name="List" active="false">
          <Well name="Item" with="Button" height="44" active="false"><Text/></Well>
        </Rect>
      </Image>
    </Node>)");
    auto& dropdown = stage.Get<LTX_Dropdown_With_Blocker>("Language");
    Node& blocker = stage.Find("Blocker");
    EXPECT_FALSE(blocker.IsActive());

    // The second round proves that the dropdown can open again after closing and that
    // subscriptions do not pile up: one while open, none once closed.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        stage.Click("Language");
        ASSERT_TRUE(dropdown.IsOpen());
        EXPECT_TRUE(blocker.IsActive());
        // Required demands that the blocker has a Button by the time the dropdown is open, as the
        // tap that closes it arrives there.
        EXPECT_EQ(Required(blocker.GetComponent<engine::Button>()).onClick.SubscriberCount(), 1u);

        stage.Click("Blocker");
        EXPECT_FALSE(dropdown.IsOpen());
        EXPECT_FALSE(blocker.IsActive());
        EXPECT_EQ(Required(blocker.GetComponent<engine::Button>()).onClick.SubscriberCount(), 0u);
    }
}

}  // namespace
}  // namespace grix
