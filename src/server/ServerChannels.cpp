#include "server/ServerChannels.h"

#include <algorithm>

#include <fmt/format.h>

namespace grix {

void ServerChannels::Push(const std::string& channel, const std::string& type, std::string dataJson, int64_t nowMs) {
    {
        const std::lock_guard lock(mutex);
        std::vector<ChannelEventDto>& events = channels[channel];
        const int64_t seq = events.empty() ? 1 : events.back().seq + 1;
        ChannelEventDto event;
        event.timestamp = fmt::format("{}", nowMs);
        event.eventId = fmt::format("{}.{}", channel, seq);
        event.seq = seq;
        event.type = type;
        event.data = RawJson{std::move(dataJson)};
        events.push_back(std::move(event));
        if (events.size() > kKept) {
            events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(events.size() - kKept));
        }
    }
    changed.notify_all();
}

GetChannelEventsResponseDto ServerChannels::Newer(const std::string& userId,
                                                  const GetChannelEventsRequestDto& request) const {
    GetChannelEventsResponseDto response;
    const auto newer = [this, &response](const std::string& stored, const std::string& answered, int64_t seq) {
        const auto found = channels.find(stored);
        if (found == channels.end()) {
            return;
        }
        std::vector<ChannelEventDto> events;
        for (const ChannelEventDto& event : found->second) {
            if (event.seq > seq) {
                events.push_back(event);
            }
        }
        if (!events.empty()) {
            response.events[answered] = std::move(events);
        }
    };
    for (const ChannelDto& channel : request.channels) {
        if (channel.name == kOwnChannel) {
            // The user's own channel, after the last event that its client has.
            newer(UserChannel(userId), kOwnChannel, channel.seq);
        } else if (!channel.name.starts_with(std::string(kOwnChannel) + ".")) {
            // Another user's own channel is not for this one to read.
            newer(channel.name, channel.name, channel.seq);
        }
    }
    return response;
}

GetChannelEventsResponseDto ServerChannels::Wait(const std::string& userId, const GetChannelEventsRequestDto& request,
                                                 std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    GetChannelEventsResponseDto response;
    changed.wait_for(lock, limit, [&] {
        response = Newer(userId, request);
        return stopped || response.HasEvents();
    });
    return response;
}

int64_t ServerChannels::LastSeq(const std::string& channel) const {
    const std::lock_guard lock(mutex);
    const auto found = channels.find(channel);
    return found == channels.end() || found->second.empty() ? 0 : found->second.back().seq;
}

void ServerChannels::Stop() {
    {
        const std::lock_guard lock(mutex);
        stopped = true;
    }
    changed.notify_all();
}

}  // namespace grix
