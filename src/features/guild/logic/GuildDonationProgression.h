#pragma once

#include <functional>
#include <memory>

#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct RewardResult;

/// The donation to the player's guild, bought as a product; the guild hears of it from the server.
class GuildDonationProgression : public Tracked {
public:
    using OnDonateToGuild = std::function<void(const std::shared_ptr<RewardResult>&, const MaybeError&)>;

    GuildDonationProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    /// Refuses with "NOT_ALLOWED" while the guild is not known.
    void DonateToGuild(OnDonateToGuild onDonateToGuild, bool cheat);

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
};

}  // namespace grix
