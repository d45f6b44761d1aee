/*
 * Runs the festival screen inside a test client and checks what it opens, shows, remembers and
 * closes. The fixture registers one festival with the player's progression, and most tests change
 * that shared festival object or the stored menu state, open the screen, advance frames by hand
 * and then read the widgets. Frames matter because much of the screen's work happens in Step
 * rather than in the call that asks for it. The plain tests at the end need no screen: they check
 * day, phase and index arithmetic on static functions, and the last one loads a creature widget on
 * a canvas of its own.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "base/Require.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "features/gamemodes/screens/PanelSection.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverview.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverviewElement.h"
#include "features/liveevents/screens/festival/FestivalBossArenaPanelIcon.h"
#include "features/liveevents/screens/festival/FestivalEventProgressPanel.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/liveevents/screens/festival/FestivalOverviewMenu.h"
#include "features/units/screens/UnitViewChanging.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalBossArenaDataParser.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using PhaseState = ProgressBarPhase::PhaseState;

// The festival's time zero. The fixture puts the clock at day 1, the active slot runs to day 8 and
// visibility to day 10, so a test can choose a state just by moving the clock.
const DateTime kStart(2026, 9, 1, 10, 0, 0);

/// A festival of one phase of one world, four bosses at epic of which only the first is open yet, on the screen of a
/// running client.
class FestivalGroundsMenuTest : public testing::Test {
protected:
    FestivalGroundsMenuTest() {
        engine::DeviceClock::Set(kStart + TimeSpan::FromDays(1));
        // The ids are plain strings that have to agree across the set-up: this location with
        // locationId, the unit "legendary" with the creature parameters, and the level id "boss"
        // with each encounter's levelId.
        progression.Content().Add(progression.Content().locations, "festival-grounds");
        progression.Test().AddUnit("legendary", UnitElement::BLUE, Rarity::Legendary);
        level.data.id = "boss";
        level.name = "levels/boss_arena_1";
        // The universe holds a plain pointer to the level, so the level has to stay in place for
        // as long as the universe is used.
        universe.levels.push_back(&level);
        menus = std::make_unique<TestMenus>(progression.Make());

        festival = std::make_shared<LiveEventProgressionData>();
        festival->liveEventId = "festival";
        festival->liveEventConfigId = "festival-config";
        festival->type = LiveEventType::Season;
        festival->started = true;
        festival->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(8)};
        // Two days longer than the active slot, which leaves a stretch where the festival is over
        // but still visible. The test that moves the clock to day 9 depends on that gap.
        festival->visibleUntil = kStart + TimeSpan::FromDays(10);
        // These parts are optional and start empty. The special message test writes through
        // festival->festival, which is valid only once it has been filled here.
        festival->festival.emplace();
        festival->metaEvent2.emplace();
        festival->products.emplace();
        festival->locationId = "festival-grounds";
        festival->parameters = {
            {"MainCreatures", "legendary"}, {"FeaturedCreatures", "legendary"}, {"NextGuildBossSeason", "2"}};
        for (int boss = 0; boss < 4; ++boss) {
            auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
            encounter->encounterId = "boss-" + std::to_string(boss);
            encounter->levelId = "boss";
            encounter->rarity = Rarity::Epic;
            encounter->enemyHp = 1000;
            encounter->currentEnemyHp = 1000;
            // All four bosses share phase 0 and differ only in encounterGroup, 0 to 3. Their order
            // in the vector is the data order that the card indices in the arena tests are worked
            // out from.
            encounter->festivalEventEncounterData = FestivalEventEncounterData{
                .phase = 0, .encounterStyle = FestivalEncounterStyle::HpBoss, .encounterGroup = boss};
            festival->encounters.push_back(encounter);
        }
        EXPECT_TRUE(progression.Player().liveEvents.Add(festival, &universe));
        // The server opens the later bosses as the earlier ones fall; none is open yet.
        for (int boss = 1; boss < 4; ++boss) {
            // The lock is set on the encounter objects that the festival still shares after Add,
            // so it needs no second registration. Boss 0 gets none, which leaves it as the one
            // boss open to fight.
            festival->encounters[static_cast<size_t>(boss)]->availabilityLockConfig = LockConfig{.minHeroLevel = 99};
        }
    }

    // Opens the screen and runs one frame so that callers see it opened. The callback counts how
    // often the screen hands control back, which lets a test tell leaving the festival from merely
    // switching tabs. Calling it again after Close reopens the same festival object with whatever
    // was changed in between.
    FestivalGroundsMenu& Show() {
        FestivalGroundsMenu& menu = Required(menus->Menus().GetFestivalGroundsMenu());
        menu.Show(festival, [this] { ++backs; });
        Step();
        return menu;
    }

    // Returns a reference to the live state and not a copy, so tests use it both to plant a
    // remembered arena and to read what the menu stored.
    FestivalEventState& State() { return menus->Menus().states.festival; }

    TestProgression progression;
    Level level;
    Universe universe;
    // Declared after the progression, level and universe, so it is destroyed before them and the
    // menus never outlive the data they were built on.
    std::unique_ptr<TestMenus> menus;
    std::shared_ptr<LiveEventProgressionData> festival;
    int backs = 0;
};

TEST_F(FestivalGroundsMenuTest, OpensOnTheOverviewAndBackFromTheArenaLeadsThereBeforeLeaving) {
    FestivalGroundsMenu& menu = Show();
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_TRUE(menu.IsOverviewActive());
    EXPECT_FALSE(menu.IsBossArenaActive());

    menu.ToBossArena(0, 0);
    Step();
    EXPECT_TRUE(menu.IsBossArenaActive());
    EXPECT_FALSE(menu.IsOverviewActive());

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(menu.IsOpen()) << "back from the arena stays on the festival";
    EXPECT_TRUE(menu.IsOverviewActive());
    // Going back to the overview also forgets the arena. Phase 0 is a real phase, so the empty
    // value has to be -1.
    EXPECT_EQ(State().lastOpenPhase, -1);
    EXPECT_EQ(backs, 0);

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(menu.IsOpen());
    // The first Escape was used up by the tab change, so only the second one reaches the callback:
    // 0 before, 1 now.
    EXPECT_EQ(backs, 1);
}

TEST_F(FestivalGroundsMenuTest, ReopeningAnArenaOfTheStoredPhaseOrWorldKeepsTheLastPlayedBoss) {
    const struct {
        int phase;
        int world;
        // The stored arena is 1/1, and a match on either number is enough to keep it. Opening 1/0
        // or 0/1 therefore leaves 1/1 stored together with the last played boss, while 2/0 matches
        // neither, so the boss is dropped and 2/0 is stored.
        bool keeps;
    } cases[] = {{1, 0, true}, {0, 1, true}, {1, 1, true}, {2, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << "/" << c.world);
        FestivalGroundsMenu& menu = Required(menus->Menus().GetFestivalGroundsMenu());
        // Planted again in each round, because a round that does not keep the state overwrites it.
        State().lastOpenPhase = 1;
        State().lastOpenWorld = 1;
        State().lastPlayedBossInfo = FestivalEventLastPlayedBossInfo{.phase = 1, .world = 1};
        menu.ToBossArena(c.phase, c.world);
        // Read without a Step in between: ToBossArena settles the stored state before it returns.
        EXPECT_EQ(State().lastPlayedBossInfo.has_value(), c.keeps);
        EXPECT_EQ(State().lastOpenPhase, c.keeps ? 1 : c.phase);
        EXPECT_EQ(State().lastOpenWorld, c.keeps ? 1 : c.world);
    }
}

TEST_F(FestivalGroundsMenuTest, TheScreenLeavesOnceTheFestivalIsOver) {
    FestivalGroundsMenu& menu = Show();
    // Day 9 is past the slot's end at day 8 but before visibleUntil at day 10, so it is the end of
    // the slot that closes the screen, and it does so with no key pressed.
    engine::DeviceClock::Set(kStart + TimeSpan::FromDays(9));
    Step();
    Step();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(backs, 1);
}

TEST_F(FestivalGroundsMenuTest, AReopenTakesTheOverviewBackAndShowsTheFestivalAsItStandsThen) {
    FestivalGroundsMenu& menu = Show();
    FestivalOverviewMenu& overview = Required(menu.GetOverview());
    // Kept only to compare addresses after the reopen; the same address shows that the section was
    // reused and not built anew.
    const PanelSection* section = overview.GetPanelSection();
    ASSERT_NE(section, nullptr);
    // Gives false when there are no icons at all, so the later check for true also proves that the
    // icons were built again.
    const auto firstBossDead = [&] {
        const auto icons = overview.contentRoot->GetComponentsInChildren<OrvelindsIcon>(true);
        return !icons.empty() && icons.front()->deadState->IsActive();
    };
    const auto barText = [&] {
        const auto* progress = overview.contentRoot->GetComponentInChildren<FestivalEventProgressPanel>(true);
        return Required(progress).segmentedBar->progressText->Text();
    };
    EXPECT_FALSE(firstBossDead());
    EXPECT_EQ(barText(), "0/4");

    menu.Close();
    Step();
    EXPECT_EQ(overview.contentRoot->ChildCount(), 0) << "the tab empties itself when hidden";
    // The first boss falls in a battle while the screen is closed.
    festival->encounters[0]->numCompleted = 1;
    // The beaten boss was written straight into the shared encounter and nothing was told about
    // it. The new values can appear only if showing the screen reads the festival again instead of
    // keeping what the pooled section last displayed.
    Show();
    EXPECT_EQ(overview.GetPanelSection(), section) << "the section waited in the pool";
    EXPECT_TRUE(firstBossDead());
    EXPECT_EQ(barText(), "1/4") << "the bar counts the boss beaten since";
}

TEST_F(FestivalGroundsMenuTest, TheArenaShowsTheWorldsBossesWithTheFirstOneToFight) {
    FestivalGroundsMenu& menu = Show();
    menu.ToBossArena(0, 0);
    // The page and its cards are not there as soon as ToBossArena returns, so a few frames have to
    // pass before CurrentPage is read.
    for (int frame = 0; frame < 4; ++frame) {
        Step();
    }
    const FestivalBossArenaOverviewMenu* page = Required(menu.GetBossArena()).CurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Elements().size(), 4U);
    // This is a view index. Data index 0, the first boss, maps to view index 3 because the cards
    // run in the opposite order to the data.
    EXPECT_EQ(page->ActiveElementIndex(), 3) << "the world's first boss is the bottom card";
    EXPECT_TRUE(page->IsFirstBossUnlocked());
    // Needs a beaten first boss and an open second one. Here boss 0 has its full 1000 hp and boss
    // 1 is locked.
    EXPECT_FALSE(page->IsFirstBossDefeatedAndNextUnlocked());
}

// The icon of a rarity that the collection keeps shut is too small for its lock's requirement: the card says it.
TEST_F(FestivalGroundsMenuTest, ABossCardSaysWhichCreatureItsShutRaritysLockAsksFor) {
    // Changed before Show so that the card is built with the shut rarity. The other three bosses
    // stay epic and serve as the comparison.
    festival->encounters.front()->rarity = Rarity::Mythical;
    FestivalGroundsMenu& menu = Show();
    menu.ToBossArena(0, 0);
    for (int frame = 0; frame < 4; ++frame) {
        Step();
    }
    const FestivalBossArenaOverviewMenu* page = Required(menu.GetBossArena()).CurrentPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Elements().size(), 4U);

    // The front encounter has data index 0, so its card is element 3; element 2 below belongs to
    // the second boss, which is still epic.
    const FestivalBossArenaOverviewElement& shut = *page->Elements()[3];
    ASSERT_TRUE(shut.lockRequirementText);
    EXPECT_TRUE(shut.lockRequirementText->GetNode().IsActiveInHierarchy());
    EXPECT_EQ(shut.lockRequirementText->Text(),
              LocalizationUtil::GetString("term:ui/rarity_lock_requirement_any_color_mythical"));
    EXPECT_FALSE(page->Elements()[2]->lockRequirementText->GetNode().IsActive()) << "an epic boss the player may fight";
}

TEST_F(FestivalGroundsMenuTest, TheBossCardMovesToTheNextBossOnlyAfterABattleThatMovedItOn) {
    // The arena's pages are made on its first show.
    Show().ToBossArena(0, 0);
    for (int frame = 0; frame < 4; ++frame) {
        Step();
    }
    // Closed again so that each round below starts from a fresh opening, with the pages already
    // made.
    Required(menus->Menus().GetFestivalGroundsMenu()).Close();
    Step();
    // The round without a change runs first. It must not report a transition merely because a last
    // played boss is stored.
    for (const bool movedOn : {false, true}) {
        SCOPED_TRACE(movedOn);
        // The boss as its card showed it when the battle started, parsed apart from the one the card shows after.
        const auto phase = FestivalBossArenaDataParser::ParseLiveEventData(festival, 0, progression.Player());
        ASSERT_NE(phase, nullptr);
        // A copy, so that changing the remembered boss leaves the parsed phase alone.
        auto before = std::make_shared<FestivalBossViewData>(*phase->bosses.front());
        ASSERT_NE(before->activeLevel, nullptr);
        if (movedOn) {
            // Copying the boss copied only its pointer to the active level. The level needs a copy
            // of its own before its rarity changes, or the write would reach the parsed data too.
            // With Rare remembered and Epic in the festival, the card sees that the boss moved on;
            // without the change both are Epic.
            auto easier = std::make_shared<FestivalLevelViewData>(*before->activeLevel);
            easier->rarity = Rarity::Rare;
            before->activeLevel = easier;
        }
        // Phase and world match the arena opened next, so the remembered boss applies to it, and
        // index 3 is the card watched in the loop below.
        State().lastPlayedBossInfo = FestivalEventLastPlayedBossInfo{
            .phase = 0, .world = 0, .index = 3, .lastUnlockedDataIndex = 3, .festivalBossViewData = before};
        FestivalGroundsMenu& menu = Show();
        menu.ToBossArena(0, 0);
        // The card holds the transition from its set-up until the page plays it.
        bool pending = false;
        // The flag is set for only part of these frames, so each frame is looked at before it is
        // stepped and one sighting is enough. Checking once after the loop could miss a transition
        // that had already been played.
        for (int frame = 0; frame < 6; ++frame) {
            const FestivalBossArenaOverviewMenu* page = Required(menu.GetBossArena()).CurrentPage();
            // In the early frames the page may be missing or still without its cards, and element
            // 3 may be read only once all four exist.
            if (page != nullptr && page->Elements().size() == 4U) {
                pending = pending || page->Elements()[3]->IsNextBossPending();
            }
            Step();
        }
        EXPECT_EQ(pending, movedOn);
        menu.Close();
        Step();
    }
}

TEST_F(FestivalGroundsMenuTest, TheOverviewShowsTheFestivalsMessageOnlyWhenItHasOne) {
    // With the message first, the second round also proves that a reopened screen drops the
    // message it showed before.
    for (const bool hasMessage : {true, false}) {
        SCOPED_TRACE(hasMessage);
        festival->festival->showSpecialMessage = hasMessage;
        festival->festival->specialMessageHeaderStringId = "events/festival/special_message_header";
        festival->festival->specialMessageDescriptionStringId = "events/festival/special_message_description";
        FestivalGroundsMenu& menu = Show();
        const PanelSection* section = Required(menu.GetOverview()).GetPanelSection();
        ASSERT_NE(section, nullptr);

        const auto messages = section->contentRoot->GetComponentsInChildren<SeasonalEventSpecialMessage>(true);
        // An exact count, so a message left over from an earlier opening or added twice fails as
        // well. It also guards the index in the next check.
        ASSERT_EQ(messages.size(), hasMessage ? 1U : 0U);
        if (hasMessage) {
            EXPECT_EQ(messages[0]->header->Text(), "The bosses are waking");
        }
        const auto headers = section->contentRoot->GetComponentsInChildren<SeasonalEventSplitSectionHeader>(true);
        ASSERT_EQ(headers.size(), 1U) << "the featured events keep their heading";
        EXPECT_EQ(headers[0]->headerText->Text(), "More festival fun");
        menu.Close();
        Step();
    }
}

TEST_F(FestivalGroundsMenuTest, TheHeaderShowsTheCreaturesThatTheFestivalPromotes) {
    const FestivalGroundsMenu& menu = Show();

    ASSERT_TRUE(menu.promotedCreatures) << "the template holds them under its header";
    EXPECT_TRUE(menu.promotedCreatures->GetNode().IsActiveInHierarchy());
    // Both creature parameters name the same unit, and exactly one card is expected for it.
    ASSERT_EQ(menu.promotedCreatures->Items().size(), 1u);
    EXPECT_EQ(menu.promotedCreatures->Items()[0].unit, progression.Content().GetUnit("legendary"));

    // Its card is drawn in the screen's own layer, which the modal stack gives the screen's canvas: on the plain UI
    // layer the screen's panels covered the creature, and only its plate's shadow showed.
    Step();
    const engine::Canvas& canvas = Required(UIUtils::FindCanvasRecusive(menu.promotedCreatures->GetNode()));
    // Without this the comparison below would prove little: if the canvas itself were on the plain
    // layer, a card left on that layer would match it.
    ASSERT_NE(canvas.sortingLayer.Name(), "UI");
    const auto renderers = menu.promotedCreatures->GetNode().GetComponentsInChildren<engine::Renderer>(true);
    // The loop would pass without checking anything if the card had no renderers.
    ASSERT_FALSE(renderers.empty());
    for (const engine::Renderer* renderer : renderers) {
        EXPECT_EQ(renderer->sortingLayer.Name(), canvas.sortingLayer.Name()) << renderer->GetNode().Name();
    }
}

TEST_F(FestivalGroundsMenuTest, TheLeaderboardTabTakesOnlyTheFestivalsOwnBoard) {
    festival->leaderboardId = "festival-board";
    // Creates the board's entry and its period in the player's data, then fills the rewards
    // through the reference. The tab later has to find them under the same id that leaderboardId
    // names.
    PeriodProgressionData& period = progression.Player().leaderboards.leaderboards["festival-board"].period.emplace();
    period.positionRewards = {{.position = 1}, {.position = 10}};
    FestivalGroundsMenu& menu = Show();
    // The tab is opened before any board has arrived, so it is waiting when the two answers below
    // are delivered by hand.
    menu.OnShowLeaderboardButton();
    Step();
    LeaderboardProgression& boards = *progression.progression->leaderboardProgression;

    boards.onGetLeaderboard("arena-board", std::make_shared<PvpLeaderboard>());
    EXPECT_TRUE(menu.GetLeaderboardRewards().empty()) << "the arena's board arriving meanwhile fills nothing";

    // The board passed in is a blank one, so the two rewards come from the period set up above:
    // position 1 at index 0 and position 10 at index 1.
    boards.onGetLeaderboard("festival-board", std::make_shared<PvpLeaderboard>());
    ASSERT_EQ(menu.GetLeaderboardRewards().size(), 2u);
    EXPECT_EQ(menu.GetLeaderboardRewards()[1].position, 10);
}

TEST(FestivalGroundsTooltip, DaysComeFromTheVisibilityAfterTheEnd) {
    const struct {
        const char* value;
        // Minutes become whole days of 1440, rounded down: 4320 gives 3, and 2000 gives 1 with 560
        // minutes dropped. Text that is not a number gives 0, while a missing property falls back
        // to 60 days.
        int days;
    } cases[] = {{nullptr, 60}, {"4320", 3}, {"soon", 0}, {"2000", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "missing");
        // Made anew for each case, so the property from one case cannot hide the fallback in
        // another.
        GameConfig content;
        if (c.value != nullptr) {
            content.stringProperties["live_event_visibility_after_end_minutes_season"] = c.value;
        }
        EXPECT_EQ(FestivalGroundsMenu::TooltipDays(content), c.days);
    }
}

TEST(FestivalEventProgressPanel, PhaseStatesFollowWhichPhasesAreOpen) {
    const struct {
        std::vector<bool> open;
        // The last open phase is the current one, those before it are completed, the first shut
        // one opens next and the rest are closed. When all four are open the last stays current
        // and is not completed; when none is open, phase 0 is the one that opens next and there is
        // no current phase.
        std::vector<PhaseState> states;
    } cases[] = {
        {{true, true, false, false},
         {PhaseState::Completed, PhaseState::Current, PhaseState::OpensNext, PhaseState::Closed}},
        {{true, true, true, true},
         {PhaseState::Completed, PhaseState::Completed, PhaseState::Completed, PhaseState::Current}},
        {{false, false, false, false},
         {PhaseState::OpensNext, PhaseState::Closed, PhaseState::Closed, PhaseState::Closed}},
    };
    for (const auto& c : cases) {
        std::vector<PhaseState> states;
        for (int phase = 0; phase < static_cast<int>(c.open.size()); ++phase) {
            states.push_back(FestivalEventProgressPanel::GetPhaseState(c.open, phase));
        }
        EXPECT_EQ(states, c.states);
    }
}

TEST(FestivalBossArenaOverviewMenu, ViewIndicesPutTheBigBossOnTop) {
    // Every world has four bosses and its cards are numbered from the top, so the view index is 3
    // minus the data index modulo 4. Data index 5 is the second boss of the second world: 5 modulo
    // 4 is 1, which gives view 2.
    EXPECT_EQ(FestivalBossArenaOverviewMenu::DataToView(0), 3);
    EXPECT_EQ(FestivalBossArenaOverviewMenu::DataToView(3), 0);
    EXPECT_EQ(FestivalBossArenaOverviewMenu::DataToView(5), 2);
    // The way back needs the world as well, since the view index alone has lost it: 1 * 4 + (3 -
    // 2) = 5.
    EXPECT_EQ(FestivalBossArenaOverviewMenu::ViewToData(2, 1), 5);
    EXPECT_EQ(FestivalBossArenaOverviewMenu::ViewToData(0, 0), 3);
}

// The model loads after the stack has sorted the screen's canvases and renderers: unless it takes its screen's
// sorting, it is drawn behind the screen's panels and only the flash beside it shows.
TEST(BoostedCreatureWidget, TheCreaturesModelIsDrawnWithTheScreenItStandsOn) {
    // The creatures' templates are in the battle's bundle, which needs the battle views' types.
    RegisterClientTypes();
    GrixAssets::InitHeadless();
    // The canvas gets a layer name of its own, so the model cannot end up on it by default; it has
    // to take it from the screen around it.
    engine::Assets::AddFile("boosted_screen.xml", R"(<Canvas name="Screen" sortingLayer="UI Popup 3">
        <Include src="ui/liveevents/festival/festival_boosted_creature.xml"/></Canvas>)");
    Node& screen = engine::Instantiate(Required(engine::Assets::Load<Node>("boosted_screen.xml")));
    BoostedCreatureWidget& widget = Required(screen.GetComponentInChildren<BoostedCreatureWidget>());
    MenuSetup menuSetup;
    menuSetup.boostedCreatureBlueprint =
        engine::Assets::Load<Node>("ui/liveevents/festival/festival_boosted_creature_model.xml");
    UnitType bear;
    bear.data.id = "unit_bear";
    bear.unitBlueprint2 = AssetBundleBlueprintReference("battle/units/bear.xml");
    Universe universe;
    // The universe keeps the address of a local, which works because both live until the end of
    // the test. The config below finds this unit through the shared id "unit_bear".
    universe.units.push_back(&bear);
    const UnitTypeConfig creature{.id = "unit_bear"};

    // Init comes first: it hands over the model's template and the units, and Setup then picks the
    // creature from them.
    widget.Init(menuSetup, &universe);
    widget.Setup(&creature, "festival_test");
    std::vector<engine::Renderer*> renderers;
    // The model arrives some frames after Setup, so assets and frames are both driven until a
    // first renderer appears. The limit of 60 frames turns a model that never loads into a failed
    // check instead of an endless loop.
    for (int frame = 0; frame < 60 && renderers.empty(); ++frame) {
        GrixAssets::Update();
        Step();
        renderers = widget.childrenRoot->GetComponentsInChildren<engine::Renderer>();
    }

    ASSERT_FALSE(renderers.empty()) << "the model is there";
    for (const engine::Renderer* renderer : renderers) {
        EXPECT_EQ(renderer->sortingLayer.Name(), "UI Popup 3") << renderer->GetNode().Name();
    }
}

}  // namespace
}  // namespace grix
