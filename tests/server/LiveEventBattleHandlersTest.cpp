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

}  // namespace
}  // namespace grix
