#pragma once

#include <vector>

#include "content/catalogue/Universe.h"

namespace grix {

class GameConfig;
class UserProgressionData;

/// When the rating prompt and the diamond give-away may open: after the player has completed a designed trigger
/// location whose trigger was not used yet.
namespace RatePopupTriggers {

/// The last of the triggers, in list order, on the last played location, which has an encounter completed once,
/// and whose id is not yet marked used; null when none is.
const Universe::RateMeTrigger* IsAtTriggerPoint(const std::vector<Universe::RateMeTrigger>& triggers,
                                                const UserProgressionData& userProgressionData,
                                                const GameConfig& gameConfig);

}  // namespace RatePopupTriggers

}  // namespace grix
