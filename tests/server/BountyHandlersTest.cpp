#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/responses/ProfileResponses.h"
#include "sdk/events/PlayerEventDtos.h"
#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

using BountyHandlers = HandlerTest;

constexpr const char* kTierOfABounty = R"({"bountyId":"bounty_common_rare","tier":3,"set":1})";

/// The bounties of a fetch's answer, which fails the test when it is refused.
std::vector<BountyStateDto> Bounties(const EventResultDto& result) {
    EXPECT_EQ(Outcome(result), "SUCCESS");
    const auto answer = FromJson<GetBountiesResponseDto>(result.eventResponseData.text);
    EXPECT_TRUE(answer.bounties.has_value()) << result.eventResponseData.text;
    return answer.bounties ? answer.bounties->bounties : std::vector<BountyStateDto>{};
}

// What the developers' "Cheat all" and the map ask of the modes and the other players, each answered as served, so
// that the sync after it tells no warning: the player holds no bounty and sees no other player here.
TEST_F(BountyHandlers, CheatAllsBountyAndTheMapsOtherPlayersAreAnsweredWithNoneHeld) {
    EXPECT_TRUE(Bounties(Send(Plain("fetch", "GET_BOUNTIES_2", "{}"))).empty());
    // Both developer events come without the cheat flag.
    EXPECT_EQ(OutcomeOf(Plain("tier", "CHEAT__SET_BOUNTY_DATA", kTierOfABounty)), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("below", "CHEAT__SET_BOUNTY_DATA", R"({"bountyId":"bounty_common","tier":-1})")),
              "bad_request");
    EXPECT_TRUE(Bounties(Send(Plain("all", "CHEAT__GET_ALL_BOUNTIES", "{}"))).empty());
    EXPECT_TRUE(Bounties(Send(Plain("again", "GET_BOUNTIES_2", "{}"))).empty()) << "the tier made no bounty";

    const Login other = raw.Register("other-secret");
    const auto answer = raw.PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                        "LIST_CO_PRESENCE", "{}");
    ASSERT_TRUE(answer);
    const EventResultDto result = FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
    ASSERT_FALSE(result.failure.has_value()) << answer->body;
    // The map shows others who have come some way: neither the player nor a newcomer who has not.
    for (const BasicPlayerInfoDto& shown : FromJson<ListCoPresenceResponseDto>(result.eventResponseData.text).content) {
        EXPECT_NE(shown.userId, login.userId);
        EXPECT_NE(shown.userId, other.userId);
    }
}

TEST(BountyHandlersWithoutCheats, TheDevelopersBountyEventsAreRefused) {
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    options.allowCheats = false;
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");
    const std::vector<EventResultDto> results = Results(
        raw.Batch(login, {Plain("tier", "CHEAT__SET_BOUNTY_DATA", kTierOfABounty),
                          Plain("all", "CHEAT__GET_ALL_BOUNTIES", "{}"), Plain("fetch", "GET_BOUNTIES_2", "{}")}));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(Outcome(results[0]), "not_allowed");
    EXPECT_EQ(Outcome(results[1]), "not_allowed");
    EXPECT_TRUE(Bounties(results[2]).empty());
}

}  // namespace
}  // namespace grix
