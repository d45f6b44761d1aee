/*
 * Scans the event list once, looking at most two entries past each challenge-started event, and
 * leaves the list itself unchanged.
 */
#include "features/guildchallenge/logic/GuildChallengeStartedEventsMerger.h"

#include "progress/channels/ChannelEvent.h"

namespace grix {

std::vector<int64_t> GuildChallengeStartedEventsMerger::MergeEvents(const std::vector<ChannelEvent>& existingEvents) {
    std::vector<int64_t> merged;
    // Adding to i instead of subtracting from the unsigned size() keeps an empty list from
    // wrapping round.
    for (size_t i = 0; i + 1 < existingEvents.size(); ++i) {
        if (existingEvents[i].type != ChannelEventType::ChallengeStarted) {
            continue;
        }
        const ChannelEventType next = existingEvents[i + 1].type;
        const bool startedAgain = next == ChannelEventType::ChallengeStarted;
        // Started 5, ended 6, started 7, started 8 yields 5 and 7.
        const bool endedThenStarted = next == ChannelEventType::ChallengeEnded && i + 2 < existingEvents.size() &&
                                      existingEvents[i + 2].type == ChannelEventType::ChallengeStarted;
        if (startedAgain || endedThenStarted) {
            merged.push_back(existingEvents[i].channelEventId);
        }
    }
    return merged;
}

}  // namespace grix
