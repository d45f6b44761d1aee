#pragma once

#include "features/guild/logic/IGuildSynchronizer.h"

namespace grix {

class GameEventService;

/// Sends the bulletin and the guild-challenge chest claim as game events.
class GuildSynchronizer : public IGuildSynchronizer {
public:
    explicit GuildSynchronizer(GameEventService& gameEventService) : gameEventService(gameEventService) {}

    void SetGuildBulletin(const std::string& guildId, const std::string& message,
                          EventCallback<SetGuildBulletinResponseDto> callback) override;
    void ClaimGuildChallengeChest(const std::string& guildId, EventCallback<ClaimRewardResponseDto> callback) override;

private:
    GameEventService& gameEventService;
};

}  // namespace grix
