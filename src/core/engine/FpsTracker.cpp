#include "core/engine/FpsTracker.h"

#include "base/Rounding.h"

namespace grix {

FpsTracker::FpsTracker(TrackFps trackFps, std::string context, float startDelay, int numFrames)
    : trackFps(std::move(trackFps)), startDelay(startDelay), numFrames(numFrames), context(std::move(context)) {}

void FpsTracker::Start(float time) {
    frame = 0;
    startTime = time;
}

void FpsTracker::Update(float time) {
    if (startTime <= 0) {
        if (time > startDelay) {
            Start(time);
        }
        return;
    }
    // No time has passed if the game was paused throughout, and then there is no rate to tell.
    if (frame < numFrames && ++frame == numFrames && time > startTime) {
        trackFps(TruncateToInt(static_cast<float>(numFrames) / (time - startTime)), context);
    }
}

}  // namespace grix
