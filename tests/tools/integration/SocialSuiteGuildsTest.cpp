// Guilds between players: nothing crosses from one guild to another, and no member does what its role does not allow,
// whatever its client sends.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/text/PlayerTexts.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/requests/SocialRequests.h"
#include "messages/responses/ProfileResponses.h"
#include "server/GameEventHandlers.h"
#include "server/ServerChannels.h"
#include "tools/integration/SocialSuite.h"

namespace grix {
namespace {

using namespace servertest;

/// What a guild is, as its members see it, without what each look at it changes (the members' last acts).
struct GuildSight {
    std::string name;
    std::string description;
    std::string bulletin;
    // Each entry is "userId:role", so a member gone, added or given another role makes two sights
    // differ.
    std::vector<std::string> members;
    int64_t donated = 0;
    GuildEventsStateDto channels;

    bool operator==(const GuildSight& other) const {
        return name == other.name && description == other.description && bulletin == other.bulletin &&
               members == other.members && donated == other.donated && ToJson(channels) == ToJson(other.channels);
    }
    // GoogleTest prints both sides of a failed comparison with this. It shows the name, members
    // and channels; the description, bulletin and donations are compared too but do not appear in
    // the output.
    friend std::ostream& operator<<(std::ostream& out, const GuildSight& sight) {
        return out << sight.name << " [" << fmt::format("{}", fmt::join(sight.members, ", ")) << "] "
                   << ToJson(sight.channels);
    }
};

// The look is made as the member given, who has to belong to the guild. An answer without a guild
// gives an empty sight instead of a failure, and two empty sights are equal, so a test needs a
// check such as the member count below to know that it compared something.
GuildSight Sight(SocialPlayer& member, const std::string& guildId) {
    const GetGuildStateResponseDto state = member.Guild(guildId);
    GuildSight sight;
    if (!state.guild) {
        return sight;
    }
    sight.name = state.guild->name;
    sight.description = state.guild->description;
    sight.bulletin = state.guild->bulletin ? state.guild->bulletin->message : "";
    for (const GuildMemberDto& each : state.guild->members) {
        sight.members.push_back(each.userId + ":" + each.role);
    }
    // The lists are compared by position, so sorting keeps a mere change in the order of the
    // answer's members from counting as a change of the guild.
    std::ranges::sort(sight.members);
    sight.donated = state.guild->donations ? state.guild->donations->totalDonated : 0;
    sight.channels = state.guildEventsState.value_or(GuildEventsStateDto());
    return sight;
}

// Sets the stage for the tests here: first leads alpha, second leads beta, and third is a plain
// member of alpha. The first two players come from the base, while third and both ids are made
// anew for each test.
class SocialSuiteGuilds : public SocialSuite {
protected:
    // Founding comes before joining because third needs alpha's id. A fatal failure here makes
    // GoogleTest skip the test's body, so the tests may take both ids and the membership as given.
    void SetUp() override {
        alpha = first.Found("Alpha Hall");
        beta = second.Found("Beta Hall");
        ASSERT_FALSE(alpha.empty());
        ASSERT_FALSE(beta.empty());
        ASSERT_EQ(third.Join(alpha), "SUCCESS");
    }

