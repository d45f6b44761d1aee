#pragma once

#include <string>

#include "content/ZTContentAsset.h"
#include "content/world/LocationConfig.h"

namespace grix {

class GameConfig;

/// How a location is named and drawn on the world map. Its battles are in the `LocationConfig` of the same id.
struct Location : ZTContentAsset {
    GRIX_NESTED_ENUM(Visibility, ShowWithArea, ShowWhenReached, AlwaysShow, ShowWhenPlayable);

    std::string id;
    /// A term key.
    std::string displayName;
    /// Its marker in the map's scene, which several locations may share.
    std::string locationMarkerId;
    bool forceAllUnitsUnlocked = false;
    Visibility visibility = Visibility::ShowWithArea;
    LocationConfig::AfterCompleteState afterCompleteState = LocationConfig::AfterCompleteState::Available;
    bool isUnderground = false;

    // The path that leads to it, and the one from it to its chest
    bool hidePathToThisLocation = false;
    float pathCurveOffset = 0;
    float pathCurveOffsetHeight = 0;
    float pathCurveToChestOffset = 0;
    float pathCurveToChestOffsetHeight = 0;
    float pathCurveToChestLineOffset = 0;
    float offsetToLineConnectionPoint = 0;

    std::string GetDisplayName() const;

    /// From the running game's content; null while there is none.
    const LocationConfig* GetConfig() const;
    /// A miss is logged.
    const LocationConfig* GetConfig(const GameConfig& gameConfig) const;

    void Describe(Archive& archive) override;
};

}  // namespace grix
