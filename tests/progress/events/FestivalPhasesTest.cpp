/*
 * Tests the helper functions that answer questions about a festival's phases: how many there are,
 * when they open, which encounters and creatures they hold and what they scored. AddFestival
 * stores a parent event and one child event per phase, and the helpers go from the parent to the
 * children's encounters. The long test moves the device clock forward from the opening to the
 * final clean-out, so its steps build on each other and must stay in time order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalEventHelper.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"

namespace grix {
namespace {

namespace Helper = FestivalEventHelper;

const DateTime kStart(2026, 9, 1, 10, 0, 0);

/// A festival of four phases, one child event for each, opening two days apart over a week. Each phase has an
/// epic hit-point boss and a bonus boss in world 1, whose score pools are the phase's.
class FestivalPhases : public testing::Test {
protected:
    FestivalPhases() {
        engine::DeviceClock::Set(kStart);
        content.Add(content.locations, "festival-grounds");
        for (const char* id : {"a", "b", "c"}) {
            content.Add(content.units, id);
        }
        for (int phase = 0; phase < Helper::NUM_PHASES; ++phase) {
            content.scorePools->scorePools["phase-" + std::to_string(phase)] = {ScorePoolType::Sum};
        }
        boss.data.id = "boss";
        universe.levels.push_back(&boss);
        data.InitModel(&universe, content, settings);
    }

    // The 16 puts the encounter in world 1, and phase and index fill the rest: phase 3 with index
    // 2 gives 16 + 12 + 2 = 30. The bosses of a phase share that phase's pool but have their own
    // contributor ids, so their scores add up instead of replacing each other.
    static std::shared_ptr<LiveEventEncounterProgressionData> Boss(int phase, int index, FestivalEncounterStyle style,
                                                                   std::vector<std::string> promoted = {}) {
        auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
        encounter->encounterId = "boss-" + std::to_string(phase) + "-" + std::to_string(index);
        encounter->levelId = "boss";
        encounter->rarity = Rarity::Epic;
        encounter->scorePoolIds = {"phase-" + std::to_string(phase)};
        encounter->scorePoolContributorId = encounter->encounterId;
        encounter->festivalEventEncounterData = FestivalEventEncounterData{
            .phase = phase,
            .encounterStyle = style,
            .encounterGroup = 16 + phase * 4 + index,
            .promotedCreatureIds = std::move(promoted),
        };
        return encounter;
    }

    // Adds the parent before its children. The phases open on days 0, 2, 4 and 6, but all of them
    // end on day 8 and stay visible to day 9, like the parent.
    std::shared_ptr<LiveEventProgressionData> AddFestival() {
        auto main = std::make_shared<LiveEventProgressionData>();
        main->liveEventId = "festival";
        main->liveEventConfigId = "festival-config";
        main->type = LiveEventType::Season;
        main->started = true;
        main->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(8)};
        main->visibleUntil = kStart + TimeSpan::FromDays(9);
        main->festival.emplace();
        main->metaEvent2.emplace();
        main->products.emplace();
        main->parameters = {{"MainCreatures", "a"}, {"NextGuildBossSeason", "2"}};
        for (int phase = 0; phase < Helper::NUM_PHASES; ++phase) {
            // The value is the id of a score pool in the content. The child events use the same
            // text as their liveEventId, so do not mix the two up when changing one.
            main->scorePools["phase-points-" + std::to_string(phase)] = "phase-" + std::to_string(phase);
        }
        EXPECT_TRUE(data.liveEvents.Add(main, &universe));

        for (int phase = 0; phase < Helper::NUM_PHASES; ++phase) {
            auto child = std::make_shared<LiveEventProgressionData>();
            child->liveEventId = "phase-" + std::to_string(phase);
            child->liveEventConfigId = child->liveEventId + "-config";
            child->type = LiveEventType::BossArena;
            child->locationId = "festival-grounds";
            child->parentLiveEventId = "festival";
            const DateTime opens = kStart + TimeSpan::FromDays(2 * phase);
            child->activeTimeSlot = TimeSlot{opens, kStart + TimeSpan::FromDays(8)};
            child->visibleUntil = kStart + TimeSpan::FromDays(9);
            child->encounters = {Boss(phase, 0, FestivalEncounterStyle::HpBoss),
                                 Boss(phase, 1, FestivalEncounterStyle::BonusScoreBoss, {"b", "c"}),
                                 Boss(phase, 2, FestivalEncounterStyle::ScoreBoss, {"a"})};
            EXPECT_TRUE(data.liveEvents.Add(child, &universe));
        }
        return main;
    }

    // Moves the device clock, which the countdowns and TimeManager::ServerTimeUtc follow.
    static void WalkTo(DateTime time) { engine::DeviceClock::Set(time); }

    GameConfig content;
    Level boss;
    Universe universe;
    Settings settings;
    UserProgressionData data;
};

TEST_F(FestivalPhases, CountsPhasesOnlyForAFestivalAndSplitsItsGroups) {
    EXPECT_EQ(Helper::GetNumPhases(nullptr), 0);
    LiveEventProgressionData plain;
    EXPECT_EQ(Helper::GetNumPhases(&plain), 0);
    EXPECT_EQ(Helper::GetNumBossesForPhase(&plain, 0), 0);
    EXPECT_EQ(Helper::GetLeaderboardRewardsForPhase(0, &plain), nullptr);
    // The festival part is what makes an event count as a festival here; no type was set. Phases
    // are numbered 0 to 3, so phase 4 has no bosses.
    plain.festival.emplace();
    EXPECT_EQ(Helper::GetNumPhases(&plain), 4);
    EXPECT_EQ(Helper::GetNumBossesForPhase(&plain, 3), 4);
    EXPECT_EQ(Helper::GetNumBossesForPhase(&plain, 4), 0);

    // 37 is 2 * 16 + 1 * 4 + 1, so world 2, phase 1, index 1; 15 is the last group of world 0.
    const struct {
        int group, world, phase, index;
    } cases[] = {{37, 2, 1, 1}, {16, 1, 0, 0}, {15, 0, 3, 3}, {0, 0, 0, 0}};
    for (const auto& split : cases) {
        // None of the expected values is -1, so an output left unwritten fails. The call takes
        // index, phase, world, the reverse of the table's order.
        int index = -1;
        int phase = -1;
        int world = -1;
        Helper::SplitUpEncounterGroup(split.group, index, phase, world);
        EXPECT_EQ(world, split.world) << split.group;
        EXPECT_EQ(phase, split.phase) << split.group;
        EXPECT_EQ(index, split.index) << split.group;
    }
}

TEST_F(FestivalPhases, AFestivalWalksFromItsStartThroughEveryPhaseToItsCleanOut) {
    const std::shared_ptr<LiveEventProgressionData> main = AddFestival();
    LiveEventsProgressionData& events = data.liveEvents;
    ASSERT_EQ(events.GetActiveFestivalEvent(), main);

    // Start: the first phase is open and the others count down two days apart.
    Helper::LiveEvents owners;
    const Helper::Encounters first = Helper::GetAllEncountersForPhase(0, main, owners);
    ASSERT_EQ(first.size(), 3);
    // The encounters belong to the child event, not to main, and owners reports that.
    EXPECT_EQ(owners[0]->liveEventId, "phase-0");
    EXPECT_EQ(Helper::GetTimeToUnlockPhase(0, main), TimeSpan::Zero());
    EXPECT_EQ(Helper::GetTimeToUnlockPhase(1, main), TimeSpan::FromDays(2));
    EXPECT_EQ(Helper::GetPhaseUnlockTime(3, main), kStart + TimeSpan::FromDays(6));
    // The bonus boss's creatures are listed; the creature a, which the score boss promotes and
    // which is also the festival's main creature, is not.
    EXPECT_EQ(Helper::GetPromotedCreaturesForPhase(0, main),
              (std::vector<const UnitTypeConfig*>{content.GetUnit("b"), content.GetUnit("c")}));
    EXPECT_FALSE(Helper::IsFirstBossCompleted(main));

    // The first boss falls, and the phase's two scored bosses share one pool.
    events.GetLiveEvent("phase-0")->CompleteEncounter(0, true, 0, 500, 40);
    events.GetLiveEvent("phase-0")->CompleteEncounter(1, true, 0, 0, 60);
    EXPECT_TRUE(Helper::IsFirstBossCompleted(main));
    EXPECT_EQ(Helper::GetScoreForPhase(0, main, data), 100);
    // The optional last argument limits the score to one world. The encounters sit in world 1, so
    // world 1 gives the whole 100 and world 2 nothing.
    EXPECT_EQ(Helper::GetScoreForPhase(0, main, data, 1), 100);
    EXPECT_EQ(Helper::GetScoreForPhase(0, main, data, 2), 0);
    EXPECT_EQ(Helper::GetScoreForPhase(1, main, data), 0);

    // Ninety minutes before the second phase opens, and then after it did.
    WalkTo(kStart + TimeSpan::FromDays(2) - TimeSpan::FromMinutes(90));
    EXPECT_EQ(Helper::GetTimeToUnlockPhase(1, main), TimeSpan::FromMinutes(90));
    WalkTo(kStart + TimeSpan::FromDays(3));
    // Phase 1 opened a day ago, and the wait stops at zero instead of turning negative. Phase 2
    // opens on day 4, a day from now.
    EXPECT_EQ(Helper::GetTimeToUnlockPhase(1, main), TimeSpan::Zero());
    EXPECT_EQ(Helper::GetTimeToUnlockPhase(2, main), TimeSpan::FromDays(1));
    EXPECT_EQ(events.GetActiveFestivalEvent(), main);

    // The last phase opens, and the festival ends after eight days.
    WalkTo(kStart + TimeSpan::FromDays(7));
    for (int phase = 0; phase < Helper::NUM_PHASES; ++phase) {
        EXPECT_EQ(Helper::GetTimeToUnlockPhase(phase, main), TimeSpan::Zero()) << phase;
    }
    // One second past the end, so the check does not depend on whether the closing instant itself
    // still counts.
    WalkTo(kStart + TimeSpan::FromDays(8) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(events.GetActiveFestivalEvent(), nullptr);
    EXPECT_TRUE(main->HasEnded(TimeManager::ServerTimeUtc()));

    // Still shown until its visibility ends, and kept after that until the player has claimed its end.
    events.CleanOutOldLiveEvents(TimeManager::ServerTimeUtc());
    // Five is the parent and its four phases.
    EXPECT_EQ(events.liveEvents.size(), 5);
    WalkTo(kStart + TimeSpan::FromDays(9) + TimeSpan::FromSeconds(1));
    events.CleanOutOldLiveEvents(TimeManager::ServerTimeUtc());
    EXPECT_EQ(events.liveEvents.size(), 5);
    // Only the parent is claimed, yet the next clean-out also removes its four phases.
    ASSERT_TRUE(events.Claim(main.get(), TimeManager::ServerTimeUtc()));
    events.CleanOutOldLiveEvents(TimeManager::ServerTimeUtc());
    EXPECT_TRUE(events.liveEvents.empty());
    EXPECT_EQ(data.scorePools.GetScore("phase-0"), 0) << "the festival's pools go with it";
}

TEST_F(FestivalPhases, APhaseWithoutEncountersHasNoUnlockTime) {
    const std::shared_ptr<LiveEventProgressionData> main = AddFestival();
    EXPECT_EQ(Helper::GetAnyEncounterForPhase(5, main), nullptr);
    EXPECT_FALSE(Helper::GetPhaseUnlockTime(5, main).has_value());
    // Zero comes back for a phase without encounters as well as for an open one, so a caller that
    // must tell them apart needs GetPhaseUnlockTime, which is empty here.
    EXPECT_EQ(Helper::GetTimeToUnlockPhase(5, main), TimeSpan::Zero());
    EXPECT_TRUE(Helper::GetAllEncountersForPhase(0, nullptr).empty());
}

}  // namespace
}  // namespace grix
