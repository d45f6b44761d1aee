/*
 * Pushes events to channels and reads them back with Wait, whose timeout of 0 ms makes it answer
 * at once with what is there. Channels opened on a database keep their events in it, so a second
 * pair of objects on the same file stands for a restarted server; without Open they work in
 * memory. A reader names each channel with the last number that it has seen and gets the later
 * events. Asking builds such a request, and Seqs reduces the answer to its event numbers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "messages/channels/ChannelEventDto.h"
#include "server/ServerChannels.h"
#include "server/ServerDatabase.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

using namespace std::chrono_literals;

GetChannelEventsRequestDto Asking(std::vector<ChannelDto> channels) {
    GetChannelEventsRequestDto request;
    request.channels = std::move(channels);
    return request;
}

std::vector<int64_t> Seqs(const GetChannelEventsResponseDto& response, const std::string& name) {
    std::vector<int64_t> seqs;
    // The events are listed under the name that was asked for, such as "guildchat", not under
    // "guildchat.g1". A name missing from the answer gives an empty list.
    if (const std::vector<ChannelEventDto>* events = response.events.Find(name)) {
        for (const ChannelEventDto& event : *events) {
            seqs.push_back(event.seq);
        }
    }
    return seqs;
}

TEST(ServerChannels, AChannelGoesOnAtItsNextNumberAfterARestartWithTheEventsThatItKept) {
    TempFolder folder;
    const auto file = folder.Path() / "grix-server.sqlite";
    {
        // The inner scope ends the first server: its channels and then its database are destroyed
        // before the same file is opened again.
        ServerDatabase database(file);
        ServerChannels channels;
        channels.Open(database);
        for (int line = 0; line < 3; ++line) {
            channels.Push("guildchat.g1", "Chat", "{}", 1000 + line);
        }
        channels.Push("user.u1", "NewOfferAvailable", "{}", 2000);
    }
    ServerDatabase database(file);
    ServerChannels channels;
    channels.Open(database);

    EXPECT_EQ(channels.LastSeq("guildchat.g1"), 3);
    EXPECT_EQ(channels.Push("guildchat.g1", "Chat", "{}", 3000), 4);
    EXPECT_EQ(channels.Push("user.u1", "NewOfferAvailable", "{}", 3000), 2);
    const auto told = channels.Wait("u1", "g1", Asking({{"guildchat", 2}, {"user", 0}}), 0ms);
    EXPECT_EQ(Seqs(told, "guildchat"), (std::vector<int64_t>{3, 4})) << "the kept line and the new one, gapless";
    EXPECT_EQ(Seqs(told, "user"), (std::vector<int64_t>{1, 2}));
}

TEST(ServerChannels, AGuildsLineOfPlayersAndTextCarriesThemInItsOwnFieldsUnderItsFullNameAlsoWhenKeptUnderItsShortOne) {
    TempFolder folder;
    const auto file = folder.Path() / "grix-server.sqlite";
    const std::string said =
        R"({"sourceUser":{"userId":"u2","displayName":"Mira","avatar":"","level":3},"content":"Hi"})";
    {
        ServerDatabase database(file);
        ServerChannels channels;
        channels.Open(database);
        channels.Push("guildchat.g1", GuildEventTypes::kChat, said, 1000);
        // A line kept before the events had their full names.
        ChannelEventDto older{.timestamp = "1500", .eventId = "guildchat.g1.2", .seq = 2, .type = "Chat"};
        older.data = RawJson{said};
        // Written straight into the table, past Push, so that the row holds the short type "Chat".
        // Its number 2 follows the line pushed above, which took 1.
        database.Prepare("INSERT INTO channel_events (channel, seq, event) VALUES (?, ?, ?)")
            .Bind(1, std::string("guildchat.g1"))
            .Bind(2, int64_t{2})
            .Bind(3, ToJson(older))
            .Step();
        channels.Push("user.u1", "RefreshGuildState", "{}", 2000);
    }
    ServerDatabase database(file);
    ServerChannels channels;
    channels.Open(database);

    const auto told = channels.Wait("u1", "g1", Asking({{"guildchat", 0}, {"user", 0}}), 0ms);
    // Refers into `told`, which has to live as long as the lines are read.
    const std::vector<ChannelEventDto>& lines = *told.events.Find("guildchat");
    ASSERT_EQ(lines.size(), 2U);
    // Both lines have to come out alike, the one pushed under its full type and the one stored
    // under the short type: same type, and the sender and text lifted from the data into fields of
    // their own.
    for (const ChannelEventDto& line : lines) {
        SCOPED_TRACE(line.seq);
        EXPECT_EQ(line.type, "GuildChatEvent");
        EXPECT_EQ(line.content, "Hi");
        ASSERT_TRUE(line.sourceUser);
        EXPECT_EQ(line.sourceUser->displayName, "Mira");
    }
    EXPECT_EQ(told.events.Find("user")->front().type, "RefreshGuildState") << "a player's own channel keeps its names";
}

TEST(ServerChannels, WhatAGroupsTransactionPushesIsHeardOnlyOnceItIsKeptAndItsNumbersAreTakenAgainWhenNot) {
    TempFolder folder;
    ServerDatabase database(folder.Path() / "grix-server.sqlite");
    ServerChannels channels;
    channels.Open(database);
    channels.Push("guildchat.g1", "Chat", R"({"content":"before"})", 1000);

    // The order matters: the transaction begins, then the group, then come the pushes; the
    // transaction is committed or rolled back, and only then does EndGroup tell the channels which
    // of the two it was.
    database.Execute("BEGIN IMMEDIATE");
    channels.BeginGroup();
    EXPECT_EQ(channels.Push("guildchat.g1", "Chat", R"({"content":"lost"})", 2000), 2);
    EXPECT_EQ(channels.LastSeq("guildchat.g1"), 2) << "the next event of the group numbers on";
    EXPECT_TRUE(Seqs(channels.Wait("u1", "g1", Asking({{"guildchat", 1}}), 0ms), "guildchat").empty())
        << "no poll hears what the commit may still undo";
    database.Execute("ROLLBACK");
    // Ending with false takes the pushed event back along with its number: the last is 1 again,
    // and the next group's push gets 2. Readers thus never meet a gap left by a lost event.
    channels.EndGroup(false);
    EXPECT_EQ(channels.LastSeq("guildchat.g1"), 1);

    database.Execute("BEGIN IMMEDIATE");
    channels.BeginGroup();
    EXPECT_EQ(channels.Push("guildchat.g1", "Chat", R"({"content":"kept"})", 3000), 2);
    database.Execute("COMMIT");
    channels.EndGroup(true);
    // The same question that found nothing during the first group now brings event 2, and its
    // content shows that it is the kept one and not the one rolled back.
    const auto told = channels.Wait("u1", "g1", Asking({{"guildchat", 1}}), 0ms);
    ASSERT_EQ(Seqs(told, "guildchat"), std::vector<int64_t>{2});
    EXPECT_EQ(told.events.Find("guildchat")->front().data.text, R"({"content":"kept"})");
}

TEST(ServerChannels, AChannelKeepsItsNewestEventsAndTheNumberOfItsLast) {
    TempFolder folder;
    const auto file = folder.Path() / "grix-server.sqlite";
    // Five more than a channel keeps, so that the oldest five have to go.
    const int pushed = static_cast<int>(ServerChannels::kKept) + 5;
    {
        ServerDatabase database(file);
        ServerChannels channels;
        channels.Open(database);
        for (int line = 0; line < pushed; ++line) {
            channels.Push("guild.g1", "Donation", "{}", 1000);
        }
    }
    ServerDatabase database(file);
    ServerChannels channels;
    channels.Open(database);

    const std::vector<int64_t> kept = Seqs(channels.Wait("u1", "g1", Asking({{"guild", 0}}), 0ms), "guild");
    ASSERT_EQ(kept.size(), ServerChannels::kKept);
    // If 100 events were kept, 105 would be pushed and 6 to 105 would remain: 105 - 100 + 1 = 6.
    // Dropping old events doesn't renumber the others.
    EXPECT_EQ(kept.front(), pushed - static_cast<int64_t>(ServerChannels::kKept) + 1);
    EXPECT_EQ(kept.back(), pushed);
}

TEST(ServerChannels, TheGuildChannelsByTheirPlainNamesAreTheMembersOwnGuildsAndNoneOutsideAGuild) {
    // Never opened on a database, as this test needs no restart. Each channel counts for itself:
    // guild.g2 starts at 1 although guild.g1 had an event before it.
    ServerChannels channels;
    channels.Push("guild.g1", "Join", "{}", 1000);
    channels.Push("guild.g2", "Join", "{}", 1000);
    channels.Push("guild.g2", "Leave", "{}", 1000);
    channels.Push("guildboss.g2", "BossDamaged", "{}", 1000);

    // The plain names are resolved with the guild passed as the second argument, here g2, so g1's
    // event stays out. A channel without events is absent from the answer.
    const auto inG2 = channels.Wait("u1", "g2", Asking({{"guild", 0}, {"guildboss", 0}, {"guildchat", 0}}), 0ms);
    EXPECT_EQ(Seqs(inG2, "guild"), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(Seqs(inG2, "guildboss"), (std::vector<int64_t>{1}));
    EXPECT_FALSE(inG2.events.Find("guildchat"));
    EXPECT_FALSE(channels.Wait("u1", "", Asking({{"guild", 0}}), 0ms).HasEvents()) << "a player in no guild";
    // A full name is no way round membership: guild.g1 gives nothing to a member of g2, and its
    // event to a member of g1, listed under the full name asked for.
    EXPECT_FALSE(channels.Wait("u1", "g2", Asking({{"guild.g1", 0}}), 0ms).HasEvents()) << "another guild's";
    EXPECT_EQ(Seqs(channels.Wait("u1", "g1", Asking({{"guild.g1", 0}}), 0ms), "guild.g1"), (std::vector<int64_t>{1}));

    // Only a guild channel's full name holds a guild; a plain name and a user's channel give
    // nullopt.
    EXPECT_EQ(ServerChannels::NamedGuild("guildchat.g7"), "g7");
    EXPECT_EQ(ServerChannels::NamedGuild("guild"), std::nullopt);
    EXPECT_EQ(ServerChannels::NamedGuild("user.u1"), std::nullopt);
}

}  // namespace
}  // namespace grix
