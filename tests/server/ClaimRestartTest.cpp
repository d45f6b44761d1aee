#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "sdk/login/ClientSaveData.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/login/UserData.h"
#include "server/HandlerTest.h"
#include "server/ServerLiveEvents.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

using namespace servertest;

/// The player of this data folder, logged in afresh, as the back end holds it.
HeroPlayerStateDto Read(RawClient& raw) {
    EnvironmentData environment("test", "");
    ClientSaveData saveData(environment);
    const UserData& user = saveData.GetUserData();
    const EventResultDto connected = raw.Connect(user.userId, user.clientSecret);
    EXPECT_EQ(connected.eventResultType, "SUCCESS");
    const Login login{user.userId, FromJson<ConnectResponseDto>(connected.eventResponseData.text).userData.sessionId};
    return *raw.State(login).hero;
}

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

bool Step(TestSdkClient& client, const std::function<bool()>& condition) {
    return TestSdkClient::StepUntil([&] {
        client.Api().Update();
        return condition();
    });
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
    {
        TestSdkClient client(url);
        ASSERT_TRUE(Step(client, [&] { return client.Api().IsConnected(); }));
        for (const GameEvent& event : entry.claim->setUp(Read(raw))) {
            client.Api().SendGameEvent(event, true);
        }
        ASSERT_TRUE(Step(client, [&] { return client.Api().GetGameEventQueueSize() == 0; }));
    }
    const HeroPlayerStateDto before = Read(raw);
    const GameEvent claim = entry.claim->claim(before);

    // The start in which the claim is made, and which ends before the answer is read.
    {
        TestSdkClient client(url);
        ASSERT_TRUE(Step(client, [&] { return client.Api().IsConnected(); }));
        if (entry.answerLost) {
            ASSERT_TRUE(client.Api().Debug_ToggleFailToReadResponseOfNextBatch());
        }
        client.Api().SendGameEvent(claim, true);
        ASSERT_EQ(client.Api().GetGameEventQueueSize(), 1);
        if (entry.answerLost) {
            const GameEventQueueProcesser& queue = client.Api().GetGameEventQueueProcessor();
            ASSERT_TRUE(Step(client, [&] { return queue.FailedLastSend() && !queue.IsSending(); }));
            ASSERT_EQ(client.Api().GetGameEventQueueSize(), 1) << "the client never heard of the answer";
        }
    }

    // The next start sends what its saved queue holds.
    {
        TestSdkClient client(url);
        ASSERT_TRUE(Step(client, [&] { return client.Api().IsConnected(); }));
        ASSERT_TRUE(Step(client, [&] { return client.Api().GetGameEventQueueSize() == 0; }));
    }
    const int gold = Held(before, "currency_gold");
    EXPECT_EQ(Held(Read(raw), "currency_gold"), gold + entry.claim->gold) << "handed out once";

    // The same claim sent yet again by a client that lost its answer once more hands out nothing more.
    {
        TestSdkClient client(url);
        ASSERT_TRUE(Step(client, [&] { return client.Api().IsConnected(); }));
        client.Api().SendGameEvent(claim, true);
        ASSERT_TRUE(Step(client, [&] { return client.Api().GetGameEventQueueSize() == 0; }));
    }
    EXPECT_EQ(Held(Read(raw), "currency_gold"), gold + entry.claim->gold);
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
