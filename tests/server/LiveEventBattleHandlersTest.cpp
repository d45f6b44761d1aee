#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "server/HandlerTest.h"
#include "server/ServerLiveEvents.h"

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

/// The rift's run as the state holds it.
const LiveEventPlayerStateDto& RunOf(const HeroPlayerStateDto& hero, const std::string& liveEventId) {
    for (const LiveEventPlayerStateDto& run : hero.liveEvents->liveEvents) {
        if (run.liveEventId == liveEventId) {
            return run;
        }
    }
    throw std::runtime_error("the state holds no run " + liveEventId);
}

// The rift's lane moves by its quests alone: each counts the rift's wins, and its claim pays its points into the
// event's pool, which opens the tiers that the score passes, each paid once, a refused claim included.
TEST_F(RainbowBattles, TheRiftsQuestsCountItsWinsAndTheirPointsOpenEachTierOfItsLaneToBePaidOnce) {
    const auto quest = [this](int wins) { return fmt::format("quest_rainbow_win_{}_{}", wins, liveEventId); };
    // Each claim is an event of its own, as a retry is.
    int claims = 0;
    const auto claimQuest = [&](int wins) {
        return OutcomeOf(Plain(fmt::format("quest-{}", claims++), "CLAIM_QUEST_2",
                               fmt::format(R"({{"questId":"{}"}})", quest(wins))));
    };
    const auto claimTier = [&] {
        return OutcomeOf(
            Plain(fmt::format("tier-{}", claims++), "CLAIM_SCORE_TIER_REWARD",
                  fmt::format(R"({{"liveEventId":"{}","scoreTierRewardId":"rainbow_wins"}})", liveEventId)));
    };
    const auto waiting = [this] {
        return RunOf(Hero(), liveEventId).config->scoreRewardsLanes.at(0).claimableRewards.size();
    };
    ASSERT_EQ(RunOf(Hero(), liveEventId).config->quests->states.size(), 3u);
    EXPECT_EQ(claimQuest(1), "not_allowed") << "no win yet";

    Fight("won-1", true);
    EXPECT_EQ(claimQuest(2), "not_allowed") << "one win of two";
    ASSERT_EQ(claimQuest(1), "SUCCESS");
    EXPECT_EQ(ServerLiveEvents::Score(raw.State(login), RunOf(Hero(), liveEventId)), 1);
    ASSERT_EQ(waiting(), 1u) << "1 point reaches the first tier";

    // A refused claim keeps the tier, which its retry pays once: the first tier is 300 gold.
    const int gold = Held(Hero(), "currency_gold");
    server.RefuseNext("CLAIM_SCORE_TIER_REWARD", 1);
    EXPECT_EQ(claimTier(), "not_allowed");
    EXPECT_EQ(waiting(), 1u);
    EXPECT_EQ(Held(Hero(), "currency_gold"), gold);
    ASSERT_EQ(claimTier(), "SUCCESS");
    EXPECT_EQ(Held(Hero(), "currency_gold"), gold + 300);
    EXPECT_EQ(waiting(), 0u);
    EXPECT_EQ(claimTier(), "not_allowed") << "paid once";

    // Three wins in all: 2 more points make 3, the second tier; 3 more make 6, the third and last.
    Fight("won-2", true);
    Fight("won-3", true);
    ASSERT_EQ(claimQuest(2), "SUCCESS");
    EXPECT_EQ(waiting(), 1u);
    ASSERT_EQ(claimQuest(3), "SUCCESS");
    EXPECT_EQ(ServerLiveEvents::Score(raw.State(login), RunOf(Hero(), liveEventId)), 6);
    ASSERT_EQ(waiting(), 2u);
    const int energy = Held(Hero(), "currency_energy") + Hero().energy->currentAmount;
    const int gems = Held(Hero(), "currency_diamonds");
    ASSERT_EQ(claimTier(), "SUCCESS");
    ASSERT_EQ(claimTier(), "SUCCESS");
    EXPECT_EQ(Held(Hero(), "currency_energy") + Hero().energy->currentAmount, energy + 10);
    EXPECT_EQ(Held(Hero(), "currency_diamonds"), gems + 30);
    EXPECT_EQ(claimTier(), "not_allowed");
    EXPECT_EQ(claimQuest(3), "not_allowed") << "a quest is claimed once";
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

// A bounty event's villain that names two before it opens once either of them is beaten, as the device opens it: the
// boss of the family is fought after one branch of its gang, where the back end waited for both and refused the start
// that the device offered.
TEST_F(HandlerTest, ABountyEventsVillainOpensOnceOneOfTheVillainsItNamesIsBeaten) {
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("energy", "CHEAT__ENERGY", R"({"delta":200})")), "SUCCESS");
    // The event is held by a player who has won the first world.
    ASSERT_EQ(OutcomeOf(Cheat("progress", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})")), "SUCCESS");
    ASSERT_EQ(
        Outcome(Send(Cheat(
            "start-bounty", "CHEAT__START_LIVE_EVENT_2",
            fmt::format(
                R"({{"liveEventConfigId":"eventconfig_bounty_event","liveEventScheduleId":"","startDate":"{}","endDate":"{}"}})",
                now, now + 2 * 24 * 3600000LL)))),
        "SUCCESS");
    constexpr const char* kLocation = "location_bounty_event";
    const HeroPlayerStateDto hero = Hero();
    ASSERT_TRUE(hero.liveEvents);
    std::string runId;
    std::vector<int> required;
    for (const LiveEventPlayerStateDto& run : hero.liveEvents->liveEvents) {
        if (const LiveEventPlayerStateDto* found = RunAt(run, kLocation)) {
            runId = found->liveEventId;
            required = found->config->encounters.front().requiredCompletedEncounters;
            break;
        }
    }
    ASSERT_FALSE(runId.empty()) << "a run fought at " << kLocation;
    ASSERT_EQ(required, (std::vector<int>{1, 2})) << "the family's boss names a villain of each branch";

    int tries = 0;
    const auto start = [&](int encounterIndex) {
        const std::string round = fmt::format("villain-{}-{}", encounterIndex, ++tries);
        StartEncounterRequestDto request{.gameRoundId = round, .liveEventId = runId};
        request.locationId = kLocation;
        request.encounterIndex = encounterIndex;
        return std::pair(round, Send(Plain(round + "-start", "START_LOCATION_3", ToJson(request))));
    };
    const auto win = [&](int encounterIndex) {
        const auto [round, started] = start(encounterIndex);
        ASSERT_EQ(Outcome(started), "SUCCESS") << started.eventResponseData.text;
        CompleteEncounterRequestDto end{.locationId = kLocation, .gameRoundId = round};
        const EventResultDto ended = Send(Plain(round + "-end", "COMPLETE_LOCATION_3", ToJson(end)));
        ASSERT_EQ(Outcome(ended), "SUCCESS") << ended.eventResponseData.text;
    };
    EXPECT_EQ(Outcome(start(0).second), "locked") << "the boss waits for a villain of its gang";
    // One branch: the villain that the boss's first named one waits for, and that one.
    ASSERT_NO_FATAL_FAILURE(win(3));
    ASSERT_NO_FATAL_FAILURE(win(1));
    const EventResultDto boss = start(0).second;
    EXPECT_EQ(Outcome(boss), "SUCCESS") << boss.eventResponseData.text;
}

}  // namespace
}  // namespace grix
