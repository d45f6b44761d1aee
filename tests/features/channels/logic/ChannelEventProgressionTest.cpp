/*
 * Feeds polling answers as raw JSON to the channel poller and follows them through to the guild's
 * stored events, the channel's listeners and the remembered sequence numbers. The fixture listens
 * at both ends: heard collects the id of each event passed to a listener, and batches counts the
 * answers that were processed. The last test covers when polling runs at all.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/channels/logic/ChannelPoller.h"
#include "progress/guild/GuildProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class ChannelEventProgressionTest : public testing::Test, public Tracked {
protected:
    // The progression has to be made before the listeners are added, since the poller and the
    // channel progression belong to it. The fixture itself is the owner of both subscriptions,
    // which is why it derives from Tracked.
    ChannelEventProgressionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        testProgression.Make();
        channels().AddListener(
            "guild",
            {.owner = this, .callback = [this](const ChannelEvent& event) { heard.push_back(event.channelEventId); }},
            false);
        poller().onEventsProcessed.Subscribe(this, [this] { ++batches; });
    }

    ChannelPoller& poller() { return *testProgression.progression->channelPoller; }
    ChannelEventProgression& channels() { return *testProgression.progression->channelEventProgression; }
    GuildProgressionData& guild() { return testProgression.Player().guild; }

    // Hands an answer straight to the poller, as if the long poll had just returned it, so no
    // request is involved.
    void Answer(const std::string& json) { poller().OnChannelPollingDataReceived(json, std::nullopt); }

    TestProgression testProgression;
    std::vector<int64_t> heard;
    int batches = 0;
};

// Events arrive as 7, 5, 7, 8. Listeners hear them in the order of arrival without the repeat, 7,
// 5, 8, while storage sorts them to 5, 7, 8.
TEST_F(ChannelEventProgressionTest, EventsAreStoredInSequenceOrderAndARepeatTellsNoListener) {
    // Needed for anything to be stored or heard; the next test shows the same path without it.
    guild().guildId = "g1";
    Answer(R"({"events":{"guild":[)"
           R"({"seq":7,"type":"GuildMemberJoinedEvent","content":"a"},)"
           R"({"seq":5,"type":"GuildMemberLeftEvent"},)"
           R"({"seq":7,"type":"GuildMemberJoinedEvent","content":"b"},)"
           R"({"seq":8,"type":"GuildChatEvent"}]}})");
    EXPECT_EQ(heard, (std::vector<int64_t>{7, 5, 8}));
    EXPECT_EQ(batches, 1);
    // The 5 that follows the 7 does not pull the sequence back; it ends at the highest one seen.
    EXPECT_EQ(poller().GetChannelSequence("guild"), 8) << "a lower sequence never lowers it";

    const std::vector<ChannelEvent>& stored = guild().guildEvents.channelEvents.channelEvents;
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].channelEventId, 5);
    EXPECT_EQ(stored[1].channelEventId, 7);
    EXPECT_EQ(stored[2].type, ChannelEventType::Unknown) << "chat belongs on its own channel";
}

// The sequence moves to 3 although nobody keeps the event, so the next poll asks from there on.
TEST_F(ChannelEventProgressionTest, WithoutAGuildNothingIsStoredButTheSequenceAdvances) {
    Answer(R"({"events":{"guild":[{"seq":3,"type":"GuildMemberJoinedEvent"}]}})");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(guild().guildEvents.channelEvents.channelEvents.empty());
    EXPECT_EQ(poller().GetChannelSequence("guild"), 3);

    // An answer without events and one that is not JSON both leave the count at 1, which came from
    // the first answer.
    Answer(R"({"events":{}})");
    TestLog::ExpectError("Failed to deserialize object GetChannelEventsResponseDto because: ");
    Answer("not json");
    EXPECT_EQ(batches, 1) << "only the answer with events";
}

TEST_F(ChannelEventProgressionTest, PollingNeedsTheSwitchAndAnEnabledChannel) {
    LongPoller& longPoller = testProgression.services.longPoller;
    // The switch alone starts nothing while no channel is enabled; the poll begins once the
    // channel is enabled too.
    poller().SetPollingEnabled(true);
    EXPECT_FALSE(longPoller.IsPollActive());
    poller().SetChannelSequence("guild", 40);
    poller().SetChannelEnabled("guild", true);
    EXPECT_TRUE(longPoller.IsPollActive());
    // The sequence was set before the channel was enabled, and the request carries it for that
    // channel.
    EXPECT_NE(poller().GetPostData().find(R"({"name":"guild","seq":40})"), std::string::npos);
    poller().SetChannelEnabled("guild", false);
    EXPECT_FALSE(longPoller.IsPollActive());
    EXPECT_EQ(poller().GetChannelSequence("guild"), 40) << "disabling keeps the sequence";
}

}  // namespace
}  // namespace grix
