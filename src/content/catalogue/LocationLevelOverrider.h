#pragma once

#include <functional>
#include <vector>

#include "content/ZTContentAsset.h"

namespace grix {

struct Level;
struct Location;
struct LocationConfig;
struct Universe;

/// A level that stands in for a location's own, to teach what the player has unlocked but not yet been shown.
struct LocationLevelOverride {
    const Location* location = nullptr;
    const Level* overrideLevel = nullptr;
    bool ifWallTutorialNotCompleted = false;
    bool ifLargeUnitTutorialNotCompleted = false;
    bool ifSunBurstTutorialNotCompleted = false;

    void Describe(Archive& archive);
};

struct LocationLevelOverrides : ZTContentAsset {
    std::vector<LocationLevelOverride> overrides;

    void Describe(Archive& archive) override;
};

/// Decides which override applies. The composition root owns one; while it exists, every
/// LocationConfigExtension::GetEncounter asks it.
class LocationLevelOverrider {
public:
    /// Each is true when the feature is unlocked and its override level has not been completed.
    struct PendingLessons {
        bool largeUnits = false;
        bool walls = false;
        bool sunBurst = false;
    };

    /// The lessons come from the first-time experience (FtueProgression::GetPendingLessons).
    LocationLevelOverrider(const Universe& universe, std::function<PendingLessons()> getPendingLessons);
    LocationLevelOverrider(const LocationLevelOverrider&) = delete;
    LocationLevelOverrider& operator=(const LocationLevelOverrider&) = delete;
    ~LocationLevelOverrider();

    /// The one that was made last, or null.
    static const LocationLevelOverrider* Current();

    /// The override that teaches most of what is pending, the earlier on a tie; null when none teaches anything.
    const LocationLevelOverride* GetLevelOverride(const LocationConfig* location) const;
    static const LocationLevelOverride* GetLevelOverride(const LocationConfig* location, const Universe& universe,
                                                         const PendingLessons& lessons);

private:
    const Universe& universe;
    std::function<PendingLessons()> getPendingLessons;
};

}  // namespace grix
