#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace grix {

class Archive;

/// The developers' switches that travel with the save, because the server knows them too.
struct DebugProgressionData {
    /// Time travel.
    int64_t offsetBySeconds = 0;
    bool noLiveEvents = false;
    bool noOffers = false;
    std::string timeScaleStartOn;
    std::optional<int64_t> timeScale;
    bool autoMigrateOffers = false;

    void Describe(Archive& archive);
    void OnLoad() const { UpdateTimeTravel(); }
    /// Also brings the clock back to the present.
    void Reset();
    /// Moves the game's clock by the offset.
    void UpdateTimeTravel() const;
};

}  // namespace grix
