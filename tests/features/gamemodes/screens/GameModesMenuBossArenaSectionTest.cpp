/*
 * Checks what the boss arena's section tells the player as the clock, the event and the bosses
 * beaten change, and that a flip component mirrors its objects. The fixture sets the device clock,
 * builds an arena location with a three-day event and initialises the section, but leaves the
 * event out of the player's progress. A test adds it if needed, records defeats, moves the clock
 * or locks the arena, and then calls Setup, after which texts and active groups are read. State
 * changed after Setup is shown through UpdateState.
 */
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/gamemodes/screens/FlipContent.h"
#include "features/gamemodes/screens/GameModesMenuBossArenaSection.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

const DateTime kStart(2026, 3, 2, 0, 0, 0);

/// The boss arena's section over a running client, with an arena of three bosses over three days, one a day, on the
/// content's boss-event place.
class GameModesMenuBossArenaSectionTest : public testing::Test {
protected:
    GameModesMenuBossArenaSectionTest() {
        // Noon of the second day: with one window a day, the first boss's has ended, the second's
        // is running and the third's is still to come. The clock is shared by the whole process,
        // so setting it here also undoes what an earlier test of this fixture set.
        engine::DeviceClock::Set(kStart + TimeSpan::FromHours(36));
        arena = &progression.Content().Add(progression.Content().locations, "arena");
        arena->type = LocationType::BossArena;
        // Defeat reads this same entry, so beaten bosses are recorded against the arena that the
        // event names by its id.
        progression.Content().standardLocations.bossEvent = arena;
        menus = std::make_unique<TestMenus>(progression.Make());

        event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "arena-event";
        event->type = LiveEventType::BossArena;
        event->locationId = "arena";
        event->started = true;
        event->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(3)};
        event->visibleUntil = kStart + TimeSpan::FromDays(4);
        for (int boss = 0; boss < 3; ++boss) {
            auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
            encounter->encounterId = "boss-" + std::to_string(boss);
            encounter->encounterIndex = boss;
            // The encounter names its level by id alone, so the same id has to be found in
            // `universe`, which AddTheEvent passes along with the event.
            levels[boss].data.id = "boss-level-" + std::to_string(boss);
            universe.levels.push_back(&levels[boss]);
            encounter->levelId = levels[boss].data.id;
            event->encounters.push_back(encounter);
        }

        const Node& blueprint = Required(engine::Assets::Load<Node>("ui/gamemodes/boss_arena_section.xml"));
        section = &Required(
            engine::Instantiate(blueprint, &menus->SafeCanvas()).GetComponent<GameModesMenuBossArenaSection>());
        section->Init(progression.progression.get(), &progression.Content(), nullptr);
    }

    // A failed ASSERT leaves only this helper; the calling test still runs on, with the failure
    // recorded.
    void AddTheEvent() { ASSERT_TRUE(progression.Player().liveEvents.Add(event, &universe)); }

    // `boss` is the encounter's index, from 0 to 2.
    void Defeat(int boss) {
        progression.Player().locations.CompleteEncounter(progression.Content().standardLocations.bossEvent,
                                                         LiveEventType::BossArena, boss);
    }

    /// The section's face: which of its groups show.
    std::string Face() const {
        // A locked section is told by its root alone; the groups beneath are not looked at.
        if (section->lockedRoot->IsActive()) {
            return "locked";
        }
        // Each group that shows adds its word and a space, so two showing at once would give
        // "active soon " and fail a comparison with "active ".
        std::string face;
        face += section->eventActiveGroup->IsActive() ? "active " : "";
        face += section->eventActiveSoonGroup->IsActive() ? "soon " : "";
        face += section->noEventActiveGroup->IsActive() ? "none " : "";
        return face;
    }

    TestProgression progression;
    // `universe` keeps pointers to these levels, so they are declared first and outlive it.
    std::array<Level, 3> levels;
    Universe universe;
    // Points at the location held by the content, so a test can still change the arena after the
    // fixture is built.
    LocationConfig* arena = nullptr;
    std::unique_ptr<TestMenus> menus;
    std::shared_ptr<LiveEventProgressionData> event;
    GameModesMenuBossArenaSection* section = nullptr;
};

