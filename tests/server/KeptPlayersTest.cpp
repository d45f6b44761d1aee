/*
 * Checks the routes that keep a player's record and put it back, so that a player can be changed
 * and then returned to the same point. Keeping and restoring are plain HTTP posts, while the
 * changes in between are made with ordinary game events. States are compared as JSON, and a keep
 * must come before the first restore but then serves for several. The last test starts back ends
 * of its own to vary the options that permit the routes.
 */
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include "base/Json.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/AccountResponses.h"
#include "sdk/services/UserServiceDtos.h"
#include "server/HandlerTest.h"
#include "server/LocalServer.h"
#include "server/ServerChannels.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

using namespace servertest;

// Only the round id varies, so two starts open two battles at one location, and Complete tells
// them apart by that id.
std::string Start(const std::string& round) {
    return fmt::format(R"({{"locationId":"world1_ms_0010","levelId":"","encounterIndex":0,"gameRoundId":"{}"}})",
                       round);
}

// Names the same location as Start, and the round says which battle is to end. The empty list
// reports no loot from the battle.
std::string Complete(const std::string& round) {
    return fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}","lootData":{{"lootEvents":[]}}}})", round);
}

// The id is that of the event, so each new gift in a test needs its own: an event sent again under
// its old id is not applied twice.
GameEvent Gold(const std::string& id, int amount) {
    return Cheat(id, "CHEAT__GIVE_ITEM", fmt::format(R"({{"itemId":"currency_gold","amount":{}}})", amount));
}

// Hands back the bare response, since the tests look at status codes and error texts. The login is
// a parameter so that a test can pair one player's id with another's session.
httplib::Result Ask(RawClient& raw, const std::string& what, const Login& login) {
    return raw.client.Post(fmt::format("/dev/{}/userId/{}/sessionId/{}", what, login.userId, login.sessionId), "",
                           "application/json");
}

class KeptPlayersTest : public HandlerTest {};

TEST_F(KeptPlayersTest, TheKeptRecordAndItsOpenBattlesComeBackAsOftenAsAsked) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Gold("gold-before", 100)), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("start-kept", "START_LOCATION_3", Start("kept"))), "SUCCESS");
    // The battle named kept is still open here, so the record holds a battle in progress besides
    // the items.
    const HeroPlayerStateDto kept = Hero();
    ASSERT_EQ(Ask(raw, "keepPlayer", login)->status, 200);

    // What a sample gives and does after the keep: items, a lesson, a battle begun and another one ended.
    const GameEvent given = Gold("gold-after", 5000);
    ASSERT_EQ(OutcomeOf(given), "SUCCESS");
    ASSERT_EQ(OutcomeOf(FtueStep("lesson", "intro")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("start-after", "START_LOCATION_3", Start("after"))), "SUCCESS");
    // Without a real difference at this point, the comparisons after the restore would pass even
    // if it did nothing.
    ASSERT_NE(ToJson(Hero()), ToJson(kept));

    // The first round ends the kept battle, so the second can end it again only if the restore
    // brought it back. The round's number in the event ids makes the second round's completions
    // new events and not repeats.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Ask(raw, "restorePlayer", login)->status, 200);
        EXPECT_EQ(ToJson(Hero()), ToJson(kept));
        EXPECT_EQ(Held(Hero(), "currency_gold"), Held(kept, "currency_gold"));
        // The battle begun after the keep is gone, and the one open then can still end.
        EXPECT_EQ(OutcomeOf(Plain(fmt::format("end-after-{}", round), "COMPLETE_LOCATION_3", Complete("after"))),
                  "not_allowed");
        // An event applied before the restore stays applied once: sent again, it gives nothing twice.
        EXPECT_EQ(OutcomeOf(given), "SUCCESS");
        // Had the repeated gift been applied, the player would hold 5000 more than was kept.
        EXPECT_EQ(Held(Hero(), "currency_gold"), Held(kept, "currency_gold"));
        ASSERT_EQ(OutcomeOf(Plain(fmt::format("end-kept-{}", round), "COMPLETE_LOCATION_3", Complete("kept"))),
                  "SUCCESS");
    }
}

