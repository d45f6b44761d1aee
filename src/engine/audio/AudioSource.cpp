/*
 * Starts, holds and stops a source by changing its state and its place in AudioSystem's list of
 * playing sources. No voice is created here: the system's next step does that and moves the time
 * on. The methods set `samples` as they add the source to the list and clear it as they take it
 * out, so IsPlaying can stand for being in the list.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"

namespace grix::engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Describe(Archive& archive) {
    GRIX_FIELDS(archive, clip, volume, pitch, priority, loop, playOnEnable, outputGroup, spatial, minDistance,
                maxDistance);
    GRIX_METHODS(archive, Play, Stop, Pause, UnPause);
}

void AudioSource::PlayDelayed(float seconds) {
    // Takes a playing source out of the list first, so that a restart does not enter it twice.
    Stop();
    if (clip == nullptr || !IsActiveAndEnabled() || clip->Length() <= 0) {
        return;
    }
    samples = clip->Samples();
    delay = seconds;
    AudioSystem::Get().playing.push_back(this);
}

void AudioSource::Stop() {
    if (IsPlaying()) {
        std::erase(AudioSystem::Get().playing, this);
    }
    // A paused source is in no list but still holds samples and a time, so these are cleared
    // either way.
    voice.reset();
    samples.reset();
    pausedSamples.reset();
    time = 0;
}

void AudioSource::Pause() {
    if (!IsPlaying()) {
        return;
    }
    std::erase(AudioSystem::Get().playing, this);
    // The delay and the time are kept, so UnPause also resumes a wait that had not run out.
    voice.reset();
    pausedSamples = std::move(samples);
    samples.reset();
}

void AudioSource::UnPause() {
    if (pausedSamples == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    samples = std::move(pausedSamples);
    pausedSamples.reset();
    AudioSystem::Get().playing.push_back(this);
}

void AudioSource::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void AudioListener::OnEnable() {
    // The system listens from the back of the list, so the listener enabled before this one takes
    // over when this one goes.
    AudioSystem::Get().listeners.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(AudioSystem::Get().listeners, this);
}

}  // namespace grix::engine
