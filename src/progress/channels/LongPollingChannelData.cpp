/*
 * Saves a channel's id together with the position reached in it.
 */
#include "progress/channels/LongPollingChannelData.h"

#include "base/Archive.h"

namespace grix {

void LongPollingChannelData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, channelId, lastEventId);
}

}  // namespace grix
