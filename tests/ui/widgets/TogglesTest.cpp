#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Toggle.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/inputs/FilterOptionsPopup.h"
#include "ui/widgets/inputs/SelectableToggle.h"
#include "ui/widgets/inputs/ToggleButton.h"

namespace grix {
namespace {

TEST(ToggleRow, ReportsItsValueOnlyToTheCallbackThatItHasThen) {
    UiStage stage;
    stage.ShowXml(R"(<ToggleRow name="Row" text="Sound"/>)");
    auto& row = stage.Get<ToggleButton>("Row");
    std::vector<bool> reported;

    row.Init("Music", true, [&](bool value) { reported.push_back(value); });
    EXPECT_TRUE(reported.empty());
    stage.Click("Row");
    EXPECT_EQ(reported, (std::vector<bool>{false}));
}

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
    rows[0]->SetValue(false);
    rows[0]->SetValue(true);
    EXPECT_TRUE(chosen.empty());
    rows[2]->SetValue(true);
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_FALSE(popup.GetNode().IsActive());
}

}  // namespace
}  // namespace grix
