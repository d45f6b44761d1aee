/*
 * Plays decoded samples through OpenAL, either on the speakers or into memory by way of a loopback
 * device. The device owns the context and a list of uploaded buffers; starting a sound finds or
 * uploads its buffer and returns a voice that shares it. OpenAL calls act on the current context,
 * which the device sets when it is constructed, so buffers and voices need a living device.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace grix::engine {

struct AudioContext {
    ALCdevice* device = nullptr;
    ALCcontext* handle = nullptr;
};

/// The device's copy of a clip's samples.
class AudioBuffer {
public:
    explicit AudioBuffer(const std::shared_ptr<const AudioSamples>& samples) : origin(samples) {
        alGenBuffers(1, &id);
        alBufferData(id, samples->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples->values.data(),
                     static_cast<ALsizei>(samples->values.size() * sizeof(int16_t)), samples->rate);
    }

    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;
    ~AudioBuffer() { alDeleteBuffers(1, &id); }

    // Weak, so that an uploaded copy does not keep the decoded samples in memory. It also
    // identifies the clip's samples when a buffer is looked up.
    std::weak_ptr<const AudioSamples> origin;
    ALuint id = 0;
};

namespace {

std::unique_ptr<AudioDevice> WithContext(ALCdevice* device, const ALCint* attributes) {
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        // No AudioDevice exists yet to close it, so a failure has to do so here.
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<AudioDevice>(std::make_unique<AudioContext>(AudioContext{device, context}));
}

}  // namespace

AudioVoice::AudioVoice(std::shared_ptr<AudioBuffer> playedBuffer, float startTime, const Settings& settings)
    : buffer(std::move(playedBuffer)) {
    alGenSources(1, &id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer->id));
    alSourcef(id, AL_SEC_OFFSET, startTime);
    // Settings and start offset are applied before playing, so the first sound heard already has
    // them.
    Set(settings);
    alSourcePlay(id);
}

AudioVoice::~AudioVoice() {
    // The source goes first and the shared buffer after it, as a member, because OpenAL refuses to
    // delete a buffer that a source still uses.
    alDeleteSources(1, &id);
}

void AudioVoice::Set(const Settings& settings) const {
    alSourcef(id, AL_GAIN, std::max(settings.gain, 0.0f));
    alSourcef(id, AL_PITCH, settings.pitch);
    alSourcei(id, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // On a half circle in front of the listener; distance is already in the gain.
    alSource3f(id, AL_POSITION, settings.pan, 0, -std::sqrt(1 - settings.pan * settings.pan));
}

bool AudioVoice::HasEnded() const {
    // The initial value counts a voice as ended if the query fails and writes nothing.
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    return WithContext(alcOpenDevice(nullptr), nullptr);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback() {
    // Render relies on this format: two interleaved float channels. The zero ends the list.
    constexpr ALCint kFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                  ALC_STEREO_SOFT,
                                  ALC_FORMAT_TYPE_SOFT,
                                  ALC_FLOAT_SOFT,
                                  ALC_FREQUENCY,
                                  kLoopbackRate,
                                  0};
    return WithContext(alcLoopbackOpenDeviceSOFT(nullptr), kFormat);
}

AudioDevice::AudioDevice(std::unique_ptr<AudioContext> opened) : context(std::move(opened)) {
    // Must come before the distance model, which is set on the current context.
    alcMakeContextCurrent(context->handle);
    alDistanceModel(AL_NONE);
}

AudioDevice::~AudioDevice() {
    // Buffers are deleted while the context is still current. The context is then detached before
    // it is destroyed, and the device closes last.
    buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context->handle);
    alcCloseDevice(context->device);
}

std::unique_ptr<AudioVoice> AudioDevice::Start(const std::shared_ptr<const AudioSamples>& samples, float startTime,
                                               const AudioVoice::Settings& settings) {
    // Drops buffers whose samples are gone. A voice still playing one shares it, so it lives on
    // until that voice ends. Samples decoded anew are a different object and get a new buffer.
    std::erase_if(buffers, [](const auto& buffer) { return buffer->origin.expired(); });
    auto found = std::ranges::find(buffers, samples, [](const auto& buffer) { return buffer->origin.lock(); });
    if (found == buffers.end()) {
        found = buffers.insert(buffers.end(), std::make_shared<AudioBuffer>(samples));
    }
    return std::make_unique<AudioVoice>(*found, startTime, settings);
}

// Appends to the output: 512 frames add 1024 floats after what is already there. Works only on a
// loopback device.
void AudioDevice::Render(int frames, std::vector<float>& output) const {
    const size_t start = output.size();
    output.resize(start + 2 * static_cast<size_t>(frames));
    alcRenderSamplesSOFT(context->device, output.data() + start, frames);
}

}  // namespace grix::engine
