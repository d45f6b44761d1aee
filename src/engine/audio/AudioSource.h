#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace grix::engine {

class AudioVoice;

/// Plays a clip, in real time whatever the time scale. It behaves the same with and without a sound device, and stops
/// when it is disabled. The fields may be changed while it plays, except the clip.
///
///     <AudioSource clip="sound/hit.wav" outputGroup="Ingame_SFX" volume="0.8"/>
class AudioSource final : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    /// When more play than there are voices, the lowest numbers are heard.
    int priority = 128;
    bool loop = false;
    bool playOnEnable = false;
    /// A group of the mixer.
    std::string outputGroup;
    /// Heard from the node's place: in full up to minDistance from the listener, and not at all from maxDistance.
    bool spatial = false;
    float minDistance = 1;
    float maxDistance = 500;

    AudioSource();
    ~AudioSource() override;

    void Describe(Archive& archive) override;

    void Play() { PlayDelayed(0); }
    /// Starts from the beginning after that many real seconds. The wait counts as playing.
    void PlayDelayed(float seconds);
    void Stop();
    /// Stops where it is; UnPause goes on from there, and Play or Stop forget the place.
    void Pause();
    void UnPause();
    bool IsPlaying() const { return samples != nullptr; }
    /// Seconds into the clip.
    float PlaybackTime() const { return time; }

private:
    friend class AudioSystem;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    std::shared_ptr<const AudioSamples> samples;
    std::shared_ptr<const AudioSamples> pausedSamples;
    float delay = 0;
    float time = 0;
    std::unique_ptr<AudioVoice> voice;
};

/// Marks the node that spatial sources are heard from. Of several, the one enabled last counts; with none, the origin.
class AudioListener final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace grix::engine

namespace grix {
using engine::AudioSource;
}
