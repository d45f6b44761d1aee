/*
 * Connects a map location to its translated name and to its config, both looked up anew at each
 * call, so nothing here goes stale when the running content changes.
 */
#include "content/catalogue/Location.h"

#include "content/GameConfig.h"
#include "content/RunningContent.h"
#include "core/text/LocalizationUtil.h"

namespace grix {

std::string Location::GetDisplayName() const {
    return LocalizationUtil::GetString(displayName);
}

const LocationConfig* Location::GetConfig() const {
    const GameConfig* gameConfig = RunningContent::Get();
    // Having no running content is a normal case, answered with null before any lookup and without
    // an error from here.
    return gameConfig != nullptr ? GetConfig(*gameConfig) : nullptr;
}

const LocationConfig* Location::GetConfig(const GameConfig& gameConfig) const {
    return gameConfig.GetLocation(id);
}

void Location::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, displayName, locationMarkerId, forceAllUnitsUnlocked, visibility, afterCompleteState);
    GRIX_FIELDS(archive, isUnderground, hidePathToThisLocation, pathCurveOffset, pathCurveOffsetHeight);
    GRIX_FIELDS(archive, pathCurveToChestOffset, pathCurveToChestOffsetHeight, pathCurveToChestLineOffset);
    GRIX_FIELDS(archive, offsetToLineConnectionPoint);
}

}  // namespace grix
