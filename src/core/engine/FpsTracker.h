#pragma once

#include <functional>
#include <string>

namespace grix {

/// Measures the frame rate once, over a number of frames after a delay. The battle scene owns one for the first battle.
class FpsTracker {
public:
    /// Where the result goes: FtueTrackingService::TrackFps.
    using TrackFps = std::function<void(int fps, const std::string& context)>;

    FpsTracker(TrackFps trackFps, std::string context, float startDelay, int numFrames);

    void Start(float time);
    /// Once per frame, with the seconds since the scene was loaded.
    void Update(float time);

private:
    TrackFps trackFps;
    float startTime = 0;
    float startDelay;
    int numFrames;
    int frame = 0;
    std::string context;
};

}  // namespace grix
