#pragma once

#include "features/guild/logic/IGuildSynchronizer.h"

namespace grix {

struct GuildProgressionData;

/// Stands in for the server when playing without one: a bulletin is answered at once as one new guild event.
class MockGuildSynchronizer : public IGuildSynchronizer {
public:
    explicit MockGuildSynchronizer(GuildProgressionData& guildProgressionData)
        : guildProgressionData(guildProgressionData) {}

    /// The message is not kept.
    void SetGuildBulletin(const std::string& guildId, const std::string& message,
                          EventCallback<SetGuildBulletinResponseDto> callback) override;
    void ClaimGuildChallengeChest(const std::string& /*guildId*/,
                                  EventCallback<ClaimRewardResponseDto> /*callback*/) override {}

private:
    GuildProgressionData& guildProgressionData;
};

}  // namespace grix
