#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace grix::engine {

class AudioBuffer;
struct AudioContext;

/// One sound that the device is playing. It must not outlive its device.
class AudioVoice {
public:
    struct Settings {
        float gain = 1;
        float pitch = 1;
        /// From -1 (left) to 1 (right). A stereo sound keeps its own.
        float pan = 0;
        bool loop = false;
    };

    AudioVoice(std::shared_ptr<AudioBuffer> buffer, float startTime, const Settings& settings);
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;
    ~AudioVoice();

    void Set(const Settings& settings) const;
    bool HasEnded() const;

private:
    std::shared_ptr<AudioBuffer> buffer;
    unsigned id = 0;
};

/// The sound output, through OpenAL. There is one at a time.
class AudioDevice {
public:
    static constexpr int kLoopbackRate = 44100;

    /// Null when the machine has none.
    static std::unique_ptr<AudioDevice> OpenSpeakers();
    /// A device that mixes only when Render asks it to.
    static std::unique_ptr<AudioDevice> OpenLoopback();

    explicit AudioDevice(std::unique_ptr<AudioContext> context);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    std::unique_ptr<AudioVoice> Start(const std::shared_ptr<const AudioSamples>& samples, float startTime,
                                      const AudioVoice::Settings& settings);

    /// Loopback only: mixes that many frames and appends them, left and right in turn.
    void Render(int frames, std::vector<float>& output) const;

private:
    std::unique_ptr<AudioContext> context;
    std::vector<std::shared_ptr<AudioBuffer>> buffers;
};

}  // namespace grix::engine
