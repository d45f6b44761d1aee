#include "progress/encounters/TreasureHuntEncounter.h"

#include "base/Rounding.h"

namespace grix {

int TreasureHuntEncounter::GetGnomeDropsOnKill(int targetScore) {
    constexpr float kGnomeShareOfTarget = 0.2f;
    return TruncateToInt(static_cast<float>(targetScore) * kGnomeShareOfTarget);
}

}  // namespace grix
