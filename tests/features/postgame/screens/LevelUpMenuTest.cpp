/*
 * Plays the hero's level-up screen from Show to the closing tap, with the clock advanced by hand.
 * The fixture sets up experience, stats and energy for a few levels, builds the menus and hooks a
 * static callback that it resets when it is destroyed. Show takes the level and experience before
 * the gain, then the gain; the screen works out the level reached, lets a circle count up to it
 * and then brings in the stats and the prompt to tap. Further tests cover the experience circle,
 * unlock panels, the opening from the top bar and the title's place on several screen sizes.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/catalogue/PlayerLevelUnlockDataTable.h"
#include "content/catalogue/StandardAssets.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/heroes/LevelXpTable.h"
#include "content/schedules/EnergyConfig.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "support/ScreenSizes.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A hero at level 1 whose levels 2 and 3 raise health and mana, the third also the maximum energy.
class LevelUpMenuTest : public testing::Test {
protected:
    LevelUpMenuTest() {
        GameConfig& content = progression.Content();
        // The index is the level and the value the total experience at which it begins. Level 1
        // thus takes 100 points, level 2 takes 300 - 100 = 200 and level 3 takes 300.
        content.playerLevelXpTable->levelXp = {0, 0, 100, 300, 600};
        content.heroStatsTable->levelStats.resize(4);
        // Entry 0 holds the starting values, and the later entries add to them. Health is 100 at
        // level 1, 110 at level 2 and 125 at level 3; mana goes from 20 to 22 and gains nothing at
        // level 3.
        content.heroStatsTable->levelStats[0].absolute = {.health = 100, .maxMana = 20};
        content.heroStatsTable->levelStats[2].absolute = {.health = 10, .maxMana = 2};
        content.heroStatsTable->levelStats[3].absolute = {.health = 15};
        content.energy->extraMaxEnergyPerLevel = {0, 0, 0, 2};
        // Handed over by address, so a test can still add unlocks to the table after the menus
        // exist, as long as it does so before Show.
        progression.services.universe.playerLevelUnlockTable = &unlocks;
        progression.Player().hero.level = 1;
        progression.Test().Bind();
        menus = std::make_unique<TestMenus>(progression.Make());
        menu = &Required(menus->Menus().GetLevelUpMenu());
        // Toasts wait while the backdrop covers the screen and come back when it goes.
        Required(menus->Menus().NotificationView()).GetNode().SetActive(true);
        // The callback is static and captures this fixture, which is why the destructor has to
        // replace it.
        LevelUpMenu::onPlayerLeveledUpDone = [this] { ++done; };
    }

    // Without this the static callback would keep pointing to a destroyed fixture. A lambda that
    // does nothing keeps it callable.
    ~LevelUpMenuTest() override {
        LevelUpMenu::onPlayerLeveledUpDone = [] {};
    }

    std::string TextOf(std::string_view name) const {
        const Node& node = Required(menu->GetNode().FindDescendant(name));
        return std::string(Required(node.GetComponent<engine::Label>()).Text());
    }
    bool Shows(std::string_view name) const {
        return Required(menu->GetNode().FindDescendant(name)).IsActiveInHierarchy();
    }
    /// A tap anywhere on the screen, through the click that its tap area binds.
    void Tap() const {
        const Node& area = Required(menu->GetNode().FindDescendant("TapArea"));
        Required(area.GetComponent<engine::Button>()).onClick();
        Step();
    }
    // Each canvas has its own camera, so a node's place on the screen has to be worked out with
    // the one that belongs to its canvas.
    static const engine::Camera& CameraOf(const Node& node) {
        return Required(Required(node.GetComponentInParent<engine::Canvas>()).FindCamera());
    }
    /// Long enough for every pop-up and the energy refill.
    static void WaitForTheStats() { StepSeconds(10); }

    TestProgression progression;
    // Declared before menus and so destroyed after them, as the services hold its address.
    PlayerLevelUnlockDataTable unlocks;
    std::unique_ptr<TestMenus> menus;
    LevelUpMenu* menu = nullptr;
    // Counts calls of the static callback, apart from the closing callback that each test hands to
    // Show.
    int done = 0;
};

TEST_F(LevelUpMenuTest, ShowsTheFinalLevelsStatsAndClosesOnTheTapAfterThem) {
    int closed = 0;
    // 50 on level 1 and 300 more: level 2 passed, level 3 reached.
    menu->Show({1, 50}, 300, [&] { ++closed; }, {});
    Step();
    EXPECT_TRUE(menu->IsOpen());
    // 50 + 300 = 350 is past the 300 at which level 3 begins and short of level 4's 600.
    EXPECT_EQ(menu->LevelAfter(), 3);
    EXPECT_EQ(TextOf("Header"), "") << "the congratulation comes after its delay";
    // The base is level 2's 100 + 10, and the gain shown is that of level 3 alone, not the 25 of
    // both levels.
    EXPECT_EQ(TextOf("HealthValue"), "110<color=#70FF71FF> +15</color>") << "the base is the level before";
    // Level 3 adds no mana, so the value stands without a gain behind it.
    EXPECT_EQ(TextOf("ManaValue"), "22");
    EXPECT_FALSE(Shows("SecondGroup"));

    StepSeconds(0.6f);
    EXPECT_EQ(TextOf("Header"), "Congratulations!");
    EXPECT_EQ(TextOf("NewLevel"), "Your hero reached level 3");
    StepSeconds(0.6f);
    EXPECT_FALSE(Shows("SecondGroup")) << "the stats wait for the circle to count every level in";
    EXPECT_TRUE(engine::FrameLoop::StepUntil([&] { return Shows("FirstGroup"); }, 5));
    EXPECT_TRUE(engine::FrameLoop::StepUntil([&] { return Shows("SecondGroup"); }, 10));
    EXPECT_FALSE(Shows("TapToContinue"));
    Tap();
    EXPECT_TRUE(menu->IsOpen()) << "a tap before the prompt does nothing";

    WaitForTheStats();
    EXPECT_TRUE(Shows("TapToContinue"));
    // Pressed while the prompt is up, when a tap would close the screen, so the result shows that
    // the key itself is ignored.
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(menu->IsOpen()) << "the back key does not leave the level-up";
    Tap();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(LevelUpMenuTest, RecordsPastTheirRequirementCountFromOnePointBelowIt) {
    // 120 on level 1 is 20 past its 100: counted from 99 with 21 more, which still ends on level 2.
    menu->Show({1, 120}, 10, {}, {});
    EXPECT_EQ(menu->LevelAfter(), 2);
    // 120 and 10 make 130, between level 2's 100 and level 3's 300. One level is gained, from 100
    // health by 10.
    EXPECT_EQ(TextOf("HealthValue"), "100<color=#70FF71FF> +10</color>");
}

TEST_F(LevelUpMenuTest, TheCircleEndsOnTheExperiencePastTheNewLevel) {
    // 95 of level 1's 100 and 10 more: level 2 with 5 of its 200, as the record holds it.
    menu->Show({1, 95}, 10, {}, {});
    PostGameHeroXpCircleSequence& circle = Required(menus->Menus().GetPostGameHeroXpCircleSequence(false));
    const engine::Label& text =
        Required(Required(circle.GetNode().FindDescendant("XpText")).GetComponent<engine::Label>());
    std::string last;
    // Steps from one change of the text to the next and keeps each one, so the last text is still
    // known when the circle is done. StepUntil gives false when its limit runs out, which ends the
    // loop if the circle gets stuck.
    while (!circle.IsDone() &&
           engine::FrameLoop::StepUntil([&] { return circle.IsDone() || text.Text() != last; }, 10)) {
        last = std::string(text.Text());
    }
    // 95 + 10 = 105 is 5 past the 100 of level 2, and the 200 is the distance from there to level
    // 3's 300.
    EXPECT_EQ(circle.VisibleLevel(), 2);
    EXPECT_EQ(last, "5/200 XP") << "the last count shown before the circle fades";
}

TEST_F(LevelUpMenuTest, AnUnlockShowsItsPanelOnTheFirstTapAndTheSecondCloses) {
    PlayerLevelUnlockData& unlock = unlocks.playerLevelUnlocks.emplace_back();
    // Met by the gain below: 0 and 100 more land exactly on level 2's threshold, which already
    // counts as reached.
    unlock.unlockCriteria.heroLevel = 2;
    unlock.header = "term:ui/header_congratulations";
    int closed = 0;
    menu->Show({1, 0}, 100, [&] { ++closed; }, {});
    WaitForTheStats();
    EXPECT_TRUE(Shows("TapToContinue"));

    Tap();
    EXPECT_TRUE(menu->IsOpen());
    // The prompt goes away while the panel comes in and is back after the 2 seconds that follow.
    StepSeconds(0.1f);
    EXPECT_FALSE(Shows("TapToContinue"));
    StepSeconds(2);
    const Node& panel = Required(menu->GetNode().FindDescendant("Unlocks")).GetChild(0);
    const LevelUpUnlock& shown = Required(panel.GetComponent<LevelUpUnlock>());
    EXPECT_EQ(shown.header->Text(), "Congratulations!");
    // The unlock names neither a chest nor an icon, so both groups stay hidden and the header
    // stands alone.
    EXPECT_FALSE(shown.chestGroup->IsActive());
    EXPECT_FALSE(shown.iconContainer->IsActive());
    EXPECT_TRUE(Shows("TapToContinue"));

    Tap();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(menu->GetNode().FindDescendant("Unlocks")->ChildCount(), 0) << "the panel goes with the screen";
}

TEST_F(LevelUpMenuTest, HeroXpThatCrossesALevelOpensItFromTheTopBarWhichHearsItClose) {
    Item xpLook;
    xpLook.id = "xp";
    StandardItems looks;
    looks.xpItem = &xpLook;
    progression.services.universe.standardItems = &looks;
    TopBar& bar = Required(menus->Menus().TopBar());
    bar.Show();
    int completed = 0;
    // The same 100 points that the bar is about to show are first put in the inbox as delayed
    // experience. From the player's level 1 they reach level 2 exactly.
    progression.Player().inbox.AddDelayedXp(100);

    bar.TriggerReward(xpLook, 100, Vector3(0), false, {}, [&] { ++completed; });
    StepSeconds(4);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->LevelAfter(), 2);
    WaitForTheStats();
    Tap();
    EXPECT_FALSE(menu->IsOpen());
    // The callback given to the top bar must have run once by the time the level-up is closed.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(bar.GetNode().IsActive());
}

TEST_F(LevelUpMenuTest, TheCongratulationStaysInSightBelowTheTopBarWhileTheLevelsEnergyCountsIn) {
    TopBar& bar = Required(menus->Menus().TopBar());
    // One menu serves all sizes, so each round has to close it before the next calls Show again.
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(width);
        engine::Screen::SetSize(width, height);
        bar.Show();
        Step();
        menu->Show({1, 0}, 100, {}, {});
        // The bar slides in over the screen for the energy that the level refills.
        ASSERT_TRUE(engine::FrameLoop::StepUntil(
            [&] { return Shows("SecondGroup") && bar.GetNode().IsActiveInHierarchy() && !bar.IsTransitioning(); }, 10));

        // The bar spans the screen's width: what counts is that the title stands wholly below its rows.
        const Node& header = Required(menu->GetNode().FindDescendant("Header"));
        const Rect title = ScreenRectOf(header, CameraOf(header));
        // Hidden rows take up no room on the screen and are left out.
        for (const Node* row : Required(bar.GetNode().FindDescendant("MenuLocator")).Children()) {
            if (row->IsActiveInHierarchy()) {
                // Screen y grows upwards, so the title's upper edge must not lie above the lower
                // edge of a row.
                EXPECT_LE(title.y + title.height, ScreenRectOf(*row, CameraOf(*row)).y) << row->Name();
            }
        }
        WaitForTheStats();
        Tap();
        // An assertion that stops the test: with the menu still open, the next round would not
        // start from a fresh showing.
        ASSERT_FALSE(menu->IsOpen());
    }
}

}  // namespace
}  // namespace grix
