#pragma once

#include <optional>
#include <string>
#include <vector>

namespace grix {

class Archive;

/// The archer that defends a fortification.
struct ArcherConfig {
    int spawnDelay = 0;
    int strength = 0;
    int growth = 0;
    /// How many tiers a wipe lowers the archer by.
    int wipeTierReduction = 0;

    void Describe(Archive& archive);
};

/// What attackers face while the fortification has at least `minPoints`.
struct FortificationTierConfig {
    int tierIndex = 0;
    int minPoints = 0;
    std::vector<std::string> levelIds;
    int enemyLevel = 0;
    std::optional<ArcherConfig> archerConfig;

    FortificationTierConfig Clone() const { return *this; }
    /// Empty for a tier without levels.
    std::string GetRandomLevelId() const;

    void Describe(Archive& archive);
};

/// The defences of a team in the guild challenge, as tiers of rising points. The content's are for a team of 20.
struct FortificationConfig {
    std::string fortificationConfigId;
    std::vector<FortificationTierConfig> tiers;
    int maxPoints = 0;

    /// Null when the points are below every tier.
    const FortificationTierConfig* GetTier(int fortificationPoints) const;
    /// The points at the top of the next tier up (`change` of 1 or more) or down; the lowest tier is 0 points.
    int GetNewFortification(int fortificationPoints, int change) const;
    /// How many points each tier spans.
    std::vector<int> GetDeltas() const;
    FortificationConfig ScaledToMembers(int teamMembersCount) const;
    /// The archer that is left after the wipes, if any.
    std::optional<ArcherConfig> GetArcherConfig(int startTier, int numWipes) const;

    void Describe(Archive& archive);
};

}  // namespace grix
