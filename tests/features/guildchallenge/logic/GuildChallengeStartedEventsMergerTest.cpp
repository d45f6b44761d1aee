/*
 * Feeds short made-up event sequences to the merger and compares the ids it returns with the ids
 * expected, one table row per sequence, with the row's name in the failure trace.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "features/guildchallenge/logic/GuildChallengeStartedEventsMerger.h"
#include "progress/channels/ChannelEvent.h"

namespace grix {
namespace {

// Ids count up from 1 in list order, so an expected id is a place in the sequence: three starts
// get ids 1, 2 and 3, and {1, 2} means the newest, 3, is left out.
std::vector<ChannelEvent> Events(std::initializer_list<ChannelEventType> types) {
    std::vector<ChannelEvent> events;
    int64_t id = 1;
    for (const ChannelEventType type : types) {
        events.push_back({.type = type, .channelEventId = id++});
    }
    return events;
}

TEST(GuildChallengeStartedEventsMerger, ListsEveryStartedNoticeThatALaterOneSupersedes) {
    using enum ChannelEventType;
    const struct {
        const char* name;
        std::vector<ChannelEvent> events;
        std::vector<int64_t> merged;
    } cases[] = {
        {"two starts", Events({ChallengeStarted, ChallengeStarted}), {1}},
        {"start, end, start", Events({ChallengeStarted, ChallengeEnded, ChallengeStarted}), {1}},
        {"start, end", Events({ChallengeStarted, ChallengeEnded}), {}},
        {"a chat line between", Events({ChallengeStarted, Chat, ChallengeStarted}), {}},
        {"three starts", Events({ChallengeStarted, ChallengeStarted, ChallengeStarted}), {1, 2}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GuildChallengeStartedEventsMerger::MergeEvents(c.events), c.merged);
    }
}

}  // namespace
}  // namespace grix
