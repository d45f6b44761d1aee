#pragma once

namespace grix {

/// The root mean square of the mixed samples.
struct Loudness {
    float left = 0;
    float right = 0;

    float Total() const { return left + right; }
};

/// Steps frames for that long and measures what they mixed. Silence unless AudioSystem::OpenLoopback was called.
Loudness Listen(float seconds);

}  // namespace grix
