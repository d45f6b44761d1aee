#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "progress/channels/ChannelEvent.h"

namespace grix {

class Archive;

GRIX_ENUM(LongPollingChannelType, Default, GuildChallenge);

/// The newest events of one channel, in the order of their ids and each only once.
struct ChannelEvents {
    int maxChannelEvents = 100;
    std::vector<ChannelEvent> channelEvents;

    Event<> onResetChannelEvents;
    Event<> onAllChannelEventsProcessed;
    /// Raised for every event that arrives, repeats included.
    Event<const ChannelEvent&> onChannelEvent;

    /// Returns whether the event is new.
    bool AddOrUpdate(const ChannelEvent& channelEvent, bool canUpdate);
    /// Null for an unknown id; valid until the list next changes.
    ChannelEvent* GetChannelEvent(int64_t channelEventId);
    /// Stores it without telling anyone.
    void AddChannelEvent(const ChannelEvent& channelEvent);

    /// Subscribes the method exactly once, however often it is called.
    template <class Owner, class Method>
    void RegisterOnChannelEventDelegate(Owner* owner, Method method, bool sendAllEventsSoFar) {
        onChannelEvent.Unsubscribe(owner, method);
        onChannelEvent.Subscribe(owner, method);
        if (sendAllEventsSoFar) {
            GetAllEventsSoFar(std::bind_front(method, owner));
        }
    }

    template <class Owner, class Method>
    void UnregisterOnChannelEventDelegate(Owner* owner, Method method) {
        onChannelEvent.Unsubscribe(owner, method);
    }

    void GetAllEventsSoFar(const std::function<void(const ChannelEvent&)>& onDelegate) const;
    void OnBatchProcessed() const { onAllChannelEventsProcessed(); }
    void Clear(bool notify);
};

/// One channel's events and how far the player has read them. Only the latter is saved.
struct ChannelEventsProgressionData {
    int64_t lastSeenEventId = 0;
    LongPollingChannelType channelType = LongPollingChannelType::Default;
    std::string channelId;
    ChannelEvents channelEvents;
    /// Until the first batch arrives.
    bool waitingForEvents = true;

    void Clear(bool notify);
    bool IsSeenEvent(int64_t channelEventId) const { return lastSeenEventId >= channelEventId; }

    void Describe(Archive& archive);
};

}  // namespace grix
