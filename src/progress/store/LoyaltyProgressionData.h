#pragma once

namespace grix {

class Archive;

/// The loyalty tier that the server reports, and the last one that was celebrated. Part of UserProgressionData.
struct LoyaltyProgressionData {
    int tier = 0;
    int pointsOnTier = 0;
    int pointsToNextTier = 0;
    int lastShownTier = 0;

    void Reset(bool resetUnsyncedData);
    bool HasTieredUp() const { return lastShownTier < tier; }
    void SetTieredUp() { lastShownTier = tier; }

    void Describe(Archive& archive);
};

}  // namespace grix
