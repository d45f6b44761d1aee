/*
 * Keeps a channel's newest events sorted by id and passes each arrival on to subscribers.
 * AddOrUpdate looks the id up, stores or overwrites, then raises the event, while AddChannelEvent
 * sorts and trims in silence.
 */
#include "progress/channels/ChannelEventsProgressionData.h"

#include <algorithm>

#include "base/Archive.h"

namespace grix {

namespace {

/// Orders by the low 32 bits of the difference, which holds while the ids held lie within 2^31 of each other.
bool IsEarlier(const ChannelEvent& first, const ChannelEvent& second) {
    // The unsigned subtraction wraps, so the order survives a rollover of the low 32 bits:
    // 0xFFFFFFFF against 0x100000000 gives 0xFFFFFFFF - 0, which is -1 as a signed number, so the
    // first is earlier.
    const auto difference = static_cast<int32_t>(static_cast<uint32_t>(first.channelEventId) -
                                                 static_cast<uint32_t>(second.channelEventId));
    return difference < 0;
}

}  // namespace

bool ChannelEvents::AddOrUpdate(const ChannelEvent& channelEvent, bool canUpdate) {
    ChannelEvent* stored = GetChannelEvent(channelEvent.channelEventId);
    const bool isNew = stored == nullptr;
    if (isNew) {
        AddChannelEvent(channelEvent);
    } else if (canUpdate) {
        stored->Set(channelEvent);
    }
    // With canUpdate false a repeat leaves the stored event as it was, yet subscribers still get
    // the arriving one.
    onChannelEvent(channelEvent);
    return isNew;
}

ChannelEvent* ChannelEvents::GetChannelEvent(int64_t channelEventId) {
    const auto found = std::ranges::find(channelEvents, channelEventId, &ChannelEvent::channelEventId);
    return found != channelEvents.end() ? &*found : nullptr;
}

void ChannelEvents::AddChannelEvent(const ChannelEvent& channelEvent) {
    channelEvents.push_back(channelEvent);
    std::ranges::stable_sort(channelEvents, IsEarlier);
    // The lowest ids go first: 101 events with a limit of 100 lose one. A negative limit counts as
    // 0. An event that sorts before all others in a full list is dropped at once, though
    // AddOrUpdate still calls it new.
    const auto excess = static_cast<std::ptrdiff_t>(channelEvents.size()) - std::max(maxChannelEvents, 0);
    if (excess > 0) {
        channelEvents.erase(channelEvents.begin(), channelEvents.begin() + excess);
    }
}

void ChannelEvents::GetAllEventsSoFar(const std::function<void(const ChannelEvent&)>& onDelegate) const {
    // A copy, since the delegate may add to the list.
    const std::vector<ChannelEvent> events = channelEvents;
    for (const ChannelEvent& channelEvent : events) {
        onDelegate(channelEvent);
    }
}

void ChannelEvents::Clear(bool notify) {
    channelEvents.clear();
    if (notify) {
        onResetChannelEvents();
    }
}

void ChannelEventsProgressionData::Clear(bool notify) {
    lastSeenEventId = 0;
    channelEvents.Clear(notify);
    waitingForEvents = true;
}

void ChannelEventsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lastSeenEventId);
}

}  // namespace grix
