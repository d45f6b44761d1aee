#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "server/GameRestarts.h"
#include "server/HandlerTest.h"
#include "server/ServerLiveEvents.h"

namespace grix {
namespace {

using namespace servertest;

std::string SeasonId(const HeroPlayerStateDto& hero) {
    for (const LiveEventPlayerStateDto& event : hero.liveEvents->liveEvents) {
        if (event.liveEventConfigId == ServerLiveEvents::kSeasonConfigId) {
            return event.liveEventId;
        }
    }
    return {};
}

std::string PoolOf(const HeroPlayerStateDto& hero) {
    for (const LiveEventPlayerStateDto& event : hero.liveEvents->liveEvents) {
        if (event.liveEventConfigId == ServerLiveEvents::kSeasonConfigId && event.config) {
            return event.config->scorePoolId;
        }
    }
    return {};
}

/// A claim that the game makes, what makes it claimable, and the gold that it hands out.
struct Claim {
    const char* name;
    std::function<std::vector<GameEvent>(const HeroPlayerStateDto&)> setUp;
    std::function<GameEvent(const HeroPlayerStateDto&)> claim;
    int gold;
};

std::vector<GameEvent> WinThreeBattles() {
    std::vector<GameEvent> events{Plain("start-state", "CLAIM_START_STATE", "{}")};
    for (int round = 0; round < 3; ++round) {
        const std::string location =
            fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"round-{}"}})", round);
        events.push_back(Plain(fmt::format("start-{}", round), "START_LOCATION_3", location));
        events.push_back(Plain(fmt::format("complete-{}", round), "COMPLETE_LOCATION_3", location));
    }
    return events;
}

const Claim kClaims[] = {
    {"LoginReward",
     [](const HeroPlayerStateDto&) {
         return std::vector<GameEvent>{Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":5,"experienceOnLevel":0})")};
     },
     [](const HeroPlayerStateDto&) {
         return Plain("claim", "CLAIM_SCHEDULED_REWARD_2", R"({"rewardScheduleId":"daily_login_schedule"})");
     },
     500},
    {"QuestClaim", [](const HeroPlayerStateDto&) { return WinThreeBattles(); },
     [](const HeroPlayerStateDto& hero) {
         return Plain("claim", "CLAIM_QUEST_2",
                      fmt::format(R"({{"questId":"quest_battlepass_win_{}"}})", SeasonId(hero)));
     },
     200},
    {"PassClaim",
     [](const HeroPlayerStateDto& hero) {
         return std::vector<GameEvent>{Cheat(
             "score", "CHEAT__UPDATE_SCORE_FOR_SCORE_POOLS",
             fmt::format(R"({{"score":100,"scorePoolContributorId":"test","scorePoolIds":["{}"]}})", PoolOf(hero)))};
     },
     [](const HeroPlayerStateDto& hero) {
         return Plain("claim", "CLAIM_ALL_SCORE_TIER_REWARDS",
                      fmt::format(R"({{"liveEventId":"{}","scoreTierRewardId":"{}","toTier":-1}})", SeasonId(hero),
                                  ServerLiveEvents::kFreeLane));
     },
     300},
};

struct Case {
    const Claim* claim;
    /// The batch reached the back end, which applied it, but its answer never came back.
    bool answerLost;
};

/// The game ends in the middle of a claim: its process is gone, and the next start picks up the saved queue. Whether
/// the back end had applied the claim when the answer was lost or had never heard of it, the reward arrives once,
/// and the same claim sent again hands out nothing.
class ClaimRestartTest : public testing::TestWithParam<Case> {};

TEST_P(ClaimRestartTest, AClaimCutShortByTheEndOfTheGameIsAppliedOnceAfterTheRestart) {
    const Case& entry = GetParam();
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TempFolder serverFolder;
    LocalServer server(TestOptions(serverFolder));
    const int port = server.Start();
    ASSERT_GT(port, 0);
    const std::string url = fmt::format("http://127.0.0.1:{}", port);
    RawClient raw(port);

    // A first start that makes the reward claimable.
    ASSERT_NO_FATAL_FAILURE(StartAndSend(url, [&] { return entry.claim->setUp(PlayerOfThisFolder(raw)); }));
    const HeroPlayerStateDto before = PlayerOfThisFolder(raw);
    const GameEvent claim = entry.claim->claim(before);

    // The start in which the claim is made, and which ends before the answer is read.
    ASSERT_NO_FATAL_FAILURE(StartAndEndBeforeTheAnswer(url, claim, entry.answerLost));

    // The next start sends what its saved queue holds.
    ASSERT_NO_FATAL_FAILURE(StartAndSend(url));
    const int gold = Held(before, "currency_gold");
    EXPECT_EQ(Held(PlayerOfThisFolder(raw), "currency_gold"), gold + entry.claim->gold) << "handed out once";

    // The same claim sent yet again by a client that lost its answer once more hands out nothing more.
    ASSERT_NO_FATAL_FAILURE(StartAndSend(url, {claim}));
    EXPECT_EQ(Held(PlayerOfThisFolder(raw), "currency_gold"), gold + entry.claim->gold);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Claim& claim : kClaims) {
        cases.push_back({&claim, true});
        cases.push_back({&claim, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimRestartTest, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.claim->name) +
                                    (info.param.answerLost ? "AnswerLost" : "NeverSent");
                         });

}  // namespace
}  // namespace grix
