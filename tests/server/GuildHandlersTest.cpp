/*
 * Sends guild requests to a local back end as one or two players and checks both the answers and
 * what is recorded afterwards. Tests of the fixture share its login and raw client; its helpers
 * either pick a guild out of the seeded population or found a new one, and send single requests
 * whose result comes back raw or parsed. After acting, a test reads the player's state or polls
 * the guild's channels, since an answer alone does not show what other members see. The steps
 * within a test build on each other, so their order matters. The last test does without the
 * fixture, because it must stop a server and start a second one on the same folder.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

// Keeps the order in which the channel's events were told. A channel without an entry gives an
// empty list, the same as one with no events, so comparing with a one-element list also proves
// that nothing else was told.
std::vector<std::string> Types(const GetChannelEventsResponseDto& told, const std::string& channel) {
    std::vector<std::string> types;
    if (const std::vector<ChannelEventDto>* events = told.events.Find(channel)) {
        for (const ChannelEventDto& event : *events) {
            types.push_back(event.type);
        }
    }
    return types;
}

// The failure and its data are each checked before the message is read, so a result that succeeded
// gives an empty string, and a comparison with an expected message then fails as a plain mismatch.
std::string MessageOf(const EventResultDto& result) {
    return result.failure && result.failure->failureData ? result.failure->failureData->message : std::string();
}

// The pointer leads into the guild's own member list and is null when nobody there has the id. It
// holds only as long as that guild object does, so callers keep the state in a named variable
// before they look a member up.
const GuildMemberDto* MemberIn(const GuildStateDto& guild, const std::string& userId) {
    const auto found = std::ranges::find(guild.members, userId, &GuildMemberDto::userId);
    return found == guild.members.end() ? nullptr : &*found;
}

class GuildHandlers : public HandlerTest {
protected:
    /// The population's guild that fits, looked at as a visitor.
    template <typename Fits>
    GuildStateDto Seeded(Fits fits) {
        // Asks for guild000 to guild019 in turn and stops at the first that fits, so the lowest
        // number wins. The format pads to three digits, index 7 asking for guild007, and its
        // doubled braces come out as the single braces of the JSON.
        for (int index = 0; index < 20; ++index) {
            const EventResultDto viewed =
                raw.Ask(login, "VIEW_GUILD_2", fmt::format(R"({{"guildId":"guild{:03d}"}})", index));
            // An answer without a guild is passed over before the predicate runs, so a predicate
            // may rely on having a guild but must still know which of its optional parts are set.
            const auto guild = AnswerOf<ViewGuildResponseDto>(viewed).guild;
            if (guild && fits(*guild)) {
                return *guild;
            }
        }
        // A method that returns a value cannot use GoogleTest's fatal checks, so this marks the
        // test as failed and lets the caller run on with a default guild.
        ADD_FAILURE() << "the population has no such guild";
        return {};
    }

    // Hands back the raw result and not the parsed answer, so a test can read the outcome of a
    // refused join as well as the state that a successful one brings. The caller names the event,
    // with a different id for each join in a test.
    EventResultDto Join(const Login& who, const std::string& guildId, const std::string& id) {
        return Results(raw.Batch(who, {Plain(id, "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{guildId}))})).at(0);
    }

    /// A guild of the player's own, paid with gold that a cheat gave.
    GetGuildStateResponseDto Create(const Login& who, const std::string& name) {
        // The gold goes out in a batch of its own and is checked before the guild is asked for, so
        // a failed cheat shows up as itself and not as a failed founding. The counter gives each
        // event its own id: a test's first call sends gold-1 and then create-2.
        const auto given = Results(raw.Batch(who, {Cheat(fmt::format("gold-{}", ++asked), "CHEAT__GIVE_ITEM",
                                                         R"({"itemId":"currency_gold","amount":10000})")}));
        EXPECT_EQ(Outcome(given.at(0)), "SUCCESS");
        // A level limit of 1 lets freshly registered players in, which the tests that have a
        // second player join this guild depend on.
        const CreateGuildRequestDto request{
            .name = name, .description = "Ours", .icon = "guild_icon_2", .minLevelCriteria = 1};
        return AnswerOf<GetGuildStateResponseDto>(
            Results(raw.Batch(who, {Plain(fmt::format("create-{}", ++asked), "CREATE_GUILD_2", ToJson(request))}))
                .at(0));
    }

    // The player asking has to be a member, as the guild's state is refused to outsiders. An empty
    // string means that the answer had no guild or that the user is not in it, which no comparison
    // with a real role can mistake for a match.
    std::string Role(const std::string& guildId, const Login& asking, const std::string& userId) {
        const auto state = AnswerOf<GetGuildStateResponseDto>(
            Results(raw.Batch(asking, {Plain(fmt::format("state-{}-{}", userId, ++asked), "GET_GUILD_STATE_2",
                                             ToJson(GetGuildStateRequestDto{guildId}))}))
                .at(0));
        const GuildMemberDto* member = state.guild ? MemberIn(*state.guild, userId) : nullptr;
        return member != nullptr ? member->role : "";
    }

    // Shared by the helpers that make up event ids, so that repeated calls within one test never
    // send the same id. GoogleTest builds a new fixture for each test, so it starts at 0 every
    // time.
    int asked = 0;
};

// Each guild is picked to bring out one refusal. The full one has no level limit above 1, so level
// cannot be what refuses the join; the limited one is open and has room, so only the level is
// left.
TEST_F(GuildHandlers, AJoinIsRefusedByAFullGuildALevelLimitAndAClosedGuildAndTakenByAnOpenOne) {
    const auto full = Seeded([](const GuildStateDto& guild) {
        return std::ssize(guild.members) >= guild.guildSettings->maxNumMembers &&
               guild.guildSettings->minLevelCriteria <= 1;
    });
    const auto limited = Seeded([](const GuildStateDto& guild) {
        return guild.guildSettings->minLevelCriteria > 1 && guild.guildSettings->guildJoinType == "OPEN" &&
               std::ssize(guild.members) < guild.guildSettings->maxNumMembers;
    });
    // Level and size are left open here. Should the guild found also have a level limit, the
    // expected outcome holds only if being closed is judged before the level.
    const auto closed =
        Seeded([](const GuildStateDto& guild) { return guild.guildSettings->guildJoinType == "CLOSED"; });

    EXPECT_EQ(Outcome(Join(login, full.guildId, "j1")), "GUILD_FULL");
    EXPECT_EQ(Outcome(Join(login, limited.guildId, "j2")), "HERO_LEVEL_TOO_LOW");
    EXPECT_EQ(Outcome(Join(login, closed.guildId, "j3")), "NOT_ALLOWED") << "closed, not too high";
    EXPECT_EQ(Outcome(Join(login, "no-such-guild", "j4")), "bad_request");
    // Four refusals in a row must leave the player without a guild; otherwise the join that
    // follows would be refused as a second membership.
    EXPECT_TRUE(Hero().guildId.empty());

    const auto joined = AnswerOf<GetGuildStateResponseDto>(Join(login, "guild000", "j5"));
    ASSERT_TRUE(joined.guild && joined.guildEventsState && joined.heroGuildState);
    const GuildMemberDto* me = MemberIn(*joined.guild, login.userId);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->role, "MEMBER");
    EXPECT_EQ(joined.heroGuildState->numGuildChanges, 0) << "the device counts its join on top of the answer's";
    // The stored count is already one ahead of the answer's: 1 here against 0 there. If the answer
    // held 1 as well, the device would add its own join and reach 2, the count at which it starts
    // the guild boss's location.
    EXPECT_EQ(raw.State(login).hero->progress->gameModes->guild->numGuildChanges, 1);
    // A client that takes the answer's state must not be told of its own join again, so the id of
    // the join and the last id of the state have to be the same number.
    EXPECT_EQ(joined.guildEventsState->guildEventId, joined.guildEventsState->lastGuildEventId)
        << "the state holds the join, which the client then skips";
    EXPECT_FALSE(joined.guild->challengeGameMode->rewards.empty());
    EXPECT_EQ(Hero().guildId, "guild000");
    EXPECT_EQ(raw.State(login).guild->guildId, "guild000") << "a full state carries the member's guild";
    // Even the guild the player is already in refuses the join, so repeating a join does not count
    // as a success.
    EXPECT_EQ(Outcome(Join(login, "guild000", "j6")), "NOT_ALLOWED") << "one guild at a time";
}

/// The player's record of the guild boss's location, or null while it has none.
const LocationPlayerStateDto* GuildBossLocation(const HeroPlayerStateDto& hero) {
    // The pointer leads into the hero that was passed in. Comparing it with null on a temporary is
    // fine, but whoever reads through it must keep the hero in a variable, as the test below does.
    const auto& locations = hero.progress->locations;
    const auto found = std::ranges::find(locations, "location_guild_boss", &LocationPlayerStateDto::locationId);
    return found == locations.end() ? nullptr : &*found;
}

// A player's first guild leaves the guild boss's location as it was; a later one starts it, as the device does when
// the answer's count of guild changes, and its own join on top, make two. Another player's first join in the same
// guild is its own first.
TEST_F(GuildHandlers, ASecondGuildStartsTheGuildBossLocationWhereAFirstLeavesIt) {
    const Login other = raw.Register("other");
    // Two free places are needed because both players end up in the second guild. With room for
    // 30, a guild of 28 fits and one of 29 does not, since the later join would then be refused as
    // full.
    const auto open = [](const GuildStateDto& guild) {
        return guild.guildSettings->guildJoinType == "OPEN" && guild.guildSettings->minLevelCriteria <= 1 &&
               std::ssize(guild.members) + 2 <= guild.guildSettings->maxNumMembers;
    };
    const std::string first = Seeded(open).guildId;
    // The search starts again from the lowest number, so without the extra condition it would find
    // the first guild once more.
    const std::string second =
        Seeded([&](const GuildStateDto& guild) { return open(guild) && guild.guildId != first; }).guildId;
    const auto changes = [&](const Login& who) {
        return raw.State(who).hero->progress->gameModes->guild->numGuildChanges;
    };

    const auto joinedFirst = AnswerOf<GetGuildStateResponseDto>(Join(login, first, "j1"));
    EXPECT_EQ(joinedFirst.heroGuildState->numGuildChanges, 0);
    EXPECT_EQ(changes(login), 1);
    EXPECT_EQ(GuildBossLocation(Hero()), nullptr) << "a first guild leaves the guild boss untouched";

    // The other player enters the second guild before the main one does. That tells a count kept
    // for each player from one kept for the guild: by the end this guild has taken two joins, yet
    // this player's count must still be 1.
    const auto otherJoined = AnswerOf<GetGuildStateResponseDto>(Join(other, second, "j2"));
    EXPECT_EQ(otherJoined.heroGuildState->numGuildChanges, 0);

    // A player can be in one guild at a time, so the second join would be refused without this.
    // Leaving does not add to the count, which goes from 1 to 2 over the leave and the next join
    // together.
    ASSERT_EQ(Outcome(raw.Ask(login, "LEAVE_GUILD", ToJson(LeaveGuildRequestDto{first}))), "SUCCESS");
    const auto joinedSecond = AnswerOf<GetGuildStateResponseDto>(Join(login, second, "j3"));
    // The answer's 1 and the device's own join on top make 2, so the device starts the location
    // itself; the checks below make sure that the back end's record agrees with it.
    EXPECT_EQ(joinedSecond.heroGuildState->numGuildChanges, 1);
    EXPECT_EQ(changes(login), 2);
    // Kept in a variable because the location found next points into it.
    const HeroPlayerStateDto hero = Hero();
    const LocationPlayerStateDto* started = GuildBossLocation(hero);
    ASSERT_NE(started, nullptr) << "a second guild starts the guild boss's location";
    EXPECT_TRUE(started->startedOnce);

    EXPECT_EQ(changes(other), 1);
    EXPECT_EQ(GuildBossLocation(*raw.State(other).hero), nullptr) << "the other player's first guild is its own";
}

TEST_F(GuildHandlers, AMemberHearsItsOwnGuildsChannelsByTheirPlainNamesAndIsRefusedAnothers) {
    const auto joined = AnswerOf<GetGuildStateResponseDto>(Join(login, "guild000", "j1"));
    const int64_t joinedAt = *joined.guildEventsState->guildEventId;

    // A poll names the last number already seen and is told what comes after it. If the join was
    // event 5, asking from 4 brings event 5 alone, while asking from 0 brings the chat from its
    // start.
    const auto told = raw.Poll(login, {{"guild", joinedAt - 1}, {"guildchat", 0}});
    EXPECT_EQ(Types(told, "guild"), std::vector<std::string>{"GuildMemberJoinedEvent"});
    EXPECT_FALSE(Types(told, "guildchat").empty()) << "the guild's chat from its first line";

    // Posted by hand, with the other guild's id written into the channel name, because the check
    // is on the HTTP status. The player belongs to guild000 and asks for the chat of guild003.
    const auto refused = raw.client.Post(fmt::format("/lp/userId/{}/sessionId/{}", login.userId, login.sessionId),
                                         R"({"channels":[{"name":"guildchat.guild003","seq":0}]})", "application/json");
    // Makes sure that a response came at all before its status is read.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);

    const Login outsider = raw.Register("outsider");
    EXPECT_EQ(Outcome(Results(raw.Batch(outsider, {Plain("s1", "GET_GUILD_STATE_2",
                                                         ToJson(GetGuildStateRequestDto{"guild000"}))}))
                          .at(0)),
              "NOT_GUILD_MEMBER");
}

TEST_F(GuildHandlers, AChatLineIsToldToTheGuildWithItsNumberAndABotAnswersIt) {
    AnswerOf<GetGuildStateResponseDto>(Join(login, "guild000", "j1"));
    const auto sent = AnswerOf<SendGuildChatMessageResponseDto>(raw.Ask(
        login, "SEND_GUILD_CHAT_MESSAGE_2", ToJson(SendGuildChatMessageRequestDto{"guild000", "Hello all   "})));
    ASSERT_TRUE(sent.guildEventsState && sent.guildEventsState->guildChatEventId);
    // The answer gives the number of the line just sent, and polling from one below it makes that
    // line the first one told.
    const int64_t line = *sent.guildEventsState->guildChatEventId;

    const auto told = raw.Poll(login, {{"guildchat", line - 1}});
    const std::vector<ChannelEventDto>& lines = *told.events.Find("guildchat");
    // Fatal, because the checks below read the first two entries by index: the player's line, then
    // the answer to it.
    ASSERT_GE(lines.size(), 2u) << "the line and a bot's answer";
    EXPECT_EQ(lines[0].seq, line);
    const auto said = lines[0].GetEventData<BasicGuildEventDto>();
    ASSERT_TRUE(said && said->sourceUser);
    EXPECT_EQ(said->content, "Hello all") << "kept without the blanks at its end";
    EXPECT_EQ(said->sourceUser->userId, login.userId);
    // The second line must come from somebody else, which shows that it is an answer and not the
    // player's line told twice.
    EXPECT_NE(lines[1].GetEventData<BasicGuildEventDto>()->sourceUser->userId, login.userId);

    // With the blanks at its end taken off nothing is left of this line, so it is refused as
    // invalid and not sent as an empty one.
    const std::string blank = ToJson(SendGuildChatMessageRequestDto{"guild000", "   "});
    EXPECT_EQ(Outcome(raw.Ask(login, "SEND_GUILD_CHAT_MESSAGE_2", blank)), "VALIDATION_ERROR");
    // The text is valid and the sender is in a guild, just not in this one, so membership is
    // judged against the guild that the request names.
    const std::string elsewhere = ToJson(SendGuildChatMessageRequestDto{"guild003", "Hi"});
    EXPECT_EQ(Outcome(raw.Ask(login, "SEND_GUILD_CHAT_MESSAGE_2", elsewhere)), "NOT_GUILD_MEMBER");
}

// The order carries the test: the other player is tried as a plain member, then as an officer,
// then made a member again and kicked. Each refusal is therefore tied to the role held at that
// moment.
TEST_F(GuildHandlers, OnlyTheLeaderPromotesAndDemotesAndOnlyTheLeaderAndOfficersKickThoseBelowThem) {
    const Login other = raw.Register("other");
    const auto created = Create(login, "Lantern Folk");
    ASSERT_TRUE(created.guild);
    const std::string guildId = created.guild->guildId;
    AnswerOf<GetGuildStateResponseDto>(Join(other, guildId, "j1"));
    const auto role = [&](const std::string& userId, const std::string& value) {
        return ToJson(SetGuildMemberRoleRequestDto{.guildId = guildId, .userId = userId, .role = value});
    };
    const auto kick = [&](const std::string& userId) {
        return ToJson(KickGuildMemberRequestDto{.guildId = guildId, .userIdToKick = userId});
    };

    EXPECT_EQ(Outcome(raw.Ask(other, "KICK_GUILD_MEMBER_2", kick(login.userId))), "NOT_ALLOWED") << "a member's kick";
    // A member cannot raise itself either. Were this to pass, the promotion that follows would no
    // longer come from the guild's leader.
    EXPECT_EQ(Outcome(raw.Ask(other, "SET_GUILD_MEMBER_ROLE", role(other.userId, "LEADER"))), "NOT_ALLOWED");
    EXPECT_EQ(Outcome(raw.Ask(login, "SET_GUILD_MEMBER_ROLE", role(other.userId, "OFFICER"))), "SUCCESS");
    EXPECT_EQ(Role(guildId, login, other.userId), "OFFICER");
    EXPECT_EQ(Outcome(raw.Ask(other, "KICK_GUILD_MEMBER_2", kick(login.userId))), "NOT_ALLOWED")
        << "an officer kicks no leader";
    const EditGuildRequestDto renamed{.guildId = guildId,
                                      .name = "Candle Folk",
                                      .description = "Ours",
                                      .icon = "guild_icon_2",
                                      .minLevelCriteria = 1,
                                      .guildChallengeLevel = "Medium"};
    EXPECT_EQ(Outcome(Results(raw.Batch(other, {Plain("e1", "EDIT_GUILD_2", ToJson(renamed))})).at(0)), "NOT_ALLOWED");
    // This edit differs from the refused one in its name, put back to the current one, and in its
    // description. As it succeeds with the same icon, level limit and challenge level, the earlier
    // refusal can only be about the new name.
    EditGuildRequestDto described = renamed;
    described.name = "Lantern Folk";
    described.description = "Officers may say this";
    EXPECT_EQ(Outcome(Results(raw.Batch(other, {Plain("e2", "EDIT_GUILD_2", ToJson(described))})).at(0)), "SUCCESS");

    EXPECT_EQ(Outcome(raw.Ask(login, "SET_GUILD_MEMBER_ROLE", role(other.userId, "MEMBER"))), "SUCCESS");
    EXPECT_EQ(Role(guildId, login, other.userId), "MEMBER");
    const auto kicked = AnswerOf<KickGuildMemberResponseDto>(raw.Ask(login, "KICK_GUILD_MEMBER_2", kick(other.userId)));
    ASSERT_TRUE(kicked.guildEventsState && kicked.guildEventsState->guildEventId);
    // Asking from one below the kick's own number makes the kick the first event told, and the
    // exact list shows that nothing followed it.
    EXPECT_EQ(Types(raw.Poll(login, {{"guild", *kicked.guildEventsState->guildEventId - 1}}), "guild"),
              std::vector<std::string>{"GuildMemberKickedEvent"});
    // The kicked player no longer hears the guild's channel, so the news has to reach it on its
    // own user channel, as the latest event there.
    EXPECT_EQ(raw.UserChannel(other, 0).back().type, "RefreshGuildState") << "the kicked player's client is told";
    EXPECT_TRUE(raw.State(other).hero->guildId.empty());
    EXPECT_EQ(
        Outcome(Results(raw.Batch(other, {Plain("s1", "GET_GUILD_STATE_2", ToJson(GetGuildStateRequestDto{guildId}))}))
                    .at(0)),
        "NOT_GUILD_MEMBER");
}

// Setting a role that the member already has is an error and not a silent success. The member
// starts as MEMBER, so of the three requests only the middle one changes anything.
TEST_F(GuildHandlers, ARoleChangeToTheMembersOwnRoleIsRefusedAndTheGuildIsToldNothing) {
    const Login other = raw.Register("other");
    const auto created = Create(login, "Lantern Folk");
    ASSERT_TRUE(created.guild);
    const std::string guildId = created.guild->guildId;
    const auto joined = AnswerOf<GetGuildStateResponseDto>(Join(other, guildId, "j1"));
    const int64_t joinedAt = *joined.guildEventsState->guildEventId;
    const auto role = [&](const std::string& value) {
        return ToJson(SetGuildMemberRoleRequestDto{.guildId = guildId, .userId = other.userId, .role = value});
    };

    EXPECT_EQ(Outcome(raw.Ask(login, "SET_GUILD_MEMBER_ROLE", role("MEMBER"))), "NOT_ALLOWED") << "a member demoted";
    EXPECT_EQ(Outcome(raw.Ask(login, "SET_GUILD_MEMBER_ROLE", role("OFFICER"))), "SUCCESS");
    EXPECT_EQ(Outcome(raw.Ask(login, "SET_GUILD_MEMBER_ROLE", role("OFFICER"))), "NOT_ALLOWED") << "promoted again";
    EXPECT_EQ(Role(guildId, login, other.userId), "OFFICER");

    // Polled from the join's own number, so the join is left out. Three requests were sent and one
    // event is told: a refused change must not reach the guild.
    EXPECT_EQ(Types(raw.Poll(login, {{"guild", joinedAt}}), "guild"),
              std::vector<std::string>{"GuildMemberPromotedEvent"});
}

// Follows a guild to its end. A leader with another member beside it can neither leave nor
// disband; after handing on the lead it can leave, and whoever is then alone may disband.
TEST_F(GuildHandlers, ALeaderHandsTheGuildOnBeforeLeavingAndTheLastMemberDisbandsIt) {
    const Login other = raw.Register("other");
    const auto created = Create(login, "Lantern Folk");
    ASSERT_TRUE(created.guild);
    const std::string guildId = created.guild->guildId;
    AnswerOf<GetGuildStateResponseDto>(Join(other, guildId, "j1"));
    const std::string leave = ToJson(LeaveGuildRequestDto{guildId});

    EXPECT_EQ(Outcome(raw.Ask(login, "LEAVE_GUILD", leave)), "NOT_ALLOWED");
    EXPECT_EQ(Outcome(raw.Ask(login, "DISBAND_GUILD", ToJson(DisbandGuildRequestDto{guildId}))), "NOT_ALLOWED");
    // Naming another member as leader is a swap in one request: the target takes the lead and the
    // sender steps down, so the guild never has two leaders.
    const SetGuildMemberRoleRequestDto handOn{.guildId = guildId, .userId = other.userId, .role = "LEADER"};
    EXPECT_EQ(Outcome(raw.Ask(login, "SET_GUILD_MEMBER_ROLE", ToJson(handOn))), "SUCCESS");
    EXPECT_EQ(Role(guildId, other, login.userId), "OFFICER") << "the old leader stays as an officer";
    // The same request that was refused above now passes; the sender's role is what has changed in
    // between.
    EXPECT_EQ(Outcome(raw.Ask(login, "LEAVE_GUILD", leave)), "SUCCESS");
    EXPECT_TRUE(Hero().guildId.empty());

    EXPECT_EQ(Outcome(raw.Ask(other, "DISBAND_GUILD", ToJson(DisbandGuildRequestDto{guildId}))), "SUCCESS");
    // A disbanded guild answers like an id that never existed.
    EXPECT_EQ(Outcome(raw.Ask(login, "VIEW_GUILD_2", ToJson(ViewGuildRequestDto{.guildId = guildId}))), "bad_request");
    EXPECT_TRUE(Create(login, "Lantern Folk").guild) << "its name is free again";
    // This name differs from the one just taken only in its capitals, so names are compared
    // without regard to case. The sender's own guild is disbanded by now, so an existing
    // membership cannot be the reason for the refusal.
    EXPECT_EQ(Outcome(Results(raw.Batch(other, {Plain("c2", "CREATE_GUILD_2",
                                                      ToJson(CreateGuildRequestDto{.name = "lantern folk"}))}))
                          .at(0)),
              "VALIDATION_ERROR")
        << "a name that another guild has";
}

TEST_F(GuildHandlers, TheSearchFindsGuildsByNameAndTagAndBrowsesByLevelAndCountryAndFallsBackWhereNothingFits) {
    const auto seeded = Seeded([](const GuildStateDto&) { return true; });
    const auto search = [&](const ListGuildsRequestDto& request) {
        return AnswerOf<ListGuildsResponseDto>(raw.Ask(login, "LIST_GUILDS_2", ToJson(request)));
    };
    // Takes four characters from the second one on, so "Lantern Folk" would be searched as "ante".
    // The match must therefore work inside a name and not just from its beginning. Full guilds are
    // asked for too, as the seeded one may be full.
    const auto byName = search({.showFull = true, .guildName = seeded.name.substr(1, 4)});
    EXPECT_TRUE(std::ranges::any_of(byName.guilds, [&](const auto& found) { return found.guildId == seeded.guildId; }));
    EXPECT_FALSE(byName.fallbackResults);
    // A leading # makes the text a tag. The guild with that tag has to come first, where the
    // search by name only has to contain it.
    const auto byTag = search({.showFull = true, .guildName = "#" + seeded.guildTag});
    ASSERT_FALSE(byTag.guilds.empty());
    EXPECT_EQ(byTag.guilds.front().guildId, seeded.guildId);

    // Full guilds are not asked for here, so each guild listed must have a free place as well as a
    // level limit that a new player meets.
    const auto browse = search({.maxRequiredHeroLevel = 1});
    ASSERT_FALSE(browse.guilds.empty());
    for (const GuildSearchResultDto& found : browse.guilds) {
        EXPECT_LE(found.guildSettings->minLevelCriteria, 1);
        EXPECT_LT(found.numMembers, found.guildSettings->maxNumMembers);
    }
    // A browse by country lists the guilds of that country, and those that name none, which take everyone.
    const auto national = Seeded([](const GuildStateDto& guild) { return !guild.countryCode.empty(); });
    const auto byCountry = search({.showFull = true, .countryCode = national.countryCode});
    ASSERT_FALSE(byCountry.fallbackResults);
    // The loop below would also pass if every guild listed named no country, so at least one must
    // name the country asked for.
    EXPECT_TRUE(std::ranges::any_of(byCountry.guilds,
                                    [&](const auto& found) { return found.countryCode == national.countryCode; }));
    for (const GuildSearchResultDto& found : byCountry.guilds) {
        EXPECT_TRUE(found.countryCode.empty() || found.countryCode == national.countryCode) << found.countryCode;
    }

    // A search that fits nothing still lists guilds, and the flag tells the client that they are a
    // substitute and not matches.
    const auto nothing = search({.showFull = true, .guildName = "no guild is called this"});
    EXPECT_TRUE(nothing.fallbackResults);
    EXPECT_FALSE(nothing.guilds.empty());
}

TEST_F(GuildHandlers, ADonationTheDayAfterJoiningRaisesTheGuildsTotalAndTheMembersAndIsToldToTheGuild) {
    // The gold comes first, so that the refusal before the join is about membership and not about
    // the price. 5000 covers the one donation of 1000 that goes through.
    const auto given =
        Results(raw.Batch(login, {Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":5000})")}));
    ASSERT_EQ(Outcome(given.at(0)), "SUCCESS");
    const std::string donation =
        R"({"productId":"product_guild_donation","purchaseContext":{"amount":1,"costs":{"currency_gold":1000}}})";
    EXPECT_EQ(Outcome(Results(raw.Batch(login, {Plain("d1", "PURCHASE_PRODUCT_3", donation)})).at(0)),
              "NOT_GUILD_MEMBER");

    const auto joined = AnswerOf<GetGuildStateResponseDto>(Join(login, "guild000", "j1"));
    // A seeded guild may already have donations, so the total is later compared with this figure
    // and not with zero.
    const int before = joined.guild->donations->totalDonated;
    // A newcomer's first day in the guild has no donation left, as its bombs are used up too, until the next day's
    // slot.
    const EventResultDto spent = Results(raw.Batch(login, {Plain("d2", "PURCHASE_PRODUCT_3", donation)})).at(0);
    EXPECT_EQ(Outcome(spent), "not_allowed");
    EXPECT_EQ(MessageOf(spent),
              "product_guild_donation is sold out for its time slot, 3 a slot, and sells again from "
              "2030-05-02T00:00:00Z");
    // Bombs have their own cooldown, apart from the donation's stock, and the join must have used
    // it at least once.
    const HeroGuildStateDto heroGuild = *raw.State(login).hero->progress->gameModes->guild;
    ASSERT_TRUE(heroGuild.bombCooldown.has_value());
    EXPECT_GE(heroGuild.bombCooldown->numActivations, 1);
    // Moves the clock on by 86400 seconds, which is 24 hours, so that the next day's slot has
    // begun. Without it the donation below would still be sold out.
    ASSERT_EQ(
        Outcome(
            Results(raw.Batch(login, {Cheat("day", "CHEAT__SET_DEBUG_DATA", R"({"offsetBySeconds":86400})")})).at(0)),
        "SUCCESS");
    ASSERT_EQ(Outcome(Results(raw.Batch(login, {Plain("d3", "PURCHASE_PRODUCT_3", donation)})).at(0)), "SUCCESS");
    // The day's first donation counts from nothing, as the device counts it: the day of the join does not carry over.
    const PlayerStateDto afterDonation = raw.State(login);
    const auto& products = afterDonation.hero->products->products;
    const auto stored = std::ranges::find(products, "product_guild_donation", &ProductPlayerStateDto::productId);
    ASSERT_NE(stored, products.end());
    ASSERT_TRUE(stored->purchaseCooldown.has_value());
    // Exactly 1: uses counted on the day of the join would have pushed this higher had they
    // carried over.
    EXPECT_EQ(stored->purchaseCooldown->numActivations, 1);
    // Its cooldown of a day, which the next day's slot ends, leaves one donation a day: the refusal names the cooldown
    // and its end, not a stock that has run out.
    const EventResultDto again = Results(raw.Batch(login, {Plain("d4", "PURCHASE_PRODUCT_3", donation)})).at(0);
    EXPECT_EQ(Outcome(again), "not_allowed");
    EXPECT_EQ(MessageOf(again),
              "product_guild_donation is on its cooldown after a purchase until 2030-05-03T00:00:00Z");

    const PlayerStateDto state = raw.State(login);
    // Of the four donations tried, one went through, so the guild and the member each gain 1000
    // once. The refused ones must add nothing to either total.
    EXPECT_EQ(state.guild->donations->totalDonated, before + 1000);
    EXPECT_EQ(MemberIn(*state.guild, login.userId)->totalDonated, 1000);
    // Starting from the join's number leaves the join out, and the single event shows that refused
    // donations are not told.
    const auto told = raw.Poll(login, {{"guild", *joined.guildEventsState->guildEventId}});
    ASSERT_EQ(Types(told, "guild"), std::vector<std::string>{"GuildMemberDonatedEvent"});
    const ChannelEventDto& donated = told.events.Find("guild")->front();
    // The amount is sent twice, as text within the event's data and in the event's own fields, and
    // the two must agree.
    EXPECT_EQ(donated.GetEventData<BasicGuildEventDto>()->content, "1000");
    EXPECT_EQ(donated.content, "1000") << "the client reads a plain guild event from its own fields";
    ASSERT_TRUE(donated.sourceUser);
    EXPECT_EQ(donated.sourceUser->userId, login.userId);
}

// Only a guild that the player joins spends its first day: a founder may donate and bomb at once, as its device shows.
TEST_F(GuildHandlers, AFounderDonatesOnTheDayItFoundsItsGuildWithItsBombsUntouched) {
    const auto created = Create(login, "Lantern Folk");
    ASSERT_TRUE(created.guild);
    const HeroGuildStateDto heroGuild = *raw.State(login).hero->progress->gameModes->guild;
    // A founder may have no bomb cooldown at all or one without uses. The default cooldown makes
    // both read as 0, so either counts as untouched.
    EXPECT_EQ(heroGuild.bombCooldown.value_or(CooldownStateDto()).numActivations, 0);

    const std::string donation =
        R"({"productId":"product_guild_donation","purchaseContext":{"amount":1,"costs":{"currency_gold":1000}}})";
    // No gold is given besides the 10000 of the founding, so the donation is paid without another
    // cheat, and the clock is not moved either.
    ASSERT_EQ(Outcome(Results(raw.Batch(login, {Plain("d1", "PURCHASE_PRODUCT_3", donation)})).at(0)), "SUCCESS");
    EXPECT_EQ(raw.State(login).guild->donations->totalDonated, created.guild->donations->totalDonated + 1000);
}

TEST_F(GuildHandlers, ABuffBoughtWithTheGuildsShareRunsForEveryMemberAndCountsForTheBuyer) {
    const Login other = raw.Register("other");
    const auto created = Create(login, "Lantern Folk");
    ASSERT_TRUE(created.guild);
    const std::string guildId = created.guild->guildId;
    AnswerOf<GetGuildStateResponseDto>(Join(other, guildId, "j1"));
    const std::string booster =
        R"({"productId":"product_guild_boss_crit_buff_item","purchaseContext":{"amount":1,"costs":{"currency_diamonds":20}}})";
    const std::string shared =
        R"({"productId":"product_guild_boss_crit_social_buff","purchaseContext":{"amount":1,"costs":{"item_booster_guild_boss_crit":1}}})";
    // A batch is worked through in order, and these events need that: the diamonds pay for both
    // boosters, 2 times 20 out of 40, and the buff then spends one booster. The other stays in
    // hand for the last check of this test.
    const auto bought = Results(raw.Batch(
        login, {Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":40})"),
                Plain("booster", "PURCHASE_PRODUCT_3", booster), Plain("booster2", "PURCHASE_PRODUCT_3", booster),
                Plain("buff", "PURCHASE_PRODUCT_3", shared)}));
    // Fatal, so that a missing result is not hidden by a loop that simply runs fewer times.
    ASSERT_EQ(bought.size(), 4U);
    for (const EventResultDto& result : bought) {
        EXPECT_EQ(Outcome(result), "SUCCESS") << result.eventResponseData.text;
    }

    // The other member sees the guild's buff running for the hour the buff lasts, and who gave it.
    const auto state = AnswerOf<GetGuildStateResponseDto>(
        Results(raw.Batch(other, {Plain("state", "GET_GUILD_STATE_2", ToJson(GetGuildStateRequestDto{guildId}))}))
            .at(0));
    ASSERT_TRUE(state.guild && state.guild->buffs);
    const std::vector<BuffStateDto>& running = state.guild->buffs->buffs;
    ASSERT_EQ(running.size(), 1U);
    EXPECT_EQ(running.front().buffId, "buff_guild_boss_crit_guild");
    // The times come as text in milliseconds, so they are turned into numbers first; an hour is
    // 3600 * 1000 = 3600000.
    EXPECT_EQ(std::stoll(running.front().end) - std::stoll(running.front().start), 3600 * 1000);
    const GuildMemberDto* buyer = MemberIn(*state.guild, login.userId);
    ASSERT_NE(buyer, nullptr);
    EXPECT_EQ(buyer->seasonBuffContribution.GetOr("buff_guild_boss_crit_guild"), 1);
    // The buff runs for this member too, but its contribution stays at 0, the value for a buff it
    // never paid for.
    EXPECT_EQ(MemberIn(*state.guild, other.userId)->seasonBuffContribution.GetOr("buff_guild_boss_crit_guild"), 0);

    // The guild's share is bought once a day, even with a booster to spend.
    EXPECT_EQ(Outcome(Results(raw.Batch(login, {Plain("again", "PURCHASE_PRODUCT_3", shared)})).at(0)), "not_allowed");
}

TEST(GuildChannels, TheGuildsChannelsGoOnAtTheirNextNumbersAfterTheBackEndRestarts) {
    // Declared ahead of both servers, so it outlives them; what the first one stored is still
    // there for the second to read.
    TempFolder folder;
    Login login;
    int64_t before = 0;
    int64_t last = 0;
    // Returns the number that the line got in the guild's chat, or 0 when the answer has none. The
    // client is a parameter because each server here has its own.
    const auto chat = [](RawClient& raw, const Login& who, const std::string& text) {
        const auto sent = AnswerOf<SendGuildChatMessageResponseDto>(
            raw.Ask(who, "SEND_GUILD_CHAT_MESSAGE_2", ToJson(SendGuildChatMessageRequestDto{"guild000", text})));
        return sent.guildEventsState ? sent.guildEventsState->guildChatEventId.value_or(0) : 0;
    };
    {
        // The inner block ends the first server and its client before the second server starts, so
        // the two never work on the folder at the same time.
        LocalServer server(TestOptions(folder));
        RawClient raw(server.Start());
        login = raw.Register("secret");
        const auto joined =
            Results(raw.Batch(login, {Plain("j1", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{"guild000"}))}));
        ASSERT_EQ(Outcome(joined.at(0)), "SUCCESS");
        before = chat(raw, login, "Before");
        // Read from the state and not from the answer, as the bot's line comes after the player's:
        // if the player's is 10, the last is at least 11.
        last = raw.State(login).guildEventsState->lastGuildChatEventId;
        ASSERT_GT(last, before) << "a bot answered";
    }
    LocalServer restarted(TestOptions(folder));
    RawClient raw(restarted.Start());
    const EventResultDto connected = raw.Connect(login.userId, "secret");
    ASSERT_EQ(connected.eventResultType, "SUCCESS");
    // The login outlives the first server, but its session does not, so the new session id must
    // replace the old one before any request is sent with it.
    login.sessionId = FromJson<ConnectResponseDto>(connected.eventResponseData.text).userData.sessionId;

    EXPECT_EQ(raw.State(login).guildEventsState->lastGuildChatEventId, last);
    // With 11 as the last number before the restart, this line must get 12. Starting again from 1
    // would give numbers that clients have already seen, and they would skip the new lines.
    EXPECT_EQ(chat(raw, login, "After"), last + 1);
    // Asks from one below the first line sent before the restart, so that line must be the first
    // told: the stored lines have to survive, not just the counter.
    const auto told = raw.Poll(login, {{"guildchat", before - 1}});
    ASSERT_NE(told.events.Find("guildchat"), nullptr);
    EXPECT_EQ(told.events.Find("guildchat")->front().seq, before) << "what was said before the restart is still told";
}

}  // namespace
}  // namespace grix