    Player third{port, "third secret"};
    std::string alpha;
    std::string beta;
};

// Takes a sight of both guilds, sends each row of a table of requests that must be refused, tries
// the other guild's channels, then takes both sights again. The codes tell two refusals apart:
// NOT_ALLOWED for a member whose role is too low, NOT_GUILD_MEMBER where the sender, or the user
// it names, is not in the guild.
TEST_F(SocialSuiteGuilds, NoOneReachesAnotherGuildOrDoesWhatItsRoleDoesNotAllow) {
    const GuildSight alphaBefore = Sight(first, alpha);
    const GuildSight betaBefore = Sight(second, beta);
    ASSERT_EQ(alphaBefore.members.size(), 2u);

    const auto bulletin = [](const std::string& guildId) {
        return ToJson(SetGuildBulletinRequestDto{.guildId = guildId, .message = "Ours now"});
    };
    const auto kick = [](const std::string& guildId, const std::string& userId) {
        return ToJson(KickGuildMemberRequestDto{.guildId = guildId, .userIdToKick = userId});
    };
    const auto role = [](const std::string& guildId, const std::string& userId, const char* to) {
        return ToJson(SetGuildMemberRoleRequestDto{.guildId = guildId, .userId = userId, .role = to});
    };
    const auto chat = [](const std::string& guildId) {
        return ToJson(SendGuildChatMessageRequestDto{.guildId = guildId, .message = "Hello from elsewhere"});
    };
    const auto edit = [](const std::string& guildId, const char* name) {
        return ToJson(EditGuildRequestDto{.guildId = guildId,
                                          .name = name,
                                          .description = "Taken over",
                                          .icon = "guild_icon_2",
                                          .minLevelCriteria = 1,
                                          .guildChallengeLevel = "Medium"});
    };
    const auto disband = [](const std::string& guildId) { return ToJson(DisbandGuildRequestDto{guildId}); };
    const std::string& member = third.login.userId;
    const std::string& leader = first.login.userId;

    const struct {
        const char* what;
        Player& who;
        bool playerEvent;
        const char* type;
        // Owns its text, since the lambdas above return temporaries that are gone once the table
        // is built; a const char* into them would dangle.
        std::string data;
        const char* code;
    } refused[] = {
        // A plain member of the guild, above its role.
        {"a member's bulletin", third, false, "SET_GUILD_BULLETIN", bulletin(alpha), "NOT_ALLOWED"},
        {"a member's kick of its leader", third, true, "KICK_GUILD_MEMBER_2", kick(alpha, leader), "NOT_ALLOWED"},
        {"a member's demotion of its leader", third, true, "SET_GUILD_MEMBER_ROLE", role(alpha, leader, "MEMBER"),
         "NOT_ALLOWED"},
        {"a member's disbanding", third, true, "DISBAND_GUILD", disband(alpha), "NOT_ALLOWED"},
        {"a member's rename", third, false, "EDIT_GUILD_2", edit(alpha, "Third Hall"), "NOT_ALLOWED"},
        // The leader of another guild, naming this one.
        {"another guild's bulletin", second, false, "SET_GUILD_BULLETIN", bulletin(alpha), "NOT_GUILD_MEMBER"},
        {"a chat line to another guild", second, true, "SEND_GUILD_CHAT_MESSAGE_2", chat(alpha), "NOT_GUILD_MEMBER"},
        {"a challenge chat line to another guild", second, true, "SEND_GUILD_CHALLENGE_CHAT_MESSAGE", chat(alpha),
         "NOT_GUILD_MEMBER"},
        {"a kick in another guild", second, true, "KICK_GUILD_MEMBER_2", kick(alpha, member), "NOT_GUILD_MEMBER"},
        {"a promotion in another guild", second, true, "SET_GUILD_MEMBER_ROLE", role(alpha, member, "LEADER"),
         "NOT_GUILD_MEMBER"},
        {"another guild disbanded", second, true, "DISBAND_GUILD", disband(alpha), "NOT_GUILD_MEMBER"},
        {"another guild edited", second, false, "EDIT_GUILD_2", edit(alpha, "Beta Two"), "NOT_GUILD_MEMBER"},
        {"another guild's state", second, false, "GET_GUILD_STATE_2", ToJson(GetGuildStateRequestDto{alpha}),
         "NOT_GUILD_MEMBER"},
        {"another guild left", second, true, "LEAVE_GUILD", ToJson(LeaveGuildRequestDto{alpha}), "NOT_GUILD_MEMBER"},
        // The leader of its own guild, naming a member of another.
        {"another guild's member kicked from one's own", second, true, "KICK_GUILD_MEMBER_2", kick(beta, member),
         "NOT_GUILD_MEMBER"},
        {"one's own guild handed to another guild's member", second, true, "SET_GUILD_MEMBER_ROLE",
         role(beta, member, "LEADER"), "NOT_GUILD_MEMBER"},
    };
    for (const auto& entry : refused) {
        SCOPED_TRACE(entry.what);
        const EventResultDto result =
            entry.playerEvent ? entry.who.Ask(entry.type, entry.data) : entry.who.Send(entry.type, entry.data);
        // Expects the exact code, and goes on after a mismatch so that one run reports each row
        // that is wrong. In the last two rows second leads beta itself, and the refusal comes from
        // third not being a member of beta.
        EXPECT_EQ(Outcome(result), entry.code);
    }

    // Another guild's channels, by their ids, are not for the player to hear; its own are answered as they are.
    for (const char* kind : ServerChannels::kGuildChannels) {
        SCOPED_TRACE(kind);
        // The channel is named with alpha's id, and the status is that of the poll as a whole:
        // 403, not a 200 with no events.
        EXPECT_EQ(second.Poll({{.name = ServerChannels::GuildChannel(kind, alpha), .seq = 0}}), 403);
    }
    GetChannelEventsResponseDto told;
    // The counterpart of the loop above: the same form of name with the player's own guild is
    // answered, so the 403 came from whose guild it was and not from how the channel was named.
    ASSERT_EQ(second.Poll({{.name = ServerChannels::GuildChannel("guild", beta), .seq = 0}}, &told), 200);
    EXPECT_NE(told.events.Find(ServerChannels::GuildChannel("guild", beta)), nullptr);

    EXPECT_EQ(Sight(first, alpha), alphaBefore) << "nothing of the guild changed, nothing was told on its channels";
    EXPECT_EQ(Sight(second, beta), betaBefore);
    EXPECT_EQ(third.Hero().guildId, alpha);
}

TEST_F(SocialSuiteGuilds, AChatLineReachesItsOwnGuildAloneAndTheRolesDoWhatTheyAllow) {
    const GuildSight alphaBefore = Sight(first, alpha);
    // Both numbers are taken before the line is sent, so that each later poll starts right after
    // what was there and can hold nothing but newer lines.
    const int64_t betaChat = Sight(second, beta).channels.lastGuildChatEventId;
    EXPECT_EQ(Outcome(second.Ask("SEND_GUILD_CHAT_MESSAGE_2",
                                 ToJson(SendGuildChatMessageRequestDto{.guildId = beta, .message = "Beta only"}))),
              "SUCCESS");
    // The member of the other guild hears nothing on its plain chat channel for the whole poll.
    GetChannelEventsResponseDto heard;
    // The plain name "guildchat" stands for the chat of the asker's own guild: third asks about
    // alpha here, and second about beta below, under the same name. A poll without news still ends
    // in 200, so its emptiness is checked separately.
    ASSERT_EQ(third.Poll({{.name = "guildchat", .seq = alphaBefore.channels.lastGuildChatEventId}}, &heard), 200);
    EXPECT_FALSE(heard.HasEvents());
    GetChannelEventsResponseDto own;
    ASSERT_EQ(second.Poll({{.name = "guildchat", .seq = betaChat}}, &own), 200);
    const std::vector<ChannelEventDto>* lines = own.events.Find("guildchat");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->front().GetEventData<BasicGuildEventDto>()->content, "Beta only");

