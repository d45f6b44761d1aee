/*
 * Passes both guild requests on to the game event service with their ids and message unchanged,
 * moving the callback instead of copying it.
 */
#include "features/guild/logic/GuildSynchronizer.h"

#include "services/events/GameEventService.h"

namespace grix {

void GuildSynchronizer::SetGuildBulletin(const std::string& guildId, const std::string& message,
                                         EventCallback<SetGuildBulletinResponseDto> callback) {
    gameEventService.SetGuildBulletin(guildId, message, std::move(callback));
}

void GuildSynchronizer::ClaimGuildChallengeChest(const std::string& guildId,
                                                 EventCallback<ClaimRewardResponseDto> callback) {
    // The chest is claimed as a score reward; no check is made beforehand.
    gameEventService.ClaimGuildChallengeScoreReward(guildId, std::move(callback));
}

}  // namespace grix
