/*
 * Collects channel additions and removals and announces them later. AddOrUpdateChannel and
 * RemoveChannel only change the map and its flags; Update turns the flags into onChannelAdded and
 * then onChannelRemoved calls. A claimed channel that is removed and added again before the next
 * Update keeps its entry and its events, and raises neither.
 */
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"

#include <vector>

#include "core/logging/GrixLogger.h"

namespace grix {

void DynamicLongPollingChannelsProgressionData::AddOrUpdateChannel(
    std::shared_ptr<LongPollingChannelData> longPollingChannelData, LongPollingChannelType type, int maxEvents,
    std::shared_ptr<ChannelEventsProgressionData> channelEventsProgressionData) {
    if (longPollingChannelData == nullptr) {
        return;
    }
    // Copied because the pointer is moved from below, while the id is still needed as the key and
    // for the log.
    const std::string channelId = longPollingChannelData->channelId;
    if (ChannelInfo* known = channels.Find(channelId)) {
        known->longPollingChannelData = std::move(longPollingChannelData);
        // A lower limit trims nothing yet; the list is cut when the next new event is stored.
        known->events->channelEvents.maxChannelEvents = maxEvents;
        known->events->channelType = type;
        known->type = type;
        // Withdraws a pending removal. isClaimed stays as it is, so an announced channel is not
        // announced twice and an unannounced one still gets its turn in Update.
        if (known->removed) {
            known->removed = false;
            GrixLogger::LogDevDebug("DynamicLongPollingChannelsProgressionData.Channel un-tagged for removal: {}",
                                    channelId);
        }
        return;
    }
    if (channelEventsProgressionData == nullptr) {
        channelEventsProgressionData = std::make_shared<ChannelEventsProgressionData>();
        channelEventsProgressionData->channelId = channelId;
        channelEventsProgressionData->channelType = type;
    }
    // Applies to a record that was handed in as well, whose own id and type stay as the caller set
    // them.
    channelEventsProgressionData->channelEvents.maxChannelEvents = maxEvents;
    channels.insert_or_assign(channelId, ChannelInfo{.type = type,
                                                     .longPollingChannelData = std::move(longPollingChannelData),
                                                     .events = std::move(channelEventsProgressionData)});
    GrixLogger::LogDevDebug("DynamicLongPollingChannelsProgressionData.Channel added: {}", channelId);
}

void DynamicLongPollingChannelsProgressionData::RemoveChannel(std::string_view channelId) {
    ChannelInfo* known = channels.Find(channelId);
    if (known == nullptr) {
        return;
    }
    GrixLogger::LogDevDebug("DynamicLongPollingChannelsProgressionData.Channel tagged for removal: {}", channelId);
    // The entry stays in the map, and can still be looked up, until Update erases it.
    known->removed = true;
}

void DynamicLongPollingChannelsProgressionData::Update() {
    // The ids are gathered before any handler runs, because a handler that changed the map would
    // upset the loop over it.
    std::vector<std::string> claimed;
    std::vector<std::string> removed;
    for (auto& [channelId, channel] : channels) {
        if (channel.removed) {
            removed.push_back(channelId);
        } else if (!channel.isClaimed) {
            // Set before the handlers run, so that an Update called from inside one does not
            // announce the channel again.
            channel.isClaimed = true;
            claimed.push_back(channelId);
        }
    }
    for (const std::string& channelId : claimed) {
        const ChannelInfo* channel = channels.Find(channelId);
        // An earlier handler may have caused the channel to leave the map.
        if (channel == nullptr) {
            continue;
        }
        GrixLogger::LogDevDebug("DynamicLongPollingChannelsProgressionData.Channel claimed: {}", channelId);
        // Copies, since a handler may change the map.
        const ChannelInfo info = *channel;
        onChannelAdded(info.events, info.longPollingChannelData, info.type);
    }
    for (const std::string& channelId : removed) {
        const ChannelInfo* channel = channels.Find(channelId);
        if (channel == nullptr) {
            continue;
        }
        const ChannelInfo info = *channel;
        // Erased before the announcement, so a handler no longer finds the channel, and one that
        // adds it again gets a fresh entry.
        channels.erase(channelId);
        GrixLogger::LogDevDebug("DynamicLongPollingChannelsProgressionData.Channel claimed ({}) removed: {}",
                                info.isClaimed ? "True" : "False", channelId);
        // A channel that was added and removed between two Updates was never announced, so it goes
        // silently.
        if (info.isClaimed) {
            onChannelRemoved(info.events, info.longPollingChannelData, info.type);
        }
    }
}

std::shared_ptr<LongPollingChannelData> DynamicLongPollingChannelsProgressionData::GetLongPollingChannelData(
    std::string_view channelId) const {
    const ChannelInfo* channel = channels.Find(channelId);
    return channel != nullptr ? channel->longPollingChannelData : nullptr;
}

std::shared_ptr<ChannelEventsProgressionData> DynamicLongPollingChannelsProgressionData::GetEvents(
    std::string_view channelId) const {
    const ChannelInfo* channel = channels.Find(channelId);
    return channel != nullptr ? channel->events : nullptr;
}

}  // namespace grix
