#pragma once

#include <cstdint>
#include <string>

namespace grix {

class Archive;

/// A channel and the sequence number of the last event applied from it.
struct LongPollingChannelData {
    std::string channelId;
    int64_t lastEventId = 0;

    void Describe(Archive& archive);
};

}  // namespace grix
