/*
 * Exercises the boss arena screen in a running client: which boss can be fought, how the event's
 * overall state is worked out and how a fight opens the pre-game screen. The fixture gives three
 * bosses three days, so the windows begin at hours 0, 24 and 48, and sets the clock to hour 36,
 * inside the window of boss 1. Tests change the clock, the completed encounters or the bosses' hit
 * points, then show the menu and read its rows. Rows run from the last boss down, so row 0 is boss
 * 2 and row 2 is boss 0.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/lineups/UnitFiltersConfig.h"
#include "content/store/Product.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Label.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/client/OneStepLesson.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using Row = BossEventElement::State;
using Event = BossEventMenuView::State;

const DateTime kStart(2026, 3, 2, 0, 0, 0);
constexpr int kBossHp = 1000;

/// A boss arena of three bosses over three days on the content's boss-event place, on the screen of a running client.
class BossEventMenuTest : public testing::Test {
protected:
    BossEventMenuTest() {
        engine::DeviceClock::Set(kStart + TimeSpan::FromHours(36));
        LocationConfig& arena = progression.Content().Add(progression.Content().locations, "arena");
        arena.type = LocationType::BossArena;
        // The arena's place goes into the content before the progression is made; the event below
        // names the same place by its locationId.
        progression.Content().standardLocations.bossEvent = &arena;
        menus = std::make_unique<TestMenus>(progression.Make());

        event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "arena-event";
        event->type = LiveEventType::BossArena;
        event->locationId = "arena";
        event->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(3)};
        event->visibleUntil = kStart + TimeSpan::FromDays(4);
        for (int boss = 0; boss < 3; ++boss) {
            levels[boss].data.id = "boss-level-" + std::to_string(boss);
            // The universe is given a plain pointer into the levels array, so what a test changes
            // on a level later, such as its icon, is seen through the universe too.
            universe.levels.push_back(&levels[boss]);
            auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
            encounter->encounterId = "boss-" + std::to_string(boss);
            encounter->levelId = levels[boss].data.id;
            encounter->enemyHp = kBossHp;
            encounter->currentEnemyHp = kBossHp;
            encounter->persistentHp = true;
            event->encounters.push_back(encounter);
        }
        // A constructor can't use GoogleTest's ASSERT macros, which return from a void function;
        // hence EXPECT.
        EXPECT_TRUE(progression.Player().liveEvents.Add(event, &universe));
    }

    // Records a win in two places: the completed encounter at the arena's location, by the boss's
    // index, and the hit points on the event's own record. Undoing it therefore takes two steps,
    // as the table of states below does for each case.
    void Defeat(int boss) {
        progression.Player().locations.CompleteEncounter(progression.Content().standardLocations.bossEvent,
                                                         LiveEventType::BossArena, boss);
        event->encounters[static_cast<size_t>(boss)]->currentEnemyHp = 0;
    }

    BossEventMenu& Show() {
        BossEventMenu& menu = Required(menus->Menus().GetBossEventMenu());
        // The callback counts how often the menu hands control back. One frame is stepped so that
        // the view is up to date before a test reads it.
        menu.Show([this] { ++backs; });
        Step();
        return menu;
    }

    /// The rows from the top, the last boss first.
    std::vector<Row> Rows(const BossEventMenu& menu) const {
        std::vector<Row> rows;
        for (const BossEventElement* row : Required(menu.GetView()).Bosses()) {
            rows.push_back(row->GetState());
        }
        return rows;
    }

    TestProgression progression;
    // Declared before the universe, which points into it, and so destroyed after it.
    std::array<Level, 3> levels;
    Universe universe;
    std::unique_ptr<TestMenus> menus;
    std::shared_ptr<LiveEventProgressionData> event;
    int backs = 0;
};

TEST_F(BossEventMenuTest, TheLadderShowsTheBossOfTheWindowBetweenThoseBeatenAndThoseToCome) {
    Defeat(0);
    BossEventMenu& menu = Show();
    EXPECT_TRUE(menu.IsOpen());
    // From the top: boss 2 is still to come, boss 1 has the running window, boss 0 is beaten.
    EXPECT_EQ(Rows(menu), (std::vector<Row>{Row::NotReached, Row::Active, Row::Completed}));
    EXPECT_EQ(menu.GetEventState(), Event::EventActive);
    // Boss 1 stands in row 1 counted from either end. Its window closes at hour 48, so 12 hours
    // are left at hour 36; the bounds leave an hour on both sides.
    const BossEventElement& active = *Required(menu.GetView()).Bosses()[1];
    EXPECT_GT(active.GetTimeLeft(), TimeSpan::FromHours(11)) << "half of the second day's window is left";
    EXPECT_LT(active.GetTimeLeft(), TimeSpan::FromHours(13));

    // The key press is handled in the next frame, which has to close the menu and call the back
    // callback once.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(backs, 1);
}

TEST_F(BossEventMenuTest, EachRowShowsItsBossesPortraitAndOnlyTheBossOfTheWindowAFightButton) {
    // Set before the menu is shown. The other two levels get no icon, which gives an empty
    // portrait to compare with.
    levels[1].iconBlueprint = AssetBundleBlueprintReference("ui/liveevents/bosses/boss_portrait_forge_giant.xml");
    Defeat(0);
    const BossEventMenu& menu = Show();

    const std::vector<BossEventElement*>& rows = Required(menu.GetView()).Bosses();
    // Stops here on any other count, since the rows are indexed below.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->bossIconRoot->ChildCount(), 1) << "the second boss's level has a portrait";
    EXPECT_EQ(rows[0]->bossIconRoot->ChildCount(), 0) << "a level without one shows none";
    // The boss of the window can be fought; the one to come, whose start the back end refuses, and the beaten one
    // have no button.
    ASSERT_TRUE(rows[1]->goButton->IsActiveInHierarchy());
    const auto* label = rows[1]->goButton->GetComponentInChildren<engine::Label>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), LocalizationUtil::GetString("term:boss_arena/fight"));
    EXPECT_FALSE(rows[0]->goButton->IsActiveInHierarchy()) << "not reached yet";
    EXPECT_FALSE(rows[2]->goButton->IsActiveInHierarchy()) << "beaten";
}

TEST_F(BossEventMenuTest, TheRulesNameTheEligibleRacesAsAList) {
    LineupFilterConfig filter;
    // It takes three races to tell the list forms apart: the text has to read like "A, B and C",
    // with no comma before the last joint.
    filter.unitFilters.emplace().filters.push_back(
        UnitFilterConfig{.classes = std::vector<UnitRace>{UnitRace::Beasts, UnitRace::Wyrms, UnitRace::Spirits}});
    // Put on boss 1, whose window is running and whose rules are the ones read below.
    event->encounters[1]->lineupRestrictionsCache.emplace().lineupFilters.push_back(filter);
    Defeat(0);
    const BossEventMenu& menu = Show();

    const BossEventElement& active = *Required(menu.GetView()).Bosses()[1];
    ASSERT_EQ(active.GetState(), Row::Active);
    const std::string rules = active.rulesBody->Text();
    EXPECT_NE(rules.find(" and "), std::string::npos) << rules;
    EXPECT_EQ(rules.find(", and"), std::string::npos) << rules;
}

TEST_F(BossEventMenuTest, TheEventsStateFollowsTheBossesBeatenAndWounded) {
    // At hour 60 the window of boss 2 runs, yet its row stays NotReached because boss 1 was not
    // beaten by hour 48. At hour 36 without a win the event counts as missed if boss 0 is unhurt,
    // and as failed if it was wounded. Hour 80 is past the end at hour 72 but before the event
    // leaves sight at hour 96, so the full ladder can still be shown.
    const struct {
        const char* what;
        int hoursIn;
        int defeated;
        bool wounded;
        Event state;
        std::vector<Row> rows;
    } cases[] = {
        {"the second boss's window passed unbeaten",
         60,
         1,
         false,
         Event::EventFailed,
         {Row::NotReached, Row::Failed, Row::Completed}},
        {"nobody fought at all", 36, 0, false, Event::EventMissed, {Row::NotReached, Row::NotReached, Row::Failed}},
        {"a wounded boss was not beaten in time",
         36,
         0,
         true,
         Event::EventFailed,
         {Row::NotReached, Row::NotReached, Row::Failed}},
        {"every boss beaten after the end",
         80,
         3,
         false,
         Event::EventCompleted,
         {Row::Completed, Row::Completed, Row::Completed}},
        {"before the start",
         -2,
         0,
         false,
         Event::EventAboutToStart,
         {Row::NotReached, Row::NotReached, Row::NotReached}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DeviceClock::Set(kStart + TimeSpan::FromHours(c.hoursIn));
        // The cases share one fixture, so the wins and hit points of the case before are undone
        // first; otherwise the three defeats of the fourth case would carry over into the fifth.
        progression.Player().locations.ClearLocations();
        for (int boss = 0; boss < 3; ++boss) {
            event->encounters[static_cast<size_t>(boss)]->currentEnemyHp = kBossHp;
        }
        for (int boss = 0; boss < c.defeated; ++boss) {
            Defeat(boss);
        }
        // Comes after the defeats, which set hit points to 0. Boss 0 is left with 500 of its 1000,
        // hurt but not beaten.
        if (c.wounded) {
            event->encounters[0]->currentEnemyHp = kBossHp / 2;
        }
        // The menu is still open from the case before, so showing it again has to work the state
        // out anew.
        BossEventMenu& menu = Show();
        EXPECT_EQ(menu.GetEventState(), c.state);
        EXPECT_EQ(Rows(menu), c.rows);
    }
}

TEST_F(BossEventMenuTest, AFightIsStartedThroughTheBossesProductInTheHerosGear) {
    auto pass = std::make_shared<Product>();
    pass->productId = "boss-pass";
    // Compared by pointer below, so the encounter has to carry this very product.
    event->encounters[1]->startEncounterProductCache = pass;
    BossEventMenu& menu = Show();

    // Calls the menu's handler directly, past the row's button: boss 0 is not beaten here, so the
    // ladder would show boss 1 as not reached.
    menu.OnPlayEncounter(1);
    Step();

    const PreGameMenu& preGame = Required(menus->Menus().GetPreGameMenu(false));
    const std::shared_ptr<Encounter>& encounter = preGame.GetEncounter();
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(encounter->startEncounterProduct, pass) << "a sold fight is not started for free";
    EXPECT_TRUE(encounter->playerEquipment.has_value());
    EXPECT_EQ(encounter->enemyStartHp, kBossHp);
}

// A lesson that stands over the arena tells of its bosses, which stay in view under it; the pre-game screen of a fight
// covers them.
TEST_F(BossEventMenuTest, TheBossesStayInViewUnderALessonAndGiveWayToTheFightsPreGame) {
    BossEventMenu& menu = Show();
    const Node& view = *Required(menu.GetView()).menuRoot;
    ASSERT_TRUE(view.IsActive());
    // The container is given a plain pointer to the lesson, so the lesson is declared first and
    // destroyed last.
    const std::unique_ptr<MetaTutorial> lesson = OneStepLesson("boss_arena_lesson", "tutorial/boss_arena/menu");
    BasicPopupContainer container(lesson.get(), menus->Menus(), menus->Menus().menuSetup, nullptr, "boss_arena_lesson");
    container.Show({});
    // Sixty frames give a hiding that sets in some frames after the lesson opens the time to show.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
    }
    ASSERT_TRUE(container.IsOpen());
    EXPECT_TRUE(view.IsActive()) << "the lesson hides the bosses it tells of";
    // The lesson has to be gone before the fight, so that a hidden view can be put down to the
    // pre-game screen.
    container.Destroy();
    Step();

    menu.OnPlayEncounter(1);
    Step();
    Step();
    ASSERT_TRUE(Required(menus->Menus().GetPreGameMenu(false)).IsOpen());
    EXPECT_FALSE(view.IsActive());
}

TEST_F(BossEventMenuTest, WithoutAnEventTheArenaSaysSoAndListsNoBoss) {
    // The fixture's own pointer keeps the record alive. The arena's place stays in the content, so
    // the menu still opens, with no event to show.
    progression.Player().liveEvents.RemoveLiveEvent(event.get(), false);
    BossEventMenu& menu = Show();
    EXPECT_EQ(menu.GetEventState(), Event::NoEventAvailable);
    EXPECT_TRUE(Rows(menu).empty());
    EXPECT_TRUE(Required(menu.GetView()).noEventAvailableGroup->IsActive());
}

}  // namespace
}  // namespace grix
