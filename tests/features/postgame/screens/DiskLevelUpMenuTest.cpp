/*
 * Drives the screen that follows a disk level-up, from the call to Show to the tap that closes it.
 * The fixture fills a small content table, builds the menus over it and reaches the screen's parts
 * by node name. A tap is made by calling the click handler of the tap area and stepping one frame,
 * so the tests wait for the TapToContinue prompt before tapping on. The tests cover a level-up
 * with several unlocks, an opening without any gain, and a second showing after the node was
 * switched off from outside.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;
using engine::FrameLoop::StepUntil;

/// Disk levels 0 to 4, 10 points each. The sun spear opens at disk level 2 and its first upgrade with it; the moon
/// shield opens at level 1 and upgrades at 2.
class DiskLevelUpMenuTest : public testing::Test {
protected:
    // Content is filled in before Bind and Make, and the menus are built last from the progression
    // that Make returns.
    DiskLevelUpMenuTest() {
        progression.Content().playerAttunementXpTable->levelXp = {0, 10, 20, 30, 40};
        AddSpell("item_spell_sunspear", {2, 2, 3});
        AddSpell("item_spell_moonshield", {1, 2});
        progression.Test().Bind();
        menus = std::make_unique<TestMenus>(progression.Make());
        Required(menus->Menus().NotificationView()).GetNode().SetActive(true);
        menu = &Required(menus->Menus().GetDiskLevelUpMenu());
    }

    // The position in the list is the spell's own level and the number the disk level it needs.
    // {2, 2, 3} therefore opens the spell at disk level 2, lets it reach spell level 1 at that
    // same disk level, and spell level 2 at disk level 3.
    void AddSpell(const std::string& id, const std::vector<int>& minAttunementLevels) {
        ItemConfig& spell = progression.Test().AddItem(id, ItemType::HeroSpell);
        spell.heroSpell.emplace();
        for (const int level : minAttunementLevels) {
            spell.heroSpell->levels.push_back(SpellLevelConfig{.minAttunementLevel = level});
        }
    }

    // Asks for activity in the hierarchy, so a node under a hidden parent counts as not shown.
    bool Shows(std::string_view name) const {
        return Required(menu->GetNode().FindDescendant(name)).IsActiveInHierarchy();
    }
    // Calls the handler directly, without pointer input or hit testing, then runs a frame so that
    // the screen can react.
    void Tap() const {
        Required(Required(menu->GetNode().FindDescendant("TapArea")).GetComponent<engine::Button>()).onClick();
        Step();
    }

    TestProgression progression;
    // Declared after progression and so destroyed before it, as the menus are built from that
    // progression.
    std::unique_ptr<TestMenus> menus;
    DiskLevelUpMenu* menu = nullptr;
};

TEST_F(DiskLevelUpMenuTest, ShowsEachSpellTheNewLevelOpensOneTapAtATimeAndTheLastTapCloses) {
    int backs = 0;
    // 5 points on level 1 and 10 more make 15: 10 fill the level and 5 are left on level 2. The
    // unlocks are the entries that ask for exactly disk level 2.
    menu->Show({1, 5}, 10, [&] { ++backs; }, {});
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->LevelAfter(), 2);
    ASSERT_EQ(menu->Unlocks().size(), 3u) << "in content order: the spear and its upgrade, then the shield's upgrade";
    EXPECT_TRUE(menu->Unlocks()[0].unlocked);
    EXPECT_EQ(menu->Unlocks()[1].upgradeableToLevel, 1);
    EXPECT_EQ(menu->Unlocks()[2].upgradeableToLevel, 1);
    EXPECT_EQ(menu->Unlocks()[2].spellItem->id, "item_spell_moonshield");

    // Taken up, these 50 points from level 0 would carry the disk past level 2, so LevelAfter
    // tells whether the call had an effect.
    menu->Show({0, 0}, 50, {}, {});
    EXPECT_EQ(menu->LevelAfter(), 2) << "a second show while open is ignored";

    ASSERT_TRUE(StepUntil([&] { return Shows("TapToContinue"); }, 15));
    EXPECT_EQ(Required(Required(menu->GetNode().FindDescendant("NewLevel")).GetComponent<engine::Label>()).Text(),
              "Your disk reached level 2");
    // Three unlocks take four taps: each of the first three brings in a panel, and the fourth,
    // after the loop, closes the screen.
    for (int panel = 1; panel <= 3; ++panel) {
        Tap();
        EXPECT_TRUE(menu->IsOpen());
        ASSERT_TRUE(StepUntil([&] { return Shows("TapToContinue"); }, 5)) << panel;
        const Node& unlocksNode = Required(menu->GetNode().FindDescendant("Unlocks"));
        // Earlier panels stay as inactive children, so the child count equals the number of taps
        // so far.
        EXPECT_EQ(static_cast<int>(unlocksNode.Children().size()), panel);
        // Only the latest panel shows, in the middle of the screen and inside it.
        const Node& latest = *unlocksNode.Children().back();
        EXPECT_TRUE(latest.IsActiveInHierarchy()) << panel;
        EXPECT_EQ(std::ranges::count_if(unlocksNode.Children(), [](const Node* shown) { return shown->IsActive(); }), 1)
            << panel;
        // The canvas's camera looks at the origin: the middle of the screen.
        StepSeconds(0.5f);
        const Rect shown = engine::WorldRectOf(latest.GetRect());
        const float halfHeight = static_cast<float>(engine::Screen::kDefaultHeight) / 2;
        EXPECT_NEAR(shown.Center().x, 0, 1) << panel;
        EXPECT_GE(shown.y, -halfHeight) << panel;
        EXPECT_LE(shown.y + shown.height, halfHeight) << panel;
    }
    Tap();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(backs, 1);
    // The panels may be gone at once or a little later, hence the second look after stepping. The
    // node is looked up afresh in each check.
    EXPECT_TRUE(Required(menu->GetNode().FindDescendant("Unlocks")).Children().empty() ||
                StepUntil([&] { return Required(menu->GetNode().FindDescendant("Unlocks")).Children().empty(); }, 1))
        << "no panel of this showing stays for the next";
}

TEST_F(DiskLevelUpMenuTest, OpenedForTheSpellsUnlockAloneStillRunsItsSequence) {
    // With no gain the level stays at 1, and the list holds what level 1 itself opens: the
    // shield's first entry. The spear needs level 2 and stays out.
    menu->Show({1, 0}, 0, {}, {});
    EXPECT_EQ(menu->LevelAfter(), 1);
    ASSERT_TRUE(StepUntil([&] { return Shows("TapToContinue"); }, 10)) << "the circle calls back without a level-up";
    ASSERT_EQ(menu->Unlocks().size(), 1u);
    EXPECT_EQ(menu->Unlocks()[0].spellItem->id, "item_spell_moonshield");
}

TEST_F(DiskLevelUpMenuTest, AScreenClosedFromOutsideShowsAgain) {
    menu->Show({1, 0}, 10, {}, {});
    menu->GetNode().SetActive(false);  // as a registry's closing of its groups does
    Step();
    // A screen that still took itself for open would ignore this call and keep level 2 from the
    // first one. 2 and a full level of 10 points give 3.
    menu->Show({2, 0}, 10, {}, {});
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->LevelAfter(), 3);
}

}  // namespace
}  // namespace grix
