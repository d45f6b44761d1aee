/*
 * Feeds guild challenge events with chosen ids into the progression and checks how the channel's
 * last event id moves. An event counts only if its id is the last one plus one.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

TEST(GuildChallengeChannel, AppliesEventsStrictlyInOrderAndDropsGapsAndRepeats) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression testProgression;
    GuildChallengeProgression& challenge = *testProgression.Make().guildChallengeProgression;
    auto channel = std::make_shared<LongPollingChannelData>();
    channel->channelId = "gc-channel";
    channel->lastEventId = 4;
    // The record shares the channel with the test, which therefore sees the id move through its
    // own pointer.
    testProgression.Player().dynamicLongPollingChannels.AddOrUpdateChannel(channel,
                                                                           LongPollingChannelType::GuildChallenge, 10);

    auto send = [&](int64_t id) {
        challenge.OnGuildChallengeEvent(
            {.type = ChannelEventType::ChallengeStarted, .channelId = "gc-channel", .channelEventId = id});
    };
    // From 4, the ids 5 and 6 are taken; 8 leaves a gap and is dropped.
    send(5);
    send(6);
    send(8);
    EXPECT_EQ(channel->lastEventId, 6);
    EXPECT_TRUE(TestLog::Contains("Too new channel event 8 expected 7 for gc-channel"));
    send(6);
    EXPECT_EQ(channel->lastEventId, 6);
    // 7 is still the expected id, and ending at 7 shows that the dropped 8 was not kept for later.
    send(7);
    EXPECT_EQ(channel->lastEventId, 7);

    // Events of channels that the record does not know change nothing.
    challenge.OnGuildChallengeEvent(
        {.type = ChannelEventType::ChallengeEnded, .channelId = "other", .channelEventId = 1});
    EXPECT_EQ(channel->lastEventId, 7);
}

}  // namespace
}  // namespace grix
