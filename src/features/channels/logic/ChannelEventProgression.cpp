/*
 * Keeps the event stores of the polled channels by id and passes what the poller receives to
 * listeners. Channels come in through AddChannel, called directly or when the dynamic channel data
 * reports a new one, and each is registered with the poller. A received batch goes through
 * OnChannelEventsReceived, which parses each event, puts it into the channel's store and tells
 * listeners only if it is new. Listeners register either for one channel id or for a channel type,
 * and are known by their owner pointer.
 */
#include "features/channels/logic/ChannelEventProgression.h"

#include <algorithm>

#include "base/Bind.h"
#include "base/DateTime.h"
#include "core/logging/GrixLogger.h"
#include "core/time/DateTimeExtension.h"
#include "features/channels/logic/ChannelEventParser.h"
#include "features/channels/logic/ChannelPoller.h"
#include "messages/channels/ChannelEventDto.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"
#include "progress/channels/LongPollingChannelData.h"
#include "progress/guild/GuildProgressionData.h"

namespace grix {
namespace {

bool HasListener(const std::vector<ChannelEventProgression::OnChannelEvent>& listeners, const void* owner) {
    return std::ranges::any_of(listeners, [owner](const auto& listener) { return listener.owner == owner; });
}

// A null list means that nobody has registered for the channel or type. Since a copy is walked, a
// listener removed by an earlier one is still told of this event, and one added meanwhile hears
// only of later events.
void Notify(const std::vector<ChannelEventProgression::OnChannelEvent>* listeners, const ChannelEvent& event) {
    if (listeners == nullptr) {
        return;
    }
    // Listeners may come and go while they are told.
    const std::vector<ChannelEventProgression::OnChannelEvent> snapshot = *listeners;
    for (const auto& listener : snapshot) {
        if (listener.callback) {
            listener.callback(event);
        }
    }
}

/// A time that is not a number is none, not the end of the batch.
std::optional<DateTime> ParseTimestamp(const std::string& millis) {
    try {
        return StringExtension::ToDateTimeUtcFromUnixMs(millis);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

ChannelEventProgression::ChannelEventProgression(UserProgression& userProgression,
                                                 UserProgressionData& userProgressionData, ChannelPoller& channelPoller)
    : userProgression(userProgression), userProgressionData(userProgressionData), channelPoller(channelPoller) {
    // From here on the dynamic data drives the channel list: its two signals add and remove
    // channels both here and in the poller.
    DynamicLongPollingChannelsProgressionData& dynamicChannels = userProgressionData.dynamicLongPollingChannels;
    dynamicChannels.onChannelAdded.Subscribe(this, &ChannelEventProgression::OnDynamicChannelAdded);
    dynamicChannels.onChannelRemoved.Subscribe(this, &ChannelEventProgression::OnDynamicChannelRemoved);
}

void ChannelEventProgression::AddChannel(const std::shared_ptr<ChannelEventsProgressionData>& channel) {
    if (channel == nullptr) {
        GrixLogger::LogError("Adding null channel");
        return;
    }
    if (channel->channelId.empty()) {
        GrixLogger::LogError("Adding channel with null channelId");
        return;
    }
    if (channels.contains(channel->channelId)) {
        // The first store stays: its listeners and events are the ones in use.
        GrixLogger::LogError("Can't add channel, already existing: {}", channel->channelId);
        return;
    }
    // Stored before the poller learns of the channel, because OnChannelEventsReceived drops a
    // batch whose id has no store.
    channels[channel->channelId] = channel;
    channelPoller.AddChannel(channel->channelId, Bind(this, &ChannelEventProgression::OnChannelEventsReceived));
}

void ChannelEventProgression::Update() {
    userProgressionData.dynamicLongPollingChannels.Update();
}

void ChannelEventProgression::AddListener(LongPollingChannelType type, OnChannelEvent listener) {
    if (!listener.callback) {
        return;
    }
    std::vector<OnChannelEvent>& listeners = typeListeners[type];
    // The check only logs. A second listener of the same owner is still added, and both are called
    // for each new event.
    if (HasListener(listeners, listener.owner)) {
        GrixLogger::LogError("Added duplicate listener for type: {}", type);
    }
    listeners.push_back(std::move(listener));
}

void ChannelEventProgression::AddListener(const std::string& channelId, OnChannelEvent listener,
                                          bool sendAllOldEvents) {
    if (!listener.callback || channelId.empty()) {
        return;
    }
    std::vector<OnChannelEvent>& listeners = channelListeners[channelId];
    if (HasListener(listeners, listener.owner)) {
        GrixLogger::LogError("Added duplicate listener");
    }
    // Copied, not moved, since the callback is needed again below for the old events.
    listeners.push_back(listener);
    if (sendAllOldEvents) {
        // A listener may register before its channel exists. There is nothing to replay then, but
        // it stays in the list and hears the events once the channel is added.
        if (const ChannelEventsProgressionData* store = GetChannel(channelId)) {
            store->channelEvents.GetAllEventsSoFar(listener.callback);
        }
    }
}

void ChannelEventProgression::Remove(const void* owner) {
    // Goes through the lists of every channel id. Listeners registered for a channel type are kept
    // in another map and stay.
    for (auto& [id, listeners] : channelListeners) {
        std::erase_if(listeners, [owner](const OnChannelEvent& listener) { return listener.owner == owner; });
    }
}

void ChannelEventProgression::Remove(const std::string& channelId, const void* owner) {
    if (std::vector<OnChannelEvent>* listeners = channelListeners.Find(channelId)) {
        std::erase_if(*listeners, [owner](const OnChannelEvent& listener) { return listener.owner == owner; });
    }
}

void ChannelEventProgression::OnDynamicChannelAdded(
    const std::shared_ptr<ChannelEventsProgressionData>& channel,
    const std::shared_ptr<LongPollingChannelData>& longPollingChannelData, LongPollingChannelType type) {
    static_cast<void>(type);
    AddChannel(channel);
    // AddChannel has already logged these two cases and refused the channel; the check is repeated
    // because the lines below need a valid id.
    if (channel == nullptr || channel->channelId.empty()) {
        return;
    }
    // The start sequence is set before the channel is enabled, so that polling begins at the
    // wanted event. Without polling data the poller keeps the sequence it has.
    if (longPollingChannelData != nullptr) {
        channelPoller.UpdateChannelSequence(
            channel->channelId, GetChannelStartSeq(*longPollingChannelData, channel->channelEvents.maxChannelEvents));
    }
    channelPoller.SetChannelEnabled(channel->channelId, true);
}

void ChannelEventProgression::OnDynamicChannelRemoved(
    const std::shared_ptr<ChannelEventsProgressionData>& channel,
    const std::shared_ptr<LongPollingChannelData>& longPollingChannelData, LongPollingChannelType type) {
    static_cast<void>(type);
    std::string channelId;
    // Either argument can supply the id. With neither it stays empty, and no store is erased, as
    // AddChannel refuses empty ids.
    if (channel != nullptr) {
        channelId = channel->channelId;
    } else if (longPollingChannelData != nullptr) {
        channelId = longPollingChannelData->channelId;
    }
    RemoveChannel(channelId);
}

// Drops the store and the polling but leaves the listeners of this id, which are told again if a
// channel with the same id is added later.
void ChannelEventProgression::RemoveChannel(const std::string& channelId) {
    GrixLogger::LogDebug("Removing channel {}", channelId);
    channels.erase(channelId);
    channelPoller.RemoveChannel(channelId);
}

int64_t ChannelEventProgression::GetChannelStartSeq(const LongPollingChannelData& channelData, int maxEvents) {
    // Goes back from the last event by as many as the store holds, but not below zero. With 100
    // events at most, a last id of 250 starts at 150, and a last id of 30 starts at 0 instead of
    // -70.
    return std::max<int64_t>(0, channelData.lastEventId - maxEvents);
}

// The map keeps ownership: the pointer is for use at once, as removing the channel can destroy the
// store. An unknown id gives null.
ChannelEventsProgressionData* ChannelEventProgression::GetChannel(const std::string& channelId) const {
    const std::shared_ptr<ChannelEventsProgressionData>* store = channels.Find(channelId);
    return store != nullptr ? store->get() : nullptr;
}

void ChannelEventProgression::OnChannelEventsReceived(const std::string& fromChannelId,
                                                      const std::vector<ChannelEventDto>& channelEvents) {
    if (!channelEvents.empty()) {
        GrixLogger::LogDebug("Got {} events from channel {}", channelEvents.size(), fromChannelId);
    }
    // Held for the batch, whatever the listeners do to the channel list.
    const std::shared_ptr<ChannelEventsProgressionData>* found = channels.Find(fromChannelId);
    if (found == nullptr || *found == nullptr) {
        GrixLogger::LogError("Got channel events for missing channel: {}", fromChannelId);
        return;
    }
    const std::shared_ptr<ChannelEventsProgressionData> store = *found;
    // Cleared for an empty batch too: an answer without events also ends the waiting.
    store->waitingForEvents = false;
    bool touchedGuild = false;
    for (const ChannelEventDto& eventDto : channelEvents) {
        // Moved on before parsing, so an event of unknown type or with an unreadable body does not
        // hold back the channel's sequence.
        channelPoller.UpdateChannelSequence(fromChannelId, eventDto.seq);
        ChannelEventType type = ChannelEventParser::ParseChannelEventType(eventDto.type);
        // Chat on the guild channel becomes Unknown without the warning below, which is for names
        // that the parser does not know. It then gets no data, but still goes on to the store and
        // the listeners.
        if (type == ChannelEventType::Chat && fromChannelId == "guild") {
            // Chat comes on its own channel.
            type = ChannelEventType::Unknown;
        } else if (type == ChannelEventType::Unknown) {
            GrixLogger::LogWarning("Got event of unknown type {} for channel {}", eventDto.type, fromChannelId);
        }
        std::shared_ptr<const ChannelEventDataDto> data = ChannelEventParser::ParseChannelEventData(eventDto, type);
        // Unknown has no data by rule, so null is worth a warning only for the other types. The
        // event is passed on either way, and listeners must be ready for null data and for a
        // missing timestamp.
        if (data == nullptr && type != ChannelEventType::Unknown) {
            GrixLogger::LogWarning("Failed to parse channel event data for type {} with data {} for channel {}",
                                   eventDto.type, eventDto.data.text, fromChannelId);
        }
        const ChannelEvent channelEvent{.type = type,
                                        .channelId = fromChannelId,
                                        .channelEventId = eventDto.seq,
                                        .timestamp = ParseTimestamp(eventDto.timestamp),
                                        .data = std::move(data)};
        AddNewGuildEventAndNotify(*store, channelEvent, true);
        if (userProgressionData.guild.GetGuildState() != nullptr) {
            touchedGuild = true;
        }
    }
    // Called once after the whole batch, not per event, and only if guild state was present after
    // at least one event; an empty batch never gets here with the flag set.
    if (touchedGuild) {
        store->channelEvents.OnBatchProcessed();
    }
}

void ChannelEventProgression::AddNewGuildEventAndNotify(ChannelEventsProgressionData& store,
                                                        const ChannelEvent& channelEvent, bool canUpdate) {
    // Outside a guild, events of any channel are neither stored nor announced. The caller has
    // already moved the sequence past them.
    if (!userProgressionData.guild.IsInGuild()) {
        return;
    }
    // The store comes first, so listeners that look into it find the event there. For an event it
    // already holds, AddOrUpdate returns false and nobody is told, even if `canUpdate` let it
    // change.
    const bool isNew = store.channelEvents.AddOrUpdate(channelEvent, canUpdate);
    if (!isNew) {
        return;
    }
    // Listeners of the channel are told before those of its type. An owner registered in both ways
    // is called twice for one event.
    Notify(channelListeners.Find(channelEvent.channelId), channelEvent);
    Notify(typeListeners.Find(store.channelType), channelEvent);
}

}  // namespace grix
