#pragma once

#include "base/Event.h"
#include "engine/scene/Routine.h"

namespace grix {

/// Fast-forward and slow motion. Its sequences survive scene changes; when two overlap, the last to write in a frame
/// wins.
class TimeScaler {
public:
    static TimeScaler& Get();

    /// For the sound: whether it is fast-forwarding, and the pitch that the mixer's "MasterPitch" takes next.
    static inline StaticEvent<bool, float> onFastForward;

    void SetTimeScale(float timeScale, bool updateShaders = false);
    /// A pitch of exactly 1 ends the sound's fast-forward. The pitch goes to the mixer's "MasterPitch".
    void FastForward(float factor, float audioPitch);

    /// Eases to the scale, holds it and eases back to 1, in 15, 70 and 15 per cent of the duration.
    void StartSlowMoSequence(float targetTimeScale, float realTimeDuration);
    void TweenTo(float targetTimeScale, float realTimeDuration);

    Routine BounceTimeScale(float targetScale, float time);
    Routine TweenTimeScale(float targetScale, float time);

private:
    TimeScaler() = default;
};

}  // namespace grix
