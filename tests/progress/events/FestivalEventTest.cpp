/*
 * Tests how FestivalEvent reads its creatures and guild boss season from a live event's text
 * parameters, and how it judges leaderboard phases. The fixture builds one valid event around a
 * fixed clock, and the tests alter parameters, products, clock or schedules from there. InitModel
 * logs its problems and returns false; after a success the festival holds the event through a weak
 * pointer, so the fixture's shared pointer has to keep it alive. The last test applies the
 * creature check to a single encounter.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "support/TestLog.h"

namespace grix {
namespace {

const DateTime kNow(2026, 8, 1, 12, 0, 0);

/// A festival event over content with three creatures.
class Festivals : public testing::Test {
protected:
    Festivals() {
        engine::DeviceClock::Set(kNow);
        for (const char* id : {"a", "b", "c"}) {
            content.Add(content.units, id);
        }
        event->liveEventId = "festival";
        event->liveEventConfigId = "festival-config";
        event->type = LiveEventType::Season;
        // Began a day ago and ends in six, so setting the clock to seven days from now puts it
        // past the end.
        event->activeTimeSlot = TimeSlot{kNow - TimeSpan::FromDays(1), kNow + TimeSpan::FromDays(6)};
        event->products.emplace();
        event->parameters = {{"MainCreatures", "a"},
                             {"FeaturedCreatures", "a, b"},
                             {"NewCreatures", "b, c"},
                             {"NextGuildBossSeason", "4"}};
    }

    GameConfig content;
    std::shared_ptr<LiveEventProgressionData> event = std::make_shared<LiveEventProgressionData>();
    FestivalEvent festival;
};

TEST_F(Festivals, PromotesTheFeaturedAndTheNewCreaturesOnce) {
    ASSERT_TRUE(festival.InitModel(content, event));
    EXPECT_EQ(festival.mainEvent.lock(), event);
    EXPECT_EQ(festival.mainCreature, content.GetUnit("a"));
    EXPECT_EQ(festival.nextGuildBossSeasonNumber, 4);
    // The lists are joined in order of first mention: b is both featured and new, yet it appears
    // once and carries both flags below.
    EXPECT_EQ(festival.GetPromotedCreatureIds(), (std::vector<std::string>{"a", "b", "c"}));

    const std::vector<FestivalEvent::PromotedItem> promoted = festival.GetPromotedCreatures();
    ASSERT_EQ(promoted.size(), 3);
    EXPECT_TRUE(promoted[0].isBoosted && !promoted[0].isNew);
    EXPECT_TRUE(promoted[1].isBoosted && promoted[1].isNew);
    EXPECT_TRUE(!promoted[2].isBoosted && promoted[2].isNew);
}

TEST_F(Festivals, ReportsEveryProblemAndIsThenInvalid) {
    // One InitModel call yields all four messages, so a problem does not stop the later checks.
    // The new parameters replace the whole map, which is how the season goes missing.
    TestLog::ExpectError("Must specify exactly one promoted creature in live event festival-config");
    TestLog::ExpectError("Invalid creature id wolf in live event festival-config");
    TestLog::ExpectError("Could not parse NextGuildBossSeason in live event festival-config");
    TestLog::ExpectError("No products in supposed festival event: festival-config");
    event->products.reset();
    event->parameters = {{"MainCreatures", "a, b"}, {"NewCreatures", "wolf"}};
    EXPECT_FALSE(festival.InitModel(content, event));
    EXPECT_TRUE(festival.mainEvent.expired());
}

TEST_F(Festivals, ATeaserNeedsNoProductsAndNoGuildBossSeason) {
    event->products.reset();
    event->parameters = {{"MainCreatures", "c"}, {"IsTeaser", "true"}};
    EXPECT_TRUE(festival.InitModel(content, event));
}

TEST_F(Festivals, FindsTheFirstFixedPhaseThatIsNotClaimed) {
    ASSERT_TRUE(festival.InitModel(content, event));
    LeaderboardProgressionData leaderboard;
    leaderboard.leaderboardRewardSchedules.resize(FestivalEvent::kNumPhases);
    leaderboard.leaderboardRewardSchedules[0].finalPositionFixed = false;
    leaderboard.leaderboardRewardSchedules[1] = {.position = 12, .finalPositionFixed = true};
    leaderboard.leaderboardRewardSchedules[2].finalPositionFixed = true;

    // Phase 0 is not final yet, while phase 1 is final, ranked and unclaimed, so the search ends
    // there.
    EXPECT_EQ(festival.GetUnclaimedPhase(&leaderboard), 1);
    EXPECT_TRUE(festival.HasUnclaimedPhase(&leaderboard));
    leaderboard.leaderboardRewardSchedules[1].position = -1;
    // Phase 2 is final too but keeps its default position, and this result shows that it counts as
    // unranked as well.
    EXPECT_FALSE(festival.HasUnclaimedPhase(&leaderboard)) << "an unranked player has nothing to claim";

    EXPECT_FALSE(festival.ReadyForEndPopup(&leaderboard));
    leaderboard.leaderboardRewardSchedules[3] = {.finalPositionFixed = true, .claimed = true};
    EXPECT_FALSE(festival.ReadyForEndPopup(&leaderboard)) << "the festival still runs";
    engine::DeviceClock::Set(kNow + TimeSpan::FromDays(7));
    // Phase 0 is still not final here, so the end popup does not wait for every phase.
    EXPECT_TRUE(festival.ReadyForEndPopup(&leaderboard));
    EXPECT_EQ(festival.GetUnclaimedPhase(nullptr), std::nullopt);
}

TEST_F(Festivals, AnEncounterPromotesOnlyKnownCreatures) {
    TestLog::ExpectError("Invalid creature id wolf in live event festival-config");
    FestivalEventEncounterData encounter{.promotedCreatureIds = {"b", "wolf"}};
    EXPECT_FALSE(encounter.InitModel(content, "festival-config"));
    // The unknown id makes the call fail, but the known creature is still kept.
    EXPECT_EQ(encounter.promotedCreatures, (std::vector<const UnitTypeConfig*>{content.GetUnit("b")}));
    EXPECT_EQ(encounter.encounterStyle, FestivalEncounterStyle::Unknown);
}

}  // namespace
}  // namespace grix
