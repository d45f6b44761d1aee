#pragma once

namespace grix {

class UserProgression;
struct UnitTypeConfig;

// The unit utilities that need the progression facade; the rest are in progress/units/UnitUtils.h.
namespace UnitUtils {

/// Whether the owned unit's rank-up gold can be paid, missing gold bought with diamonds.
bool CanAffordToRankUp(const UnitTypeConfig* unit, UserProgression& userProgression);

/// Whether the owned unit's rank-up gold can be paid once the gold of filling its empty rune slots, which the rank-up
/// needs filled first, has been spent; missing gold bought with diamonds.
bool CanAffordToFillSlotsAndRankUp(const UnitTypeConfig* unit, UserProgression& userProgression);

}  // namespace UnitUtils
}  // namespace grix
