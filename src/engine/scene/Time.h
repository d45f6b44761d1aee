#pragma once

#include <cstdint>

/// The frame clocks, in seconds. They move only when the frame loop steps; main thread only.
namespace grix::engine::Time {

/// The scaled length of this frame; inside a fixed step, the length of the step.
float Delta();
float UnscaledDelta();
/// Scaled time at the start of this frame; inside a fixed step, the time of the step.
float Now();
/// Real time at the start of this frame, counted from the first frame.
float UnscaledNow();
/// Scaled time since a scene was last loaded alone.
float SinceSceneLoad();
std::int64_t FrameCount();

/// How fast scaled time runs; 0 pauses it. It drives the fixed step too: at 2, twice as many steps are taken.
float Scale();
void SetScale(float scale);

/// The scaled length of a fixed step, 1/60 at first.
float FixedDelta();
void SetFixedDelta(float seconds);
bool IsInFixedStep();

}  // namespace grix::engine::Time
