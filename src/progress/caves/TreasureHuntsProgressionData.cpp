/*
 * Saves and looks up the player's place on each hunt's ladder. The loss count is read through the
 * record lookup, so a hunt without a record counts as zero losses.
 */
#include "progress/caves/TreasureHuntsProgressionData.h"

#include "base/Archive.h"

namespace grix {

void TreasureHuntProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHuntProgressId, tier, highestTier, numConsecutiveLosses);
}

void TreasureHuntsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, treasureHunts);
}

const TreasureHuntProgressionData* TreasureHuntsProgressionData::GetTreasureHuntProgress(
    const std::string& treasureHuntProgressId) const {
    const auto found = treasureHunts.find(treasureHuntProgressId);
    // Points at the map's own entry, so don't keep it across a Reset or a new server state.
    return found != treasureHunts.end() ? &found->second : nullptr;
}

int TreasureHuntsProgressionData::GetNumConsecutiveLosses(const std::string& treasureHuntProgressId) const {
    const TreasureHuntProgressionData* progress = GetTreasureHuntProgress(treasureHuntProgressId);
    return progress != nullptr ? progress->numConsecutiveLosses : 0;
}

}  // namespace grix