    // What the leader may do, the leader does: the member, made an officer, pins the bulletin.
    ASSERT_EQ(Outcome(first.Ask("SET_GUILD_MEMBER_ROLE",
                                ToJson(SetGuildMemberRoleRequestDto{
                                    .guildId = alpha, .userId = third.login.userId, .role = "OFFICER"}))),
              "SUCCESS");
    // Works only after the promotion above: the previous test has the same event refused with
    // NOT_ALLOWED while third is a plain member.
    EXPECT_EQ(Outcome(third.Send("SET_GUILD_BULLETIN",
                                 ToJson(SetGuildBulletinRequestDto{.guildId = alpha, .message = "Officer's word"}))),
              "SUCCESS");
    EXPECT_EQ(Sight(first, alpha).bulletin, "Officer's word");
    EXPECT_EQ(Outcome(third.Ask("KICK_GUILD_MEMBER_2", ToJson(KickGuildMemberRequestDto{
                                                           .guildId = alpha, .userIdToKick = first.login.userId}))),
              "NOT_ALLOWED")
        << "an officer does not kick its leader";
}

/// Texts that other players write, as a hostile client may send them.
struct HostileText {
    const char* kind;
    std::string text;
};

// Built once at the first call and shared by reference. Only the last text is longer than any
// limit checked below. Both markup texts are exactly 20 characters, the limit of a name, so their
// length alone does not rule them out as names.
const std::vector<HostileText>& HostileTexts() {
    static const std::vector<HostileText> texts = {
        {"markup", "<sprite name=a>{0}%s"},
        {"colour markup", "<color=red>x</color>"},
        {"right to left", "\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627"},
        {"combining characters", "Z\u0351\u036b\u0343\u036a\u0302\u036b\u033d\u034f\u0334\u0319a\u0300"},
        {"10,000 characters", std::string(10000, 'W')},
    };
    return texts;
}

/// The event's data with a text that is not UTF-8 in the field named, which no JSON writer would make.
std::string WithInvalidUtf8(const std::string& json, const std::string& field) {
    const std::string marker = "INVALID-UTF8";
    std::string data = json;
    const size_t at = data.find(marker);
    // The marker must be in the text. If it is missing, this reports the field, and the replace
    // below then throws std::out_of_range for a position past the end.
    EXPECT_NE(at, std::string::npos) << field;
    // 0xC3 opens a two-byte character but 0x28 cannot continue one, and 0xFF and 0xFE occur
    // nowhere in UTF-8. The bytes go in after the JSON is put together, so the text around them
    // stays well-formed.
    return data.replace(at, marker.size(), "\xC3\x28\xFF\xFE");
}

TEST_F(SocialSuiteGuilds, OtherPlayersTextInANameALineABulletinOrADescriptionIsKeptAsTextCutToItsLimit) {
    // The limits are written out here, so the test fails if the back end starts to cut elsewhere.
    // Of the 10,000 characters the description and the chat line keep 200 each and the bulletin
    // 500.
    constexpr size_t kLongestLine = 200;
    constexpr size_t kLongestBulletin = 500;
    constexpr size_t kLongestDescription = 200;
    constexpr size_t kLongestName = 20;
    // Cuts by bytes. That equals cutting by characters here, since the one text long enough to be
    // cut has one byte per character.
    const auto cut = [](const std::string& text, size_t most) { return text.substr(0, std::min(text.size(), most)); };
    // Raising first.sent gives each edit an id of its own, so that none is taken for a repeat of
    // an earlier one.
    const auto rename = [&](const std::string& name, const std::string& description) {
        // The developers' edit, which names the guild as often as it likes.
        return Cheat(fmt::format("rename-{}", ++first.sent), "EDIT_GUILD_2",
                     ToJson(EditGuildRequestDto{.guildId = alpha,
                                                .name = name,
                                                .description = description,
                                                .icon = "guild_icon_2",
                                                .minLevelCriteria = 1,
                                                .guildChallengeLevel = "Medium"}));
    };
    int64_t chat = Sight(first, alpha).channels.lastGuildChatEventId;
    for (const HostileText& entry : HostileTexts()) {
        SCOPED_TRACE(entry.kind);
        // Counts characters, not bytes, by leaving out UTF-8 continuation bytes, those of the form
        // 10xxxxxx. The combining text has 24 bytes but 13 characters, and so is within the limit
        // of 20; its characters must then also be allowed in a name.
        const bool fitsAName = static_cast<size_t>(std::ranges::count_if(
                                   entry.text, [](char byte) { return (byte & 0xC0) != 0x80; })) <= kLongestName &&
                               !PlayerTexts::NameCharactersRefusal(entry.text);
        EXPECT_EQ(Outcome(first.Send(rename(fitsAName ? entry.text : "Alpha Hall", entry.text))), "SUCCESS");
        EXPECT_EQ(Outcome(third.Ask("SEND_GUILD_CHAT_MESSAGE_2",
                                    ToJson(SendGuildChatMessageRequestDto{.guildId = alpha, .message = entry.text}))),
                  "SUCCESS");
        EXPECT_EQ(Outcome(first.Send("SET_GUILD_BULLETIN",
                                     ToJson(SetGuildBulletinRequestDto{.guildId = alpha, .message = entry.text}))),
                  "SUCCESS");

        // What the other member sees: the characters as sent, cut to their limits.
        const GetGuildStateResponseDto seen = third.Guild(alpha);
        ASSERT_TRUE(seen.guild);
        if (fitsAName) {
            EXPECT_EQ(seen.guild->name, entry.text);
        }
        EXPECT_EQ(seen.guild->description, cut(entry.text, kLongestDescription));
        ASSERT_TRUE(seen.guild->bulletin);
        EXPECT_EQ(seen.guild->bulletin->message, cut(entry.text, kLongestBulletin));
        GetChannelEventsResponseDto told;
        ASSERT_EQ(first.Poll({{.name = "guildchat", .seq = chat}}, &told), 200);
        const std::vector<ChannelEventDto>* lines = told.events.Find("guildchat");
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->back().GetEventData<BasicGuildEventDto>()->content, cut(entry.text, kLongestLine));
        // Moves the starting point past this line, so the next text's poll begins after it.
        chat = lines->back().seq;
    }
    // A name past its limit is refused whole, not cut.
    EXPECT_EQ(Outcome(first.Send(rename(std::string(kLongestName + 1, 'N'), "Ours"))), "VALIDATION_ERROR");