// The screen samples in a row: each joins the population's guild again from the kept player, who was in none. The
// guild's feed goes back with its members, so that it tells of the one join, at the number that the first one took.
TEST_F(KeptPlayersTest, AGuildJoinedAgainAfterEachRestoreTellsOfOneJoin) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(Ask(raw, "keepPlayer", login)->status, 200);
    // Collects the numbers of the joins that name this player. It polls from 0 each time and not
    // from the last number seen, so that a join left over from an earlier sample is counted too.
    const auto joins = [this] {
        std::vector<int64_t> numbers;
        const GetChannelEventsResponseDto told = raw.Poll(login, {{"guild", 0}});
        if (const std::vector<ChannelEventDto>* events = told.events.Find("guild")) {
            for (const ChannelEventDto& event : *events) {
                if (event.type == GuildEventTypes::kJoined && event.data.text.find(login.userId) != std::string::npos) {
                    numbers.push_back(event.seq);
                }
            }
        }
        return numbers;
    };
    std::vector<int64_t> first;
    for (int sample = 0; sample < 3; ++sample) {
        SCOPED_TRACE(sample);
        ASSERT_EQ(OutcomeOf(Plain(fmt::format("join-{}", sample), "JOIN_GUILD_2",
                                  ToJson(ApplyJoinGuildRequestDto{"guild000"}))),
                  "SUCCESS");
        const std::vector<int64_t> told = joins();
        // A second number here would mean that the join of the sample before had outlived the
        // restore.
        ASSERT_EQ(told.size(), 1u);
        if (sample == 0) {
            first = told;
        }
        // For sample 0 this compares the list with itself. From sample 1 on, it requires the new
        // join to take the number of the first, so the numbering must have gone back as well.
        EXPECT_EQ(told, first);
        ASSERT_EQ(Ask(raw, "restorePlayer", login)->status, 200);
    }
}

TEST_F(KeptPlayersTest, OnlyThePlayersOwnSessionMayKeepOrRestoreAndOnlyWhatWasKept) {
    const Login other = raw.Register("other secret");
    // Asked before anything is kept: a valid session with no record gets 404, unlike the 500 for a
    // bad session below.
    EXPECT_EQ(Ask(raw, "restorePlayer", login)->status, 404);
    EXPECT_THAT(Ask(raw, "restorePlayer", login)->body, testing::HasSubstr(LocalServer::kNothingKept));
    ASSERT_EQ(Ask(raw, "keepPlayer", login)->status, 200);
    ASSERT_EQ(OutcomeOf(Gold("gold", 700)), "SUCCESS");
    // The 700 gold came after the keep, so a restore that wrongly went through would show as a
    // state without it.
    const HeroPlayerStateDto given = Hero();

    // Another player's session, a stale one and a user that does not exist change nothing.
    const auto foreign = Ask(raw, "restorePlayer", Login{login.userId, other.sessionId});
    EXPECT_EQ(foreign->status, 500);
    EXPECT_THAT(foreign->body, testing::HasSubstr("invalid_session"));
    // Connecting again gives the user a new session, which makes the one in login stale.
    const EventResultDto reconnected = raw.Connect(login.userId, "secret");
    ASSERT_EQ(reconnected.eventResultType, "SUCCESS");
    const auto stale = Ask(raw, "restorePlayer", login);
    EXPECT_EQ(stale->status, 500);
    EXPECT_THAT(stale->body, testing::HasSubstr("invalid_session"));
    EXPECT_THAT(Ask(raw, "restorePlayer", Login{"u-nobody", other.sessionId})->body,
                testing::HasSubstr("no_such_user"));
    // One player's kept record is its own.
    EXPECT_EQ(Ask(raw, "restorePlayer", other)->status, 404);
    // The fixture's login takes over the new session before the state is read, because its old one
    // is refused since the reconnect.
    login.sessionId = FromJson<ConnectResponseDto>(reconnected.eventResponseData.text).userData.sessionId;
    EXPECT_EQ(ToJson(Hero()), ToJson(given));
}

TEST(KeptPlayers, OnlyABackEndStartedForTheSamplesOrForDevelopmentKeepsPlayers) {
    // Two options of the back end, and the status that both routes must answer with under them.
    struct Case {
        bool keepPlayers;
        bool allowCheats;
        int status;
    };
    for (const Case& started : {Case{false, false, 403}, Case{true, false, 200}, Case{false, true, 200}}) {
        SCOPED_TRACE(fmt::format("samples {}, cheats {}", started.keepPlayers, started.allowCheats));
        // Declared before the server, the folder is destroyed after it, since locals go in reverse
        // order. Each case thus has files of its own that last as long as its server.
        TempFolder folder;
        LocalServer::Options options = TestOptions(folder);
        options.keepPlayers = started.keepPlayers;
        options.allowCheats = started.allowCheats;
        LocalServer server(options);
        RawClient raw(server.Start());
        const Login login = raw.Register("secret");
        const auto kept = Ask(raw, "keepPlayer", login);
        EXPECT_EQ(kept->status, started.status);
        // Where the routes are permitted, this is 200 only because the keep came first; with
        // nothing kept it would be 404.
        EXPECT_EQ(Ask(raw, "restorePlayer", login)->status, started.status);
        if (started.status == 403) {
            EXPECT_THAT(kept->body, testing::HasSubstr("not_allowed"));
        }
    }
}

}  // namespace
}  // namespace grix
