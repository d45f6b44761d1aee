#pragma once

#include <cstdint>
#include <vector>

namespace grix {

struct ChannelEvent;

/// Finds the challenge-started notices of the challenge chat that a later one supersedes, so that the chat shows only
/// the latest of a run of them.
namespace GuildChallengeStartedEventsMerger {

/// The ids, in order, of every challenge-started event followed by another one, directly or with only a
/// challenge-ended event between them. The last of such a run is never listed.
std::vector<int64_t> MergeEvents(const std::vector<ChannelEvent>& existingEvents);

}  // namespace GuildChallengeStartedEventsMerger

}  // namespace grix