    // Text that is not UTF-8 is refused as unreadable wherever it is sent, and nothing of it is kept.
    const GuildSight before = Sight(first, alpha);
    // Counts as refused a status of 400, or a 200 whose body carries the bad-request code. No
    // answer at all is not a refusal, nor is another status such as 500, so a back end that falls
    // over the bytes fails the test.
    const auto refused = [](const httplib::Result& answer) {
        if (!answer) {
            return false;
        }
        if (answer->status != 200) {
            return answer->status == 400;
        }
        return answer->body.find(GameEventHandlers::kBadRequest) != std::string::npos;
    };
    const std::string line = WithInvalidUtf8(R"({"guildId":")" + alpha + R"(","message":"INVALID-UTF8"})", "message");
    EXPECT_TRUE(refused(third.client.PlayerEvent(
        fmt::format("/player2/userId/{}/sessionId/{}", third.login.userId, third.login.sessionId),
        "SEND_GUILD_CHAT_MESSAGE_2", line)))
        << "a chat line";
    const std::string bulletin =
        WithInvalidUtf8(R"({"guildId":")" + alpha + R"(","message":"INVALID-UTF8"})", "bulletin");
    EXPECT_TRUE(refused(first.client.Batch(first.login, {Plain("bad-bulletin", "SET_GUILD_BULLETIN", bulletin)})))
        << "a bulletin";
    const std::string name =
        WithInvalidUtf8(R"({"guildId":")" + alpha +
                            R"(","name":"INVALID-UTF8","description":"","icon":"guild_icon_2","minLevelCriteria":1,)"
                            R"("guildChallengeLevel":"Medium"})",
                        "name");
    EXPECT_TRUE(refused(first.client.Batch(first.login, {Cheat("bad-name", "EDIT_GUILD_2", name)}))) << "a name";
    // The loop's last texts are part of both sights, so a name or bulletin partly replaced by the
    // bad bytes, or a chat line that was given a number, would show.
    EXPECT_EQ(Sight(first, alpha), before);
}

