/*
 * Checks which parts of the crest template are visible after the view is updated with a crest
 * type, a heroic flag, a failed flag and an encounter. A table pairs each combination with names
 * that must be shown and names that must be hidden, and one view goes through all rows in turn. A
 * second test covers an update without a level and without an encounter.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/encounters/screens/EncounterView.h"
#include "progress/encounters/Encounter.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

/// The crest template on a stage, with the menu setup of the game.
class EncounterViewTest : public testing::Test {
protected:
    // The view comes from the real template and gets its menu setup before the first update.
    // Required stops the test at once if the component or the setup is missing.
    EncounterViewTest() {
        view = &Required(stage.Show("ui/encounters/encounter_view.xml").GetComponent<EncounterView>());
        view->Init(Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json")), "encounter-view-test");
        location.id = "forest_1";
    }

    bool Shown(const std::string& name) const { return stage.Find(name).IsActive(); }

    UiStage stage;
    EncounterView* view = nullptr;
    LocationConfig location;
};

TEST_F(EncounterViewTest, EachCrestTypeShowsItsOwnParts) {
    struct Case {
        CrestType crest;
        bool heroic;
        bool elite;
        bool failed;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // The two Boss rows show how the flags change one crest: the plain boss has the boss icon and
    // the small power widget, the heroic failed one has the heroic icon and the big widget.
    const Case cases[] = {
        {CrestType::Normal,
         false,
         false,
         false,
         {"NormalCrest", "SmallPowerWidget"},
         {"BossCrest", "EliteCrest", "BigPowerWidget", "BossIcon", "BigAvatar"}},
        {CrestType::Elite,
         true,
         false,
         false,
         {"EliteCrest", "EliteHeroicIcon", "SmallPowerWidget"},
         {"NormalCrest", "BossCrest"}},
        {CrestType::Boss,
         false,
         false,
         false,
         {"BossCrest", "BossCrestBossIcon", "SmallPowerWidget", "BossIcon"},
         {"BossCrestHeroicIcon", "BigPowerWidget", "NormalCrest"}},
        {CrestType::Boss,
         true,
         false,
         true,
         {"BossCrest", "BossCrestHeroicIcon", "BigPowerWidget"},
         {"BossCrestBossIcon", "SmallPowerWidget"}},
        {CrestType::Bounty, false, false, false, {"BigAvatar", "BigPowerWidget"}, {"NormalCrest", "BossCrest"}},
        {CrestType::Pvp, false, false, false, {"BigAvatar"}, {"BigPowerWidget", "SmallPowerWidget"}},
        {CrestType::BossArena, false, false, false, {"BigPowerWidget"}, {"BigAvatar", "NormalCrest"}},
        {CrestType::Crusade, false, false, false, {}, {"NormalCrest", "BossCrest", "EliteCrest", "BigAvatar"}},
    };
    // The view is not rebuilt between rows, so an update must also undo the one before: the Elite
    // row expects NormalCrest hidden just after the first row showed it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.crest) << (c.heroic ? " heroic" : "")
                                        << (c.failed ? " failed" : ""));
        location.elite = c.elite;
        Encounter encounter(&location, nullptr, 0);
        encounter.power = 1234;
        view->UpdateEncounter(c.crest, nullptr, c.heroic, &encounter, c.failed);
        for (const std::string& name : c.shown) {
            EXPECT_TRUE(Shown(name)) << name;
        }
        for (const std::string& name : c.hidden) {
            EXPECT_FALSE(Shown(name)) << name;
        }
        // The small label gets its text in all rows, even those where its widget is hidden, such
        // as Bounty.
        EXPECT_EQ(stage.Get<engine::Label>("SmallPower").Text(), "Power 1234");
    }
}

TEST_F(EncounterViewTest, ALevelWithoutAnIconHidesTheLevelIconsAndWithoutAnEncounterThePowerStays) {
    // A marker text: with a null encounter there is no power to write, so the label must still
    // hold it afterwards.
    stage.Get<engine::Label>("SmallPower").SetText("unchanged");
    view->UpdateEncounter(CrestType::Normal, nullptr, false, nullptr, false);

    EXPECT_TRUE(Shown("NormalCrest"));
    EXPECT_FALSE(Shown("SmallLevelIcon"));
    EXPECT_FALSE(Shown("SmallLevelIconElite"));
    EXPECT_EQ(stage.Get<engine::Label>("SmallPower").Text(), "unchanged");
}

}  // namespace
}  // namespace grix
