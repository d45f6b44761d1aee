#pragma once

#include <string>

#include "base/DateTime.h"
#include "sdk/events/GameEvent.h"

namespace grix {

class BuildSettings;
class Settings;

/// Makes the SDK's game event from a request: a new id, the versions, the developer flags and the creation time.
class GameEventConverter {
public:
    GameEventConverter(const BuildSettings& buildSettings, const Settings& settings)
        : buildSettings(buildSettings), settings(settings) {}

    /// Throws `std::invalid_argument` when the universe or the game-config version is missing.
    GameEvent AddEventIdAndTranslateToSdkGameEvent(const std::string& gameEventType, const std::string& universeHash,
                                                   const std::string& gameConfigHash,
                                                   const std::string& multiConfigHash, bool cheatOverrideGameConfig,
                                                   bool cheatOverrideMultiConfig, std::string eventRequestData,
                                                   bool cheat, bool canAge, DateTime createdOn,
                                                   EventCallbackRaw callback) const;

private:
    const BuildSettings& buildSettings;
    const Settings& settings;
};

}  // namespace grix
