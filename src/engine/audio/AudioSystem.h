#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace grix::engine {

class AudioListener;
class AudioSource;

/// Moves the playing sources on once a frame and sends them through the mixer to the output. Until an output is
/// opened, and on a machine without one, everything runs as usual but silently.
class AudioSystem {
public:
    static constexpr int kVoiceCount = 32;

    static AudioSystem& Get();

    /// False, with a warning, when there is no sound device.
    bool OpenSpeakers();
    /// Mixes each frame's sound into memory instead, for TakeRecording.
    void OpenLoopback();
    void CloseOutput();
    /// What was mixed since the last call: left and right in turn, at AudioDevice::kLoopbackRate.
    std::vector<float> TakeRecording() { return std::exchange(recording, {}); }

    void SetMixer(const AudioMixer& design) { mixer = LiveMixer(design); }
    LiveMixer& Mixer() { return mixer; }

    /// Holds every source where it is.
    void SetPaused(bool isPaused) { paused = isPaused; }
    bool IsPaused() const { return paused; }

    int PlayingCount() const { return static_cast<int>(playing.size()); }

private:
    friend class AudioListener;
    friend class AudioSource;

    AudioSystem();

    void Step();
    /// Returns whether the source goes on playing.
    bool Advance(AudioSource& source, float seconds, int& freeVoices);
    AudioVoice::Settings SettingsOf(const AudioSource& source) const;

    std::unique_ptr<AudioDevice> device;
    LiveMixer mixer;
    std::vector<AudioSource*> playing;
    std::vector<AudioListener*> listeners;
    bool paused = false;
    bool isRecording = false;
    std::vector<float> recording;
};

}  // namespace grix::engine
