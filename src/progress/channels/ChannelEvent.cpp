#include "progress/channels/ChannelEvent.h"

#include "core/time/TimeManager.h"

namespace grix {

DateTime ChannelEvent::GetActivityOn() const {
    return timestamp.value_or(TimeManager::ServerTimeUtc());
}

bool ChannelEvent::IsSameDay(const ChannelEvent& channelEvent) const {
    // The whole date: the same day of another year is another day.
    return timestamp && channelEvent.timestamp && timestamp->Date() == channelEvent.timestamp->Date();
}

}  // namespace grix
