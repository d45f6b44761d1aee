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

// A unit whose every kill drops a coin of the caves.
constexpr const char* kCoinUnit = "unit_imaginary_unit_guaranteed_treasurecaves_common_1";
constexpr const char* kCoin = "currency_treasurecaves_common";

/// The rainbow event's rift, which keeps no loot of a lost battle and holds three attempts, started by the developers'
/// cheat.
class RainbowBattles : public HandlerTest {
protected:
    void SetUp() override {
        const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
        const EventResultDto started = Send(Cheat(
            "start", "CHEAT__START_LIVE_EVENT_2",
            fmt::format(
                R"({{"liveEventConfigId":"eventconfig_rainbow","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                now, now + 24 * 3600000)));
        ASSERT_EQ(Outcome(started), "SUCCESS");
        liveEventId = FromJson<CheatStartLiveEventResponseDto>(started.eventResponseData.text).liveEventId;
    }

    /// A battle of the rift in which ten coin units fell; the answer of its end.
    CompleteEncounterResponseDto Fight(const std::string& round, bool victory) {
        StartEncounterRequestDto start{.gameRoundId = round, .liveEventId = liveEventId};
        start.locationId = "location_rainbow_event";
        EXPECT_EQ(OutcomeOf(Plain(round + "-start", "START_LOCATION_3", ToJson(start))), "SUCCESS");
        CompleteEncounterRequestDto end{.locationId = "location_rainbow_event", .gameRoundId = round};
        end.lootData.lootEvents.push_back(
            UnitKilledLootEvent{.params = {.unitId = kCoinUnit, .unitLevel = 10}, .amount = 10});
        const EventResultDto ended =
            Send(Plain(round + "-end", victory ? "COMPLETE_LOCATION_3" : "FAIL_LOCATION", ToJson(end)));
        EXPECT_EQ(Outcome(ended), "SUCCESS");
        return FromJson<CompleteEncounterResponseDto>(ended.eventResponseData.text);
    }

    std::string liveEventId;
};

TEST_F(RainbowBattles, AWinKeepsWhatItsKillsDroppedAndALossOfTheRiftKeepsNothing) {
    const int before = Held(Hero(), kCoin);

    const CompleteEncounterResponseDto lost = Fight("lost", false);
    EXPECT_TRUE(lost.inGameLootItems.empty());
    EXPECT_EQ(Held(Hero(), kCoin), before);

    const CompleteEncounterResponseDto won = Fight("won", true);
    ASSERT_EQ(won.inGameLootItems.size(), 1u);
    EXPECT_EQ(won.inGameLootItems[0].itemId, kCoin);
    EXPECT_EQ(won.inGameLootItems[0].amount, 10);
    EXPECT_EQ(Held(Hero(), kCoin), before + 10);
}

/// The first run under `run`, itself included, whose battles are fought at `locationId`.
const LiveEventPlayerStateDto* RunAt(const LiveEventPlayerStateDto& run, const std::string& locationId) {
    if (run.config && run.config->locationId == locationId && !run.config->encounters.empty()) {
        return &run;
    }
    for (const LiveEventPlayerStateDto& child : run.childEvents) {
        if (const LiveEventPlayerStateDto* found = RunAt(child, locationId)) {
            return found;
        }
    }
    return nullptr;
}

// A fight at a boss arena's place, the arena's own or a festival's phase, is priced by its play pass on the device
// and spends no energy: the back end takes none at the start or at the end either, so the two count the same energy.
TEST_F(HandlerTest, TheBossArenasAndAFestivalBossFightSpendNoEnergyAsTheDevicesBossArenaFightsDo) {
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})")), "SUCCESS");
    const struct {
        const char* configId;
        const char* locationId;
    } cases[] = {{"eventconfig_grix_main_event", "location_festival"},
                 {"eventconfig_boss_arena", "location_boss_event"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configId);
        ASSERT_EQ(
            Outcome(Send(Cheat(
                std::string("start-") + c.configId, "CHEAT__START_LIVE_EVENT_2",
                fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                            c.configId, now, now + 14 * 24 * 3600000LL)))),
            "SUCCESS");
        const HeroPlayerStateDto before = Hero();
        ASSERT_TRUE(before.liveEvents && before.energy);
        std::string runId;
        for (const LiveEventPlayerStateDto& run : before.liveEvents->liveEvents) {
            if (const LiveEventPlayerStateDto* found = RunAt(run, c.locationId)) {
                runId = found->liveEventId;
                break;
            }
        }
        ASSERT_FALSE(runId.empty()) << "a run fought at " << c.locationId;

        const std::string round = std::string("boss-") + c.configId;
        StartEncounterRequestDto start{.gameRoundId = round, .liveEventId = runId};
        start.locationId = c.locationId;
        const EventResultDto started = Send(Plain(round + "-start", "START_LOCATION_3", ToJson(start)));
        ASSERT_EQ(Outcome(started), "SUCCESS") << started.eventResponseData.text;
        EXPECT_EQ(Hero().energy->currentAmount, before.energy->currentAmount) << "the start takes no energy";
        CompleteEncounterRequestDto end{.locationId = c.locationId, .gameRoundId = round};
        const EventResultDto ended = Send(Plain(round + "-end", "COMPLETE_LOCATION_3", ToJson(end)));
        ASSERT_EQ(Outcome(ended), "SUCCESS") << ended.eventResponseData.text;
        EXPECT_EQ(Hero().energy->currentAmount, before.energy->currentAmount) << "nor does the end";
    }
}

}  // namespace
}  // namespace grix
