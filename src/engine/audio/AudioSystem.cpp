/*
 * Once a frame, Step moves the mixer on and then takes the playing sources by priority, lending
 * each a voice while some are free. A source without a voice still moves its own clock, so it can
 * become audible later at the right place. Loopback sound is mixed last, after the voices have got
 * this frame's settings.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "base/Rounding.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FrameLoop.h"

namespace grix::engine {

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() {
    FrameLoop::AddSystem(FramePhase::Simulation, [this] { Step(); });
    // The lists of sources and listeners are left alone here: their members take themselves out
    // when they stop or are disabled.
    FrameLoop::AddResetAction([this] {
        CloseOutput();
        mixer = {};
        paused = false;
    });
}

bool AudioSystem::OpenSpeakers() {
    CloseOutput();
    device = AudioDevice::OpenSpeakers();
    if (device == nullptr) {
        EngineLog::Warning("There is no sound device; the game runs silent");
    }
    return device != nullptr;
}

void AudioSystem::OpenLoopback() {
    CloseOutput();
    device = AudioDevice::OpenLoopback();
    Require(device != nullptr, "OpenAL offers a loopback device");
    isRecording = true;
}

void AudioSystem::CloseOutput() {
    // Voices must not outlive the device, so they go first. The sources stay in the list with
    // their times, and a newly opened output picks them up there.
    for (AudioSource* source : playing) {
        source->voice.reset();
    }
    device.reset();
    isRecording = false;
    recording.clear();
}

void AudioSystem::Step() {
    const float seconds = Time::UnscaledDelta();
    mixer.Advance(seconds);

    // A copy, because Stop erases from `playing` during the loop. The stable sort keeps sources of
    // equal priority in list order, so they do not trade voices from frame to frame.
    std::vector<AudioSource*> byPriority = playing;
    std::ranges::stable_sort(byPriority, {}, &AudioSource::priority);
    // Zero without a device, which keeps Advance from reaching device->Start.
    int freeVoices = device != nullptr ? kVoiceCount : 0;
    for (AudioSource* source : byPriority) {
        if (paused) {
            // Only the voice is dropped. The delay and time stand still, and a new voice later
            // starts from that time.
            source->voice.reset();
        } else if (!Advance(*source, seconds, freeVoices)) {
            source->Stop();
        }
    }

    if (isRecording) {
        // A frame of 0.02 s mixes 882 frames of sound. This happens during a pause too, so the
        // recording keeps pace with real time.
        device->Render(RoundToInt(seconds * AudioDevice::kLoopbackRate), recording);
    }
}

bool AudioSystem::Advance(AudioSource& source, float seconds, int& freeVoices) {
    // A waiting source uses up no voice. With steps of 0.02 s, a delay of 0.03 s falls to 0.01,
    // then to -0.01, and the third step starts the sound.
    if (source.delay > 0) {
        source.delay -= seconds;
        return true;
    }

    // While a source is heard the device knows best when it ends; otherwise its own clock stands in.
    const float length = source.samples->Seconds();
    if (source.voice != nullptr ? source.voice->HasEnded() : source.time >= length) {
        return false;
    }

    const AudioVoice::Settings settings = SettingsOf(source);
    // Counts down for each source that gets this far, so with a device the 33rd and later ones
    // lose their voices, but not their place in the clip.
    if (freeVoices-- <= 0) {
        source.voice.reset();
    } else if (source.voice == nullptr) {
        source.voice = device->Start(source.samples, source.time, settings);
    } else {
        source.voice->Set(settings);
    }

    // The clock follows the pitch: at pitch 2, a step of 0.02 s moves 0.04 s through the clip.
    source.time += seconds * settings.pitch;
    source.time = source.loop ? Repeat(source.time, length) : std::min(source.time, length);
    return true;
}

AudioVoice::Settings AudioSystem::SettingsOf(const AudioSource& source) const {
    // At a pitch of 0 or below, the source's own clock would stand still or run backwards and
    // never reach the end.
    constexpr float kLowestPitch = 0.01f;
    const LiveMixer::Output output = mixer.OutputOf(source.outputGroup);
    AudioVoice::Settings settings = {.gain = source.volume * output.gain,
                                     .pitch = std::max(source.pitch * output.pitch, kLowestPitch),
                                     .loop = source.loop};
    if (!source.spatial) {
        return settings;
    }

    const Node* listener = listeners.empty() ? nullptr : &listeners.back()->GetNode();
    const Vector3 offset = source.GetNode().Position() - (listener != nullptr ? listener->Position() : Vector3());
    // With distances of 1 and 500, a source 250.5 away is halfway and keeps half its gain.
    settings.gain *= 1 - InverseLerp(source.minDistance, source.maxDistance, glm::length(offset));
    // The dot product of two unit vectors can pass 1 slightly through rounding, hence the clamp.
    settings.pan =
        std::clamp(glm::dot(Normalized(offset), listener != nullptr ? listener->Right() : kRight), -1.0f, 1.0f);
    return settings;
}

}  // namespace grix::engine
