#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "progress/channels/ChannelEventsProgressionData.h"

namespace grix {

class ChannelPoller;
class UserProgression;
class UserProgressionData;
struct ChannelEventDto;
struct LongPollingChannelData;

/// Hears the guild channels and the channels that the player record announces while the game runs (a guild
/// challenge's), stores each event in its channel and tells the listeners of its channel and of its channel's type.
class ChannelEventProgression : public Tracked {
public:
    /// A listener of channel events. Listeners are told apart by the owner that they were made for.
    struct OnChannelEvent {
        const void* owner = nullptr;
        std::function<void(const ChannelEvent&)> callback;
    };

    ChannelEventProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                            ChannelPoller& channelPoller);

    /// Holds the channel's store and registers the channel with the poller, still disabled.
    void AddChannel(const std::shared_ptr<ChannelEventsProgressionData>& channel);
    /// Once a frame: the record announces the channels that came and went.
    void Update();

    /// For every channel of the type.
    void AddListener(LongPollingChannelType type, OnChannelEvent listener);
    /// For one channel; with `sendAllOldEvents` the events stored so far are passed at once, oldest first.
    void AddListener(const std::string& channelId, OnChannelEvent listener, bool sendAllOldEvents);
    /// From every channel's list; the type lists keep it.
    void Remove(const void* owner);
    void Remove(const std::string& channelId, const void* owner);

    void OnDynamicChannelAdded(const std::shared_ptr<ChannelEventsProgressionData>& channel,
                               const std::shared_ptr<LongPollingChannelData>& longPollingChannelData,
                               LongPollingChannelType type);
    void OnDynamicChannelRemoved(const std::shared_ptr<ChannelEventsProgressionData>& channel,
                                 const std::shared_ptr<LongPollingChannelData>& longPollingChannelData,
                                 LongPollingChannelType type);
    void RemoveChannel(const std::string& channelId);
    /// The sequence from which a poll brings at most `maxEvents` past events.
    static int64_t GetChannelStartSeq(const LongPollingChannelData& channelData, int maxEvents);
    void OnChannelEventsReceived(const std::string& fromChannelId, const std::vector<ChannelEventDto>& channelEvents);
    void AddNewGuildEventAndNotify(ChannelEventsProgressionData& store, const ChannelEvent& channelEvent,
                                   bool canUpdate);

    /// Null for an unknown channel.
    ChannelEventsProgressionData* GetChannel(const std::string& channelId) const;

private:
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    ChannelPoller& channelPoller;
    OrderedMap<std::string, std::shared_ptr<ChannelEventsProgressionData>> channels;
    OrderedMap<std::string, std::vector<OnChannelEvent>> channelListeners;
    OrderedMap<LongPollingChannelType, std::vector<OnChannelEvent>> typeListeners;
};

}  // namespace grix
