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
    std::vector<ChannelDto> asked = request.channels;
    const std::string own = UserChannel(userId);
    if (std::ranges::find(asked, own, &ChannelDto::name) == asked.end()) {
        asked.push_back(ChannelDto{.name = own, .seq = 0});
    }
    for (const ChannelDto& channel : asked) {
        const auto found = channels.find(channel.name);
        if (found == channels.end()) {
            continue;
        }
        std::vector<ChannelEventDto> newer;
        for (const ChannelEventDto& event : found->second) {
            if (event.seq > channel.seq) {
                newer.push_back(event);
            }
        }
        if (!newer.empty()) {
            response.events[channel.name] = std::move(newer);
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

void ServerChannels::Stop() {
    {
        const std::lock_guard lock(mutex);
        stopped = true;
    }
    changed.notify_all();
}

}  // namespace grix
