#pragma once

#include "sdk/web/Error.h"

namespace grix {

class UserProgression;

/// Spends rewarded-ad watch attempts against the ad cooldown.
class AdsProgression {
public:
    explicit AdsProgression(UserProgression& userProgression);

    /// No error when an attempt was spent and saved; "ADS_ON_COOLDOWN" and nothing changed otherwise.
    MaybeError UseAdWatchAttempt();

private:
    UserProgression& userProgression;
};

}  // namespace grix
