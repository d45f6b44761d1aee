#pragma once

#include <functional>

#include "base/Tracked.h"

namespace grix {

class UserProgression;

/// Turns a rise of the loyalty tier, which only the server sets, into one showing of the tier-up popup. Owned by
/// UserProgression for the run.
class LoyaltyProgression : public Tracked {
public:
    explicit LoyaltyProgression(UserProgression& userProgression);

    /// True once for each rise of the tier; the caller then shows its popup.
    bool TryShowTierUpPopup();
    /// A negative tier does nothing. `onDone` runs after the server's answer.
    void Cheat_SetLoyaltyPoints(int tier, int pointsOnTier, std::function<void()> onDone);

private:
    UserProgression& userProgression;
};

}  // namespace grix
