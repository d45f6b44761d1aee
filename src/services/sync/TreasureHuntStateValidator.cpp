/*
 * Compares tier, highest tier and consecutive losses of each hunt in the server's message with the
 * client's hunt of the same progress id, and gathers the outcome in one bool.
 */
#include "services/sync/TreasureHuntStateValidator.h"

#include <fmt/format.h>

#include "core/logging/GrixLogger.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/caves/TreasureHuntsProgressionData.h"
#include "services/sync/PlayerStateValidator.h"

namespace grix::TreasureHuntStateValidator {

bool Validate(const TreasureHuntsProgressionData* client, const TreasureHuntStatesDto* server) {
    // The null tests come first because the later conditions dereference both pointers. True here
    // means "not compared": 2 hunts against 3 return true without a look at any of them.
    if (server == nullptr || client == nullptr || client->treasureHunts.empty() || server->treasureHunts.empty() ||
        server->treasureHunts.size() != client->treasureHunts.size()) {
        return true;
    }

    bool agree = true;
    for (const TreasureHuntStateDto& hunt : server->treasureHunts) {
        const TreasureHuntProgressionData* local = client->GetTreasureHuntProgress(hunt.treasureHuntProgressId);
        // Equal counts do not imply equal ids: a client with hunts a and b against a server with a
        // and c gets here for c, and the result becomes false.
        if (local == nullptr) {
            GrixLogger::LogDebug("Failed to validate Treasure Hunt state. Local progress not found for: {}",
                                 hunt.treasureHuntProgressId);
            agree = false;
            continue;
        }
        const std::string prefix = fmt::format("TreasureHunt (progressId: {}) ", hunt.treasureHuntProgressId);
        agree = PlayerStateValidator::Validate(prefix + "tier", local->tier, hunt.tier) && agree;
        agree = PlayerStateValidator::Validate(prefix + "highestTier", local->highestTier, hunt.highestTier) && agree;
        agree = PlayerStateValidator::Validate(prefix + "numConsecutiveLosses", local->numConsecutiveLosses,
                                               hunt.numConsecutiveLosses) &&
                agree;
    }
    return agree;
}

}  // namespace grix::TreasureHuntStateValidator
