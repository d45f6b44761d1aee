#pragma once

#include <string>

#include "base/OrderedMap.h"

namespace grix {

class Archive;

/// The player's place on the ladder of one treasure hunt, as the server last sent it.
struct TreasureHuntProgressionData {
    std::string treasureHuntProgressId;
    int tier = 0;
    int highestTier = 0;
    /// At the current tier.
    int numConsecutiveLosses = 0;

    bool operator==(const TreasureHuntProgressionData&) const = default;
    void Describe(Archive& archive);
};

/// The player's place in every treasure hunt, by hunt progress id. Replaced whole by the server's state.
struct TreasureHuntsProgressionData {
    OrderedMap<std::string, TreasureHuntProgressionData> treasureHunts;

    void Describe(Archive& archive);
    void Reset() { treasureHunts.clear(); }

    /// Null for a hunt that the server has not told of.
    const TreasureHuntProgressionData* GetTreasureHuntProgress(const std::string& treasureHuntProgressId) const;
    int GetNumConsecutiveLosses(const std::string& treasureHuntProgressId) const;
};

}  // namespace grix
