/*
 * Chooses a crest with a single switch over the location's type; the encounter index matters only
 * for a guild boss.
 */
#include "features/pregame/logic/CrestUtils.h"

#include "content/world/LocationConfig.h"

namespace grix::CrestUtils {

CrestType GetCrestType(const LocationConfig* location, int encounterIndex) {
    if (location == nullptr) {
        return CrestType::Normal;
    }
    switch (location->type) {
        case LocationType::Campaign:
            return CrestType::Normal;
        case LocationType::CampaignElite:
            return CrestType::Elite;
        case LocationType::CampaignBoss:
            return CrestType::Boss;
        case LocationType::TreasureCaves:
        case LocationType::TreasureCavesEvent:
            return CrestType::TreasureCaves;
        case LocationType::Bounty:
            return CrestType::Bounty;
        case LocationType::Pvp:
        case LocationType::PvpTournament:
            return CrestType::Pvp;
        case LocationType::GuildBoss:
            // Index 0 gives the boss crest, while 1, 2 and any other value give the crystal one.
            return encounterIndex == 0 ? CrestType::GuildBoss : CrestType::GuildBossCrystal;
        case LocationType::Crusade:
            return CrestType::Crusade;
        case LocationType::RainbowEvent:
            return CrestType::RainbowEvent;
        case LocationType::BossArena:
            return CrestType::BossArena;
        case LocationType::TreasureHuntEvent:
            return CrestType::TreasureHuntEvent;
        case LocationType::GuildChallenge:
            return CrestType::GuildChallenge;
        // Every type without a case of its own lands here, so a newly added location type shows
        // the boss crest until it is listed above. This differs from a missing location, which
        // gives the normal crest.
        default:
            return CrestType::Boss;
    }
}

}  // namespace grix::CrestUtils
