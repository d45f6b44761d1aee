#pragma once

#include <string>

#include "sdk/events/PlayerEventSender.h"

namespace grix {

struct ClaimRewardResponseDto;
struct SetGuildBulletinResponseDto;

/// The guild's way to the server for the bulletin and the guild-challenge chest, which an offline stand-in can
/// answer instead.
class IGuildSynchronizer {
public:
    virtual ~IGuildSynchronizer() = default;
    virtual void SetGuildBulletin(const std::string& guildId, const std::string& message,
                                  EventCallback<SetGuildBulletinResponseDto> callback) = 0;
    virtual void ClaimGuildChallengeChest(const std::string& guildId,
                                          EventCallback<ClaimRewardResponseDto> callback) = 0;
};

}  // namespace grix
