/*
 * Checks the two steps by which a channel event is read: its type name becomes an enum value, and
 * that value decides how its body is parsed. Names or bodies that can't be read give Unknown or
 * nullptr, and do not throw.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "features/channels/logic/ChannelEventParser.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/GuildChannelEvents.h"
#include "support/TestLog.h"

namespace grix {
namespace {

// The match is exact and respects case: "guildchatevent" is Unknown, as is an empty name.
TEST(ChannelEventParser, NamesTheServerTypesAndCallsTheRestUnknown) {
    const struct {
        const char* name;
        ChannelEventType type;
    } cases[] = {
        {"GuildChatEvent", ChannelEventType::Chat},
        {"CreatedGuildEvent", ChannelEventType::Create},
        {"GuildBossEncounterKilled", ChannelEventType::EncounterKilled},
        {"GUILD_CHALLENGE_DEFENSIVE_LINEUP_UPDATED", ChannelEventType::ChallengeDefensiveLineupUpdated},
        {"GuildChallengeEnded", ChannelEventType::ChallengeEnded},
        {"GuildRefreshState", ChannelEventType::RefreshGuildState},
        {"guildchatevent", ChannelEventType::Unknown},
        {"", ChannelEventType::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChannelEventParser::ParseChannelEventType(c.name), c.type) << c.name;
    }
    // Pins the number behind Unknown, so a value added or removed before it in the enum fails
    // here.
    EXPECT_EQ(static_cast<int>(ChannelEventType::Unknown), 24);
}

TEST(ChannelEventParser, BodiesAreReadByTypeAndPlainNoticesTakeTheEventsOwnFields) {
    ChannelEventDto buff =
        FromJson<ChannelEventDto>(R"({"seq":3,"type":"GuildBuffAddedEvent","data":{"buffId":"b1"}})");
    // The parser returns a pointer without the concrete type, so the caller has to cast to the
    // class that belongs to the type it passed in.
    const auto added = std::static_pointer_cast<const BuffAddedGuildEventDto>(
        ChannelEventParser::ParseChannelEventData(buff, ChannelEventType::BuffAdded));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->buffId, "b1");

    ChannelEventDto chat = FromJson<ChannelEventDto>(
        R"({"seq":4,"type":"GuildChatEvent","content":"hi","sourceUser":{"userId":"u1","displayName":"Ann"}})");
    // A chat event has no data object; its content and sender are taken from the event's own
    // fields.
    const auto basic = std::static_pointer_cast<const BasicGuildEventDto>(
        ChannelEventParser::ParseChannelEventData(chat, ChannelEventType::Chat));
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->content, "hi");
    EXPECT_EQ(basic->sourceUser->displayName, "Ann");

    // The type argument decides, not the name inside the event: the same readable chat event gives
    // nullptr as Unknown.
    EXPECT_EQ(ChannelEventParser::ParseChannelEventData(chat, ChannelEventType::Unknown), nullptr);

    // An array stands where an object is expected. The failure is logged with the event's type
    // name and the result is nullptr.
    ChannelEventDto broken = FromJson<ChannelEventDto>(R"({"seq":5,"type":"GuildBuffAddedEvent","data":[1,2]})");
    TestLog::ExpectError("Failed to deserialize object event GuildBuffAddedEvent because: ");
    EXPECT_EQ(ChannelEventParser::ParseChannelEventData(broken, ChannelEventType::BuffAdded), nullptr);
}

}  // namespace
}  // namespace grix
