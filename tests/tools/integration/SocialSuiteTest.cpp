// What players do to one another, through one back end run as the player runs it, each on a client of their own:
// nothing of one player's reaches another's record, and what one writes reaches the others as text within its limit.
// Each feature that involves other players adds its cases to the suite (SocialSuite.h) as it is served.

#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "messages/requests/events/AccountRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/ProfileResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/PvpStateDto.h"
#include "server/GameEventHandlers.h"
#include "server/LocalServer.h"
#include "server/ServerTestClient.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "tools/integration/ServerProcess.h"
#include "tools/integration/SocialSuite.h"

namespace grix {
namespace {

using namespace servertest;

std::string NameEvent(const std::string& name, const std::string& avatar = "avatar_owl") {
    return fmt::format(R"({{"name":{},"avatar":{}}})", QuoteJson(name), QuoteJson(avatar));
}

/// The name and avatar of another player as one player is shown them.
PlayerInfoDto ShownTo(SocialSuite::Player& looker, const std::string& userId) {
    const EventResultDto result =
        looker.Send("GET_PLAYER_INFOS", ToJson(GetPlayerInfosRequestDto{.requestedPlayerIds = {userId}}));
    const auto answer = FromJson<GetPlayerInfosResponseDto>(
        result.eventResponseData.text.empty() ? "{}" : result.eventResponseData.text);
    const PlayerInfoDto* shown = answer.heroInfos.Find(userId);
    return shown != nullptr ? *shown : PlayerInfoDto{};
}

// A name that the device makes up for a new player and one that the player chooses pass the same rules, and the others
// see what they leave.
TEST_F(SocialSuite, ANameThatOthersSeeIsKeptAsTextWithinItsLimitAndChangesNoOneElse) {
    const std::string before = ToJson(second.Hero());
    const struct {
        const char* kind;
        std::string name;
        std::string avatar;
        const char* expected;
        /// The name that the others see after it; empty where the player keeps having none.
        std::string shown;
    } names[] = {
        // Of the basic Latin characters a name holds letters, digits and spaces, as the name's field takes them.
        {"markup", "<b>Boss</b>{0}%s", "avatar_owl", "bad_request", ""},
        {"letters, digits and spaces", "Boss 42", "avatar_owl", "SUCCESS", "Boss 42"},
        {"right to left", "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627", "avatar_fox", "SUCCESS",
         "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627"},
        {"a right-to-left override", "\u05e9\u05dc\u05d5\u05dd \u202e\u0645\u0631\u062d\u0628\u0627", "avatar_fox",
         "bad_request", ""},
        {"combining characters", "Z\u0351\u036b\u0343\u036a\u0302\u036b\u033d\u034f\u0334\u0319a\u0300\u0301",
         "avatar_owl", "SUCCESS", "Z\u0351\u036b\u0343\u036a\u0302\u036b\u033d\u034f\u0334\u0319a\u0300\u0301"},
        {"white space around it", " \t Padded Name \n", "", "SUCCESS", "Padded Name"},
        {"too short", "Ann", "avatar_owl", "bad_request", ""},
        {"10,016 characters with markup and an escape",
         "<b>" + std::string(5000, 'W') + "\x1b[31m" + std::string(5004, 'W') + "</b>", "avatar_owl", "bad_request",
         ""},
        {"an avatar that is a path with markup", "Fine Name", "../../not_an_avatar<b>", "bad_request", ""},
        {"past the limit of a text", std::string(LocalServer::kLargestText + 1, 'W'), "avatar_owl", "too_large", ""},
    };
    int index = 0;
    for (const auto& entry : names) {
        for (const bool generated : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", entry.kind, generated ? "made up by the device" : "chosen"));
            Player named{port, fmt::format("named {}", ++index)};
            const EventResultDto result =
                generated ? named.Send(Plain(fmt::format("name-{}", index), "SET_AUTO_GENERATED_PLAYER_DATA",
                                             NameEvent(entry.name, entry.avatar)))
                          : named.Ask("SET_PLAYER_DATA", NameEvent(entry.name, entry.avatar));
            EXPECT_EQ(Outcome(result), entry.expected);
            const PlayerInfoDto shown = ShownTo(second, named.login.userId);
            EXPECT_EQ(shown.displayName, entry.shown);
            EXPECT_EQ(shown.avatar, entry.shown.empty() ? "" : entry.avatar);
            EXPECT_EQ(named.Hero().name, entry.shown);
        }
    }
    // The device's name for a player who has none is no change of the player's; once it has one, a made-up name
    // counts as any other change.
    const EventResultDto generated =
        first.Send(Plain("generated", "SET_AUTO_GENERATED_PLAYER_DATA", NameEvent("PLAYER12345")));
    EXPECT_EQ(Outcome(generated), "SUCCESS");
    EXPECT_EQ(first.Hero().numNameChanges, 0);
    EXPECT_EQ(Outcome(first.Send(Plain("regenerated", "SET_AUTO_GENERATED_PLAYER_DATA", NameEvent("PLAYER67890")))),
              "SUCCESS");
    EXPECT_EQ(first.Hero().numNameChanges, 1);

    // Invalid UTF-8 is not text: its batch, or its event, is refused as unreadable, and the name stays as it was.
    const std::string kept = first.Hero().name;
    const std::string invalid = std::string(R"({"name":")") + "\xC3\x28\xFF\xFE" + R"(","avatar":"avatar_owl"})";
    const auto answer =
        first.client.Batch(first.login, {Plain("name-invalid", "SET_AUTO_GENERATED_PLAYER_DATA", invalid)});
    ASSERT_TRUE(answer);
    if (answer->status == 200) {
        EXPECT_EQ(Outcome(Results(answer).at(0)), "bad_request");
    } else {
        EXPECT_EQ(answer->status, 400);
        EXPECT_THAT(answer->body, testing::HasSubstr(GameEventHandlers::kBadRequest));
    }
    EXPECT_EQ(first.Hero().name, kept);

    EXPECT_EQ(ToJson(second.Hero()), before);
}

TEST_F(SocialSuite, OnePlayersSessionReachesNothingOfAnothers) {
    first.Send(FtueStep("first-step", "intro"));
    const std::string before = ToJson(second.Hero());
    // The first player's session with the second's id, and the second's session with the first's: neither is a
    // session of the user it names.
    for (const Login& crossed :
         {Login{second.login.userId, first.login.sessionId}, Login{first.login.userId, second.login.sessionId}}) {
        const auto answer = first.client.Batch(crossed, {FtueStep("crossed", "outro")});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 500);
        EXPECT_THAT(answer->body, testing::HasSubstr("invalid_session"));
    }
    EXPECT_EQ(ToJson(second.Hero()), before);
    EXPECT_THAT(first.Hero().ftue->completedSteps, testing::ElementsAre("intro"));
}

TEST_F(SocialSuite, AReferralCodeServesOthersOnceAndNeverItsOwnerOrBothWays) {
    const std::string firstCode = first.Hero().referralState->referralCode;
    const std::string secondCode = second.Hero().referralState->referralCode;
    ASSERT_FALSE(firstCode.empty());
    ASSERT_NE(firstCode, secondCode);
    const auto registering = [](const std::string& id, const std::string& code) {
        return Plain(id, "REGISTER_INSTALL_REFERRER", fmt::format(R"({{"referralCode":"{}"}})", code));
    };
    const auto both = [&] { return ToJson(first.Hero()) + ToJson(second.Hero()); };

    std::string before = both();
    EXPECT_EQ(Outcome(first.Send(registering("own", firstCode))), GameEventHandlers::kNotAllowed);
    // A code that no one holds is told apart, as the client's popup says so.
    EXPECT_EQ(Outcome(first.Send(registering("nobody's", "ZZZZZZZZ"))), "NO_SUCH_REFERRAL_CODE");
    EXPECT_EQ(both(), before) << "a refused code changes no one";

    EXPECT_EQ(Outcome(second.Send(registering("first's", firstCode))), "SUCCESS");
    ASSERT_TRUE(second.Hero().referralState->referringPlayer.has_value());
    EXPECT_EQ(second.Hero().referralState->referringPlayer->userId, first.login.userId);
    ASSERT_EQ(first.Hero().referralState->referredPlayers.size(), 1u);

    before = both();
    EXPECT_EQ(Outcome(second.Send(registering("again", firstCode))), GameEventHandlers::kNotAllowed);
    EXPECT_EQ(Outcome(first.Send(registering("back", secondCode))), GameEventHandlers::kNotAllowed);
    EXPECT_EQ(both(), before) << "a second registration, or one back the other way, changes no one";
}

/// The duel on offer against that player, started; its round.
std::string StartDuelAgainst(SocialSuite::Player& player, const std::string& opponentId, const std::string& id,
                             PvpEncounterDto& duel) {
    const EventResultDto offered = player.Send(Plain(id + "-offer", "GET_PVPS_3", R"({"leaguesVersion":""})"));
    EXPECT_EQ(Outcome(offered), "SUCCESS");
    const auto offer = FromJson<GetPvpEncountersResponseDto>(offered.eventResponseData.text);
    const std::vector<PvpEncounterDto>& duels = offer.pvpState->pvpEncounters;
    const auto found = std::ranges::find_if(
        duels, [&](const PvpEncounterDto& each) { return each.opponent && each.opponent->userId == opponentId; });
    if (found == duels.end()) {
        ADD_FAILURE() << "the other player's defence is not on offer";
        return {};
    }
    duel = *found;
    const std::string round = id + "-round";
    EXPECT_EQ(Outcome(player.Send(
                  Plain(id + "-start", "START_LOCATION_3",
                        ToJson(StartEncounterRequestDto{.locationId = "location_pvp",
                                                        .encounterIndex = static_cast<int>(found - duels.begin()),
                                                        .gameRoundId = round,
                                                        .encounterSetId = offer.pvpState->encounterSetId})))),
              "SUCCESS");
    return round;
}

TEST_F(SocialSuite, OnePlayersDefenceIsTheOthersOpponentAndEachDuelMovesItsOwnFightersRating) {
    SetArenaLineup(first);
    SetArenaLineup(second);
    ASSERT_EQ(Outcome(second.Send(Plain("enter", "GET_PVPS_3", R"({"leaguesVersion":""})"))), "SUCCESS");
    const int start = second.ArenaRating();

    // The first player beats the second's defence: the winner climbs, the defence's owner keeps its rating.
    PvpEncounterDto won;
    const std::string wonRound = StartDuelAgainst(first, second.login.userId, "first", won);
    ASSERT_TRUE(won.opponent && won.opponent->units);
    EXPECT_EQ(won.opponent->units->units.size(), 4u);
    ASSERT_EQ(Outcome(first.Send(DuelWon("first-won", wonRound))), "SUCCESS");
    EXPECT_EQ(first.ArenaRating(), start + won.ratingGain);
    EXPECT_EQ(second.ArenaRating(), start);

    // The second player loses against the first's defence, at the first's new rating.
    PvpEncounterDto lost;
    const std::string lostRound = StartDuelAgainst(second, first.login.userId, "second", lost);
    ASSERT_TRUE(lost.opponent);
    EXPECT_EQ(lost.opponent->rating, start + won.ratingGain);
    ASSERT_EQ(Outcome(second.Send(Plain("second-lost", "FAIL_LOCATION", DuelLost(lostRound)))), "SUCCESS");
    EXPECT_EQ(second.ArenaRating(), start + lost.ratingLoss);
    EXPECT_EQ(first.ArenaRating(), start + won.ratingGain);
}

int Held(const HeroPlayerStateDto& hero, const std::string& itemId) {
    for (const ItemAmountDto& item : hero.inventory->items) {
        if (item.itemId == itemId) {
            return item.amount;
        }
    }
    return 0;
}

TEST_F(SocialSuite, AProfileEditOrADuelsEndSentForAnotherPlayerChangesNothingOfTheirs) {
    ASSERT_EQ(Outcome(second.client.Ask(second.login, "SET_PLAYER_DATA", R"({"name":"Second","avatar":""})")),
              "SUCCESS");
    // The first player's session naming the second player: the edit is not the second's to make.
    const auto edit = first.client.PlayerEvent(
        fmt::format("/player2/userId/{}/sessionId/{}", second.login.userId, first.login.sessionId), "SET_PLAYER_DATA",
        R"({"name":"Hijacked","avatar":""})");
    ASSERT_TRUE(edit);
    EXPECT_THAT(edit->body, testing::HasSubstr("invalid_session"));
    EXPECT_EQ(second.Hero().name, "Second");

    // The second player's duel, ended by the first with the second's round: refused, and the duel stays the second's.
    SetArenaLineup(first);
    SetArenaLineup(second);
    ASSERT_EQ(Outcome(first.Send(Plain("enter", "GET_PVPS_3", R"({"leaguesVersion":""})"))), "SUCCESS");
    const int firstRating = first.ArenaRating();
    PvpEncounterDto duel;
    const std::string round = StartDuelAgainst(second, first.login.userId, "second", duel);
    const int secondRating = second.ArenaRating();
    EXPECT_EQ(Outcome(first.Send(DuelWon("stolen-end", round))), "not_allowed");
    EXPECT_EQ(first.ArenaRating(), firstRating);
    EXPECT_EQ(second.ArenaRating(), secondRating);
    EXPECT_EQ(Outcome(second.Send(DuelWon("own-end", round))), "SUCCESS");
    EXPECT_EQ(second.ArenaRating(), secondRating + duel.ratingGain);
    EXPECT_EQ(first.ArenaRating(), firstRating);
}

TEST_F(SocialSuite, ADaysArenaResultClaimedTwiceAtOnceFromTwoConnectionsIsPaidOnce) {
    SetArenaLineup(first);
    ASSERT_EQ(Outcome(first.Send(Plain("enter", "GET_PVPS_3", R"({"leaguesVersion":""})"))), "SUCCESS");
    ASSERT_EQ(Outcome(first.Send(Cheat("day-ends", "CHEAT__SET_PVP_PERIOD_RESULT_ENDTIME", "{}"))), "SUCCESS");
    const int coins = Held(first.Hero(), "currency_pvp");
    RawClient otherConnection(port);
    std::string outcomes[2];
    std::thread beside([&] {
        const auto answer = otherConnection.Batch(first.login, {Plain("claim-a", "CLAIM_PVP_PERIOD_RESULT", "{}")});
        outcomes[0] = answer && answer->status == 200 ? Outcome(Results(answer).at(0)) : "no answer";
    });
    outcomes[1] = Outcome(first.Send(Plain("claim-b", "CLAIM_PVP_PERIOD_RESULT", "{}")));
    beside.join();
    EXPECT_THAT(outcomes, testing::UnorderedElementsAre("SUCCESS", "not_allowed"));
    const int paid = Held(first.Hero(), "currency_pvp");
    EXPECT_GT(paid, coins);
    EXPECT_EQ(Outcome(first.Send(Plain("claim-c", "CLAIM_PVP_PERIOD_RESULT", "{}"))), "not_allowed");
    EXPECT_EQ(Held(first.Hero(), "currency_pvp"), paid);
}

}  // namespace
}  // namespace grix
