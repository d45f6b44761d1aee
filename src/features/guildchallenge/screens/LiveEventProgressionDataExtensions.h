#pragma once

namespace grix {

struct LiveEventProgressionData;

/// Whether the live event that a screen shows was replaced by another.
namespace LiveEventProgressionDataExtensions {

/// Two missing events are the same; a missing and a present one differ; else their ids tell.
bool IsDifferentLiveEventThan(const LiveEventProgressionData* liveEvent, const LiveEventProgressionData* other);
/// As above, and the same event is a different challenge when its own team changed, as when the player moved guilds.
bool IsDifferentGuildChallengeLiveEventThan(const LiveEventProgressionData* liveEvent,
                                            const LiveEventProgressionData* other);

}  // namespace LiveEventProgressionDataExtensions

}  // namespace grix
