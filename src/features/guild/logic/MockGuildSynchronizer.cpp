/*
 * Builds the bulletin answer locally and hands it to the callback before the call returns.
 */
#include "features/guild/logic/MockGuildSynchronizer.h"

#include "messages/responses/GuildResponses.h"
#include "progress/guild/GuildProgressionData.h"

namespace grix {

void MockGuildSynchronizer::SetGuildBulletin(const std::string& /*guildId*/, const std::string& /*message*/,
                                             EventCallback<SetGuildBulletinResponseDto> callback) {
    SetGuildBulletinResponseDto answer;
    // One past the last seen id, so 41 gives 42; the stored id stays unchanged.
    answer.guildEventsState.emplace().guildEventId = guildProgressionData.guildEvents.lastSeenEventId + 1;
    if (callback) {
        callback(std::move(answer), std::nullopt);
    }
}

}  // namespace grix
