/*
 * Measures each channel by emptying the recording, stepping frames, and taking the root mean
 * square of what those frames alone recorded.
 */
#include "support/engine/Loudness.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/FrameLoop.h"

namespace grix {

Loudness Listen(float seconds) {
    engine::AudioSystem::Get().TakeRecording();
    engine::FrameLoop::StepSeconds(seconds);
    const std::vector<float> samples = engine::AudioSystem::Get().TakeRecording();
    if (samples.empty()) {
        return {};
    }

    float squares[2] = {};
    for (size_t index = 0; index < samples.size(); ++index) {
        // Samples alternate left and right: 0.3, 0.4, 0.3, 0.4 are two frames and give 0.3 and
        // 0.4.
        squares[index % 2] += samples[index] * samples[index];
    }
    const float frames = static_cast<float>(samples.size() / 2);
    return {std::sqrt(squares[0] / frames), std::sqrt(squares[1] / frames)};
}

}  // namespace grix