TEST_F(GameModesMenuBossArenaSectionTest, ARunningArenaShowsTheBossesBeatenAndTheNextFightAndATapRunsTheHostsAction) {
    AddTheEvent();
    Defeat(0);
    int pressed = 0;
    section->Setup([&] { ++pressed; });

    EXPECT_EQ(Face(), "active ");
    EXPECT_TRUE(section->unlockedRoot->IsActive());
    EXPECT_EQ(section->progressText->Text(), "1 of 3 bosses beaten");
    EXPECT_FLOAT_EQ(section->progressFill->FillAmount(), 1.0f / 3);
    // rfind from position 0 can match only at the start, which makes this a prefix check and
    // leaves the formatted time open.
    EXPECT_EQ(section->nextFightText->Text().rfind("Next fight in ", 0), 0u) << section->nextFightText->Text();
    EXPECT_EQ(section->iconText->Text(), LocalizationUtil::GetString("term:ui/gms_status_available"))
        << "one boss beaten by the second day's window";

    section->button->onClick();
    EXPECT_EQ(pressed, 1);
}

TEST_F(GameModesMenuBossArenaSectionTest, ABossLeftBehindAndTheLastDayAreTold) {
    AddTheEvent();
    // The third day: the arena closes as its last window ends, whatever the count of its bosses.
    engine::DeviceClock::Set(kStart + TimeSpan::FromHours(60));
    // At hour 60 the windows of bosses 0 and 1 are both over, and only boss 0 is beaten, so boss 1
    // counts as missed.
    Defeat(0);
    section->Setup({});
    EXPECT_EQ(section->iconText->Text(), LocalizationUtil::GetString("term:boss_arena/status_defeat"))
        << "one boss beaten of the two whose windows have come";
    // The slot ends at hour 72 and no window comes after the third, so the text counts down to the
    // closing instead of a next fight.
    EXPECT_EQ(section->nextFightText->Text().rfind("Closes in ", 0), 0u) << section->nextFightText->Text();
}

TEST_F(GameModesMenuBossArenaSectionTest, WithoutARunningArenaItSaysWhenTheNextOpensOrThatNoneIsOn) {
    section->Setup({});
    EXPECT_EQ(Face(), "none ") << "no arena at all";

    // The new slot opens at hour 48 while the clock stands at hour 36, so the opening lies twelve
    // hours ahead. The event is changed before it is added.
    event->started = false;
    event->activeTimeSlot = TimeSlot{kStart + TimeSpan::FromDays(2), kStart + TimeSpan::FromDays(5)};
    AddTheEvent();
    // Setup already ran without an event, so this call alone has to move the section from "none "
    // to "soon ".
    section->UpdateState();
    EXPECT_EQ(Face(), "soon ");
    EXPECT_EQ(section->countdownText->Text().rfind("Opens in ", 0), 0u) << section->countdownText->Text();
}

TEST_F(GameModesMenuBossArenaSectionTest, ALockedArenaSaysAtWhichLevelItOpensAndTakesNoTap) {
    // Set after the section's Init, so the criteria have to be read no earlier than Setup.
    arena->unlockCriteria.emplace().minHeroLevel = 40;
    section->Setup({});
    EXPECT_EQ(Face(), "locked");
    EXPECT_FALSE(section->unlockedRoot->IsActive());
    // Interactability is checked rather than a click, since calling onClick directly would not
    // show whether a tap is taken.
    EXPECT_FALSE(section->button->IsInteractable());
    EXPECT_NE(section->lockedText->Text().find("40"), std::string::npos) << section->lockedText->Text();
}

TEST(FlipContent, MirrorsItsObjectsLeftToRightAndBackAndKeepsTheirOtherSides) {
    Node& root = Node::Create("Panel");
    FlipContent& flip = root.AddComponent<FlipContent>();
    Node& mirrored = Node::Create("Art", &root);
    mirrored.SetLocalScale(Vector3(2, 3, 1));
    flip.mirrorObjects.emplace_back(&mirrored);

    flip.SetFlippage(-1);
    EXPECT_EQ(mirrored.LocalScale(), Vector3(-2, 3, 1));
    // The argument is a side, not a factor to multiply by: a second -1 leaves x at -2, where
    // multiplying again would bring it back to 2.
    flip.SetFlippage(-1);
    EXPECT_EQ(mirrored.LocalScale(), Vector3(-2, 3, 1)) << "mirrored once, however often it is asked";
    flip.SetFlippage(1);
    EXPECT_EQ(mirrored.LocalScale(), Vector3(2, 3, 1));
    // The root was created without a parent, so the test destroys it itself, and its child "Art"
    // with it.
    root.DestroyNow();
}

}  // namespace
}  // namespace grix
