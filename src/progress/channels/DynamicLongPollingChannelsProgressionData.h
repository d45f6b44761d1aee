#pragma once

#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "progress/channels/ChannelEventsProgressionData.h"
#include "progress/channels/LongPollingChannelData.h"

namespace grix {

/// The channels that come and go while the game runs, such as that of a guild challenge. Changes are collected, and
/// announced to the dispatcher by Update. Part of UserProgressionData; not saved.
struct DynamicLongPollingChannelsProgressionData {
    struct ChannelInfo {
        /// The dispatcher has been told of it.
        bool isClaimed = false;
        /// It goes with the next Update.
        bool removed = false;
        LongPollingChannelType type = LongPollingChannelType::Default;
        // Both are shared with whoever added the channel, and never null.
        std::shared_ptr<LongPollingChannelData> longPollingChannelData;
        std::shared_ptr<ChannelEventsProgressionData> events;
    };

    using ChannelChanged = Event<const std::shared_ptr<ChannelEventsProgressionData>&,
                                 const std::shared_ptr<LongPollingChannelData>&, LongPollingChannelType>;

    OrderedMap<std::string, ChannelInfo> channels;
    ChannelChanged onChannelAdded;
    ChannelChanged onChannelRemoved;

    /// A new channel gets a record of its own unless one is given; a known one keeps the record that it has.
    void AddOrUpdateChannel(std::shared_ptr<LongPollingChannelData> longPollingChannelData, LongPollingChannelType type,
                            int maxEvents,
                            std::shared_ptr<ChannelEventsProgressionData> channelEventsProgressionData = nullptr);
    void RemoveChannel(std::string_view channelId);
    /// Once a frame.
    void Update();

    // Null for an unknown channel.
    std::shared_ptr<LongPollingChannelData> GetLongPollingChannelData(std::string_view channelId) const;
    std::shared_ptr<ChannelEventsProgressionData> GetEvents(std::string_view channelId) const;
    bool HasChannel(std::string_view channelId) const { return channels.contains(channelId); }
};

}  // namespace grix