TEST_F(SocialSuiteGuilds, ANameAndAvatarThatOnePlayerChangesAreWhatTheOtherSeesInTheProfileTheGuildAndItsChat) {
    ASSERT_EQ(Outcome(third.Ask("SET_PLAYER_DATA", R"({"name":"Renamed Third","avatar":"avatar_owl"})")), "SUCCESS");
    EXPECT_EQ(Outcome(third.Ask("SEND_GUILD_CHAT_MESSAGE_2",
                                ToJson(SendGuildChatMessageRequestDto{.guildId = alpha, .message = "New name"}))),
              "SUCCESS");

    // The other player's profile popup, the guild's member list and the chat line's header.
    const EventResultDto profile =
        first.Ask("GET_PLAYER_INFO", ToJson(PlayerInfoRequestDto{.requestedUserId = third.login.userId}));
    ASSERT_EQ(Outcome(profile), "SUCCESS");
    const auto info = FromJson<PlayerInfoResponseDto>(profile.eventResponseData.text);
    ASSERT_TRUE(info.heroInfo);
    EXPECT_EQ(info.heroInfo->displayName, "Renamed Third");
    EXPECT_EQ(info.heroInfo->avatar, "avatar_owl");
    const GetGuildStateResponseDto guild = first.Guild(alpha);
    // Looked up by user id, as the name is what changed. The answer stays in a named variable
    // because the iterator points into its member list.
    const auto member = std::ranges::find(guild.guild->members, third.login.userId, &GuildMemberDto::userId);
    ASSERT_NE(member, guild.guild->members.end());
    EXPECT_EQ(member->displayName, "Renamed Third");
    EXPECT_EQ(member->avatarUnitId, "avatar_owl");
    GetChannelEventsResponseDto told;
    // Reads from the oldest line kept; the newest, taken with back() below, is the one third has
    // just sent.
    ASSERT_EQ(first.Poll({{.name = "guildchat", .seq = 0}}, &told), 200);
    const auto line = told.events.Find("guildchat")->back().GetEventData<BasicGuildEventDto>();
    ASSERT_TRUE(line && line->sourceUser);
    EXPECT_EQ(line->sourceUser->displayName, "Renamed Third");
    EXPECT_EQ(line->sourceUser->avatar, "avatar_owl");
}

}  // namespace
}  // namespace grix
