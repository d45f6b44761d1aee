/*
 * Checks how a stats panel goes from one shown value to the next. A changed stat of the same unit
 * counts up over some frames, while another unit, or a panel that is switched off, gets its value
 * at once. The tests tell the two apart by the text: a value written at once has markup before the
 * number and so ends with ">10", while a finished count leaves the bare "20".
 */
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/units/screens/UnitStatsPanel.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/collection/StatWidgets.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// A panel of one strength row over a running client, and two units to show on it.
class UnitStatsPanelTest : public testing::Test {
protected:
    UnitStatsPanelTest() {
        bear = &progression.Test().AddUnit("unit_bear", UnitElement::GREEN);
        owl = &progression.Test().AddUnit("unit_owl", UnitElement::PURPLE);
        progression.Test().Bind();
        userProgression = &progression.Make();
        menus = std::make_unique<TestMenus>(*userProgression);
        Node& root = Node::Create("Panel", &menus->SafeCanvas());
        panel = &root.AddComponent<UnitStatsPanel>();
        Node& row = Node::Create("Row", &root);
        strength = &row.AddComponent<StatsText>();
        strength->text = &Node::Create("Value", &row).AddComponent<engine::Label>();
        panel->rows.push_back({.statType = UnitStatType::Strength, .statsText = strength});
        panel->Init(*userProgression->ftueProgression, menus->Menus().menuSetup, menus->Menus());
    }

    // Base is the value without buffs and final the one with them. The row shows once the value
    // reaches the threshold: with a threshold of 10, a 5 is hidden and a 12 is shown.
    static StatsWithContributions Strength(int base, int final, int threshold = 0, bool percent = false) {
        StatsWithContributions stats{.unitStats = OrderedMap<UnitStatType, StatWithContributions>{}};
        DisplayableStat info{.displayName = "Strength"};
        info.percent = percent;
        info.ftue.showTreshold = threshold;
        (*stats.unitStats)[UnitStatType::Strength] = {
            .statInfo = info, .valueWithoutBuffs = base, .valueWithBuffs = final};
        return stats;
    }

    // Each call makes a new UnitConfig, so the panel cannot rely on the object's address to see
    // that the same unit is shown again.
    UnitConfig Unit(const UnitTypeConfig* type) { return *UnitConfig::CreateFixed(type, 0, 0, 0); }
    const std::string& Shown() const { return strength->text->Text(); }

    TestProgression progression;
    UserProgression* userProgression = nullptr;
    // Declared after progression and so destroyed before it, since the menus were built on the
    // user progression that came from there.
    std::unique_ptr<TestMenus> menus;
    UnitTypeConfig* bear = nullptr;
    UnitTypeConfig* owl = nullptr;
    UnitStatsPanel* panel = nullptr;
    StatsText* strength = nullptr;
};

TEST_F(UnitStatsPanelTest, TheSameUnitCountsItsChangedStatUpAndAnotherIsWrittenAtOnce) {
    panel->ShowUnitStats(Strength(10, 10), Unit(bear));
    EXPECT_TRUE(Shown().ends_with(">10")) << Shown();

    panel->ShowUnitStats(Strength(20, 20), Unit(bear));
    // The count-up starts from the old value after a moment.
    StepSeconds(0.6f);
    // std::stoi throws on text that starts with markup, so this line also requires the counting
    // text to begin with the bare number.
    const int counted = std::stoi(Shown());
    EXPECT_GE(counted, 10);
    EXPECT_LT(counted, 20);
    StepSeconds(1.0f);
    EXPECT_EQ(Shown(), "20");

    // The owl's 30 follows the bear's 20. A tenth of a second is too short for a count-up, so the
    // full value can only be there if it was written at once.
    panel->ShowUnitStats(Strength(30, 30), Unit(owl));
    StepSeconds(0.1f);
    EXPECT_TRUE(Shown().ends_with(">30")) << Shown();
}

TEST_F(UnitStatsPanelTest, APercentageKeepsItsSignWhileItCountsAndOnceItHasCounted) {
    panel->ShowUnitStats(Strength(5, 5, 0, true), Unit(bear));
    EXPECT_TRUE(Shown().ends_with(">5%")) << Shown();

    panel->ShowUnitStats(Strength(10, 10, 0, true), Unit(bear));
    StepSeconds(0.8f);
    EXPECT_TRUE(Shown().ends_with("%")) << Shown();
    StepSeconds(1.0f);
    EXPECT_EQ(Shown(), "10%");

    // Away from the screen the new value is written at once, as the stat is shown.
    panel->GetNode().SetActive(false);
    // For the same bear, 10 to 15 would count up if the panel were active. No frame runs before
    // the check, so the text must be written within the call.
    panel->ShowUnitStats(Strength(15, 15, 0, true), Unit(bear));
    EXPECT_TRUE(Shown().ends_with(">15%")) << Shown();
}

TEST_F(UnitStatsPanelTest, AStatBelowItsThresholdIsHidden) {
    panel->ShowUnitStats(Strength(5, 5, 10), Unit(bear));
    EXPECT_FALSE(strength->GetNode().IsActive());

    panel->ShowUnitStats(Strength(12, 12, 10), Unit(bear));
    EXPECT_TRUE(strength->GetNode().IsActive());
}

}  // namespace
}  // namespace grix
