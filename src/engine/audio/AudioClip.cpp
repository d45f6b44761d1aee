/*
 * Decodes sound files to 16-bit samples and writes samples as WAV, both through libsndfile working
 * on a string in memory. A small adapter supplies the callbacks for length, seeking, reading and
 * writing. Clips decode on demand and keep the result until their memory is released.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <stdexcept>

#include <sndfile.h>

#include "base/Rounding.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine {
namespace {

/// A file in memory, in the form that libsndfile asks for.
struct MemorySoundFile {
    using Handle = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

    std::string bytes;
    sf_count_t position = 0;

    // The handle keeps a pointer to this object, which must therefore stay in place and outlive
    // it.
    Handle Open(int mode, SF_INFO& info) {
        static SF_VIRTUAL_IO io = {Length, Seek, Read, Write, Tell};
        Handle handle(sf_open_virtual(&io, mode, &info, this), sf_close);
        if (handle == nullptr) {
            throw std::runtime_error(sf_strerror(nullptr));
        }
        return handle;
    }

private:
    static MemorySoundFile& Self(void* self) { return *static_cast<MemorySoundFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Self(self).bytes); }
    static sf_count_t Tell(void* self) { return Self(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        // Clamping keeps the position within the string; past its end, the copy and replace calls
        // below would throw std::out_of_range.
        return Self(self).position = std::clamp<sf_count_t>(origin + offset, 0, Length(self));
    }

    static sf_count_t Read(void* into, sf_count_t count, void* self) {
        MemorySoundFile& file = Self(self);
        const size_t copied = file.bytes.copy(static_cast<char*>(into), count, file.position);
        file.position += static_cast<sf_count_t>(copied);
        return static_cast<sf_count_t>(copied);
    }

    static sf_count_t Write(const void* from, sf_count_t count, void* self) {
        MemorySoundFile& file = Self(self);
        // Overwrites what is there and grows the string at its end: writing 4 bytes at position 8
        // of 10 replaces 2 and leaves 12. This lets libsndfile go back and update the header.
        file.bytes.replace(file.position, count, static_cast<const char*>(from), count);
        file.position += count;
        return count;
    }
};

}  // namespace

float AudioSamples::Seconds() const {
    // The division of integers gives whole frames: 88200 values in 2 channels at 44100 Hz last 1
    // second.
    return static_cast<float>(values.size() / channels) / static_cast<float>(rate);
}

AudioSamples AudioSamples::Decode(std::string_view file) {
    MemorySoundFile memory = {std::string(file)};
    SF_INFO info = {};
    const MemorySoundFile::Handle handle = memory.Open(SFM_READ, info);
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        throw std::runtime_error("it is neither mono nor stereo");
    }

    // Piece by piece, because the header's count of frames may be a lie; and as floats, which every format scales
    // alike.
    AudioSamples samples = {.channels = info.channels, .rate = info.samplerate};
    // An even size, so that each read can hold whole frames of one or two channels, as libsndfile
    // requires.
    float piece[4096];
    while (const sf_count_t count = sf_read_float(handle.get(), piece, std::size(piece))) {
        for (sf_count_t index = 0; index < count; ++index) {
            // The factor is 32768: 0.5 becomes 16384, and 1.0 would be one too many for int16_t,
            // so it saturates at 32767.
            samples.values.push_back(SaturatingCast<int16_t>(piece[index] * -INT16_MIN));
        }
    }
    return samples;
}

std::string AudioSamples::ToWav() const {
    MemorySoundFile memory;
    SF_INFO info = {.samplerate = rate, .channels = channels, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    // The temporary handle closes at the end of this statement, which completes the file before
    // the bytes are moved out.
    sf_write_short(memory.Open(SFM_WRITE, info).get(), values.data(), std::ssize(values));
    return std::move(memory.bytes);
}

std::shared_ptr<const AudioSamples> AudioClip::Samples() const {
    if (samples == nullptr) {
        try {
            samples = std::make_shared<AudioSamples>(AudioSamples::Decode(*file));
        } catch (const std::runtime_error& error) {
            EngineLog::Error(fmt::format("Cannot decode the sound {}: {}", Path(), error.what()));
            // An empty result is cached too, so the error is not logged again until the memory is
            // released and the clip is used once more.
            samples = std::make_shared<AudioSamples>();
        }
    }
    return samples;
}

}  // namespace grix::engine
