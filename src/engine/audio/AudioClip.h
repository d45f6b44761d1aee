#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace grix::engine {

/// Decoded sound: interleaved samples of one or two channels.
struct AudioSamples {
    std::vector<int16_t> values;
    int channels = 1;
    int rate = 44100;

    float Seconds() const;

    /// Reads a WAV, Ogg or FLAC file. Throws std::runtime_error for a damaged one.
    static AudioSamples Decode(std::string_view file);
    std::string ToWav() const;
};

/// A sound file, decoded at its first use. A damaged one logs an error then, and is silent and of no length.
class AudioClip final : public Asset {
public:
    explicit AudioClip(std::shared_ptr<const std::string> file) : file(std::move(file)) {}

    /// Whoever holds the samples keeps them through ReleaseMemory.
    std::shared_ptr<const AudioSamples> Samples() const;
    float Length() const { return Samples()->Seconds(); }

    void ReleaseMemory() override { samples.reset(); }

private:
    std::shared_ptr<const std::string> file;
    mutable std::shared_ptr<const AudioSamples> samples;
};

}  // namespace grix::engine
