#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "messages/channels/ChannelEventDto.h"

namespace grix {

/// The pushed events of each channel, kept while the server runs, and the long polls that wait for them. Safe from any
/// thread: polls wait on the HTTP threads, never on the rules thread.
class ServerChannels {
public:
    /// The channel of one user's own events, kept under this name; each user's client asks for it, and is answered,
    /// as `kOwnChannel`.
    static std::string UserChannel(const std::string& userId) { return "user." + userId; }
    static constexpr const char* kOwnChannel = "user";

    /// Adds an event with the channel's next sequence number and wakes the polls.
    void Push(const std::string& channel, const std::string& type, std::string dataJson, int64_t nowMs);

    /// The events newer than the sequence numbers asked for, of the channels named (`kOwnChannel` for the user's
    /// own, and never another user's), as soon as there are any or when the time is up (then none). `Stop` ends every
    /// wait at once.
    GetChannelEventsResponseDto Wait(const std::string& userId, const GetChannelEventsRequestDto& request,
                                     std::chrono::milliseconds limit);

    /// The sequence number of the channel's newest event; 0 before its first.
    int64_t LastSeq(const std::string& channel) const;

    void Stop();

private:
    GetChannelEventsResponseDto Newer(const std::string& userId, const GetChannelEventsRequestDto& request) const;

    /// At most this many events are kept for each channel.
    static constexpr size_t kKept = 200;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::vector<ChannelEventDto>> channels;
    bool stopped = false;
};

}  // namespace grix
