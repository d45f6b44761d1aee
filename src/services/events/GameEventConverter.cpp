/*
 * Decides whether an event carries developer flags, refuses it without its two required versions,
 * then builds it with a new id and a creation time in milliseconds since 1970.
 */
#include "services/events/GameEventConverter.h"

#include <stdexcept>

#include "base/Guid.h"
#include "core/time/DateTimeExtension.h"
#include "services/TrackingEnabledCalculator.h"

namespace grix {

GameEvent GameEventConverter::AddEventIdAndTranslateToSdkGameEvent(
    const std::string& gameEventType, const std::string& universeHash, const std::string& gameConfigHash,
    const std::string& multiConfigHash, bool cheatOverrideGameConfig, bool cheatOverrideMultiConfig,
    std::string eventRequestData, bool cheat, bool canAge, DateTime createdOn, EventCallbackRaw callback) const {
    const bool trackingEnabled = TrackingEnabledCalculator::IsTrackingEnabledForRequest(cheat, buildSettings, settings);
    // Stays absent for a tracked event without cheat or game-config override. Once another reason
    // applies, the multi-config override is recorded too.
    std::optional<CheatData> cheatData;
    // The multi-config overridden alone is no reason to flag the event.
    if (!trackingEnabled || cheat || cheatOverrideGameConfig) {
        cheatData = CheatData(cheat, trackingEnabled, cheatOverrideGameConfig, cheatOverrideMultiConfig);
    }
    // Both checks run before the event exists, so a throw leaves nothing to send. The multi-config
    // hash is not checked and may be empty.
    if (universeHash.empty()) {
        throw std::invalid_argument("Universe Version is null when sending game event. Crashing.");
    }
    if (gameConfigHash.empty()) {
        throw std::invalid_argument("Game Config version is null when sending game event. Crashing.");
    }
    return GameEvent(std::move(eventRequestData), NewGuid(), gameEventType,
                     DateTimeExtension::ToMillisSince1970(createdOn), universeHash, gameConfigHash, multiConfigHash,
                     canAge, std::move(cheatData), std::move(callback));
}

}  // namespace grix
