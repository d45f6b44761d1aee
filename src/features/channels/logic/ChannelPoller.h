#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "messages/channels/ChannelEventDto.h"
#include "sdk/web/Error.h"

namespace grix {

class GameServices;
class Settings;

/// A channel's events as one answer of the long poll brought them: the channel id and the list, in its order.
using OnChannelEventsReceived = std::function<void(const std::string&, const std::vector<ChannelEventDto>&)>;

/// One registered channel of the poller.
struct ChannelPollData {
    bool enabled = false;
    OnChannelEventsReceived onChannelEventsReceived;
    ChannelDto channelDto;
};

/// The client's side of the long poll: the channels with their sequence numbers, the body that the SDK's long poller
/// posts, the switch that turns polling on and off, and the dispatch of each answer to its channels' handlers. The
/// long poller polls only while polling is on and some channel is enabled.
class ChannelPoller : public Tracked {
public:
    ChannelPoller(GameServices& gameServices, const Settings& settings);

    /// After each answer with events has been dispatched.
    Event<> onEventsProcessed;

    /// Registers a channel, disabled, at sequence 0.
    void AddChannel(const std::string& channelId, OnChannelEventsReceived handler);
    void RemoveChannel(const std::string& channelId);
    bool HasChannel(const std::string& channelId) const { return pollData.contains(channelId); }
    bool IsChannelEnabled(const std::string& channelId) const;
    /// Null for an unknown channel.
    const ChannelPollData* GetChannelPollData(const std::string& channelId) const { return pollData.Find(channelId); }
    /// 0 for an unknown channel.
    int64_t GetChannelSequence(const std::string& channelId) const;
    /// Enabling a channel ends the poll in flight, so that the next one asks for it too.
    void SetChannelEnabled(const std::string& channelId, bool enabled);
    /// Sets any value.
    void SetChannelSequence(const std::string& channelId, int64_t sequence);
    /// Only ever raises the sequence.
    void UpdateChannelSequence(const std::string& channelId, int64_t seq);
    void SetPollingEnabled(bool enabled);
    bool IsPollingEnabled() const { return pollingEnabled; }
    void ForceTimeout();
    bool IsAnyChannelEnabled() const;

    /// The body of the next poll: the enabled channels and the content versions as they are now.
    std::string GetPostData() const;
    void UpdateLongPollerPostData();
    void UpdateLongPollerActive();
    void OnChannelPollingDataReceived(const std::optional<std::string>& data, const MaybeError& error);

private:
    GameServices& gameServices;
    const Settings& settings;
    OrderedMap<std::string, ChannelPollData> pollData;
    bool pollingEnabled = false;
};

}  // namespace grix
