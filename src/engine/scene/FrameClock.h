#pragma once

#include <cstdint>

namespace grix::engine {

/// The state behind the Time functions, in double precision so that a long run does not lose its frames. Internal to
/// the scene code.
struct FrameClock {
    /// A longer frame counts as this long on the scaled clock, so that a stall does not end in a flood of fixed steps.
    static constexpr float kLongestFrame = 1.0f / 3;

    double scaledTime = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double sceneLoadTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 1.0f / 60;
    float scale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    void BeginFrame(float seconds);
    /// Moves the fixed clock on by one step if one is due.
    bool TakeFixedStep();

    /// Forgives the rounding of frame lengths: sixty frames of 1/60 s do reach one second.
    static bool HasReached(double now, double time) { return now >= time - 1e-6; }
};

inline FrameClock frameClock;

}  // namespace grix::engine
