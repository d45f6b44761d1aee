#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

constexpr const char* kHunt = "treasure_hunt_rare";
constexpr const char* kLootUnit = "unit_enemy_treasure_gnome";

class TreasureHuntHandlers : public HandlerTest {
protected:
    void SetUp() override {
        const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
        const EventResultDto started = Send(Cheat(
            "start", "CHEAT__START_LIVE_EVENT_2",
            fmt::format(
                R"({{"liveEventConfigId":"eventconfig_treasurehunt_rare_w1_0120","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                now, now + 24 * 3600000)));
        ASSERT_EQ(Outcome(started), "SUCCESS");
        liveEventId = FromJson<CheatStartLiveEventResponseDto>(started.eventResponseData.text).liveEventId;
    }

    /// A battle of the hunt with that many kills of its loot unit; the answer of its end.
    CompleteEncounterResponseDto Fight(const std::string& round, bool victory, int kills) {
        StartEncounterRequestDto start{.gameRoundId = round, .liveEventId = liveEventId};
        start.locationId = "location_treasure_hunt";
        EXPECT_EQ(OutcomeOf(Plain(round + "-start", "START_LOCATION_3", ToJson(start))), "SUCCESS");
        CompleteEncounterRequestDto end{.locationId = "location_treasure_hunt", .gameRoundId = round};
        end.lootData.lootEvents.push_back(
            UnitKilledLootEvent{.params = {.unitId = kLootUnit, .unitLevel = 10}, .amount = kills});
        const EventResultDto ended =
            Send(Plain(round + "-end", victory ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(end)));
        EXPECT_EQ(Outcome(ended), "SUCCESS");
        return FromJson<CompleteEncounterResponseDto>(ended.eventResponseData.text);
    }

    std::string liveEventId;
};

TEST_F(TreasureHuntHandlers, AWinClimbsATierThreeLossesInARowDropOneAndTheBestScoreStays) {
    const CompleteEncounterResponseDto won = Fight("win", true, 12);
    ASSERT_TRUE(won.gameMode && won.gameMode->treasureHunt && won.gameMode->highScores);
    EXPECT_EQ(won.gameMode->treasureHunt->treasureHuntProgressId, kHunt);
    EXPECT_EQ(won.gameMode->treasureHunt->tier, 1);
    EXPECT_EQ(won.gameMode->treasureHunt->highestTier, 1);
    EXPECT_EQ(won.gameMode->highScores->highScores.Find("score_pool_treasure_hunt")->score, 12);

    for (int loss = 1; loss <= 3; ++loss) {
        SCOPED_TRACE(loss);
        const CompleteEncounterResponseDto lost = Fight(fmt::format("loss{}", loss), false, 5);
        ASSERT_TRUE(lost.gameMode && lost.gameMode->treasureHunt);
        EXPECT_EQ(lost.gameMode->treasureHunt->tier, loss < 3 ? 1 : 0);
        EXPECT_EQ(lost.gameMode->treasureHunt->numConsecutiveLosses, loss < 3 ? loss : 0);
        EXPECT_EQ(lost.gameMode->treasureHunt->highestTier, 1);
        EXPECT_EQ(lost.gameMode->highScores->highScores.Find("score_pool_treasure_hunt")->score, 12);
    }
    // The hunt is the player's, beside the events: the next event of the hunt starts where this one left it.
    const HeroPlayerStateDto hero = Hero();
    ASSERT_TRUE(hero.progress->gameModes && hero.progress->gameModes->treasureHunts);
    ASSERT_EQ(hero.progress->gameModes->treasureHunts->treasureHunts.size(), 1U);
    EXPECT_EQ(hero.progress->gameModes->treasureHunts->treasureHunts[0].tier, 0);
}

}  // namespace
}  // namespace grix
