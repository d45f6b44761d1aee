#pragma once

#include <cstdint>

namespace grix {

/// How far the player's own channel has been applied. Part of UserProgressionData; not saved.
struct UserChannelEventProgressionData {
    int64_t lastUserChannelEventId = 0;
    /// The channel is polled only once a full player state has said where it stands.
    bool userChannelEnabled = false;

    void Reset() { *this = {}; }
};

}  // namespace grix
