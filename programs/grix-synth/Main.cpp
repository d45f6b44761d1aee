/*
 * Turns a text description into 16-bit WAV files, one for each described sound. The main function
 * reads the description line by line, splits a line into a name and a map of settings, and hands
 * the map to Synthesise. That builds a list of parts, each a note or a single slide, and runs one
 * oscillator and an envelope over them sample by sample. Problems in the description are thrown as
 * exceptions from any depth and caught once in main, which reports the line and stops; sounds from
 * earlier lines have been written by then.
 */
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "core/files/ZTFileUtil.h"
#include "engine/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "Usage: grix-synth DESCRIPTION_FILE OUTPUT_FOLDER\n"
    "\n"
    "Synthesises the game's sound clips from the lines of DESCRIPTION_FILE, and writes each as\n"
    "OUTPUT_FOLDER/NAME.wav. A line is a name followed by settings written key=value:\n"
    "  wave     sine, square, triangle, saw or noise (sine)\n"
    "  freq     a frequency in Hz, or FROM:TO for a slide over the sound (440)\n"
    "  notes    note names such as A3,C#4,- (a rest), played one after another instead of freq\n"
    "  step     seconds of each note (0.25)\n"
    "  length   seconds, for a sound without notes (0.2)\n"
    "  attack   seconds of the rise of each sound or note (0.005)\n"
    "  release  seconds of the fall at the end of each sound or note (0.05)\n"
    "  gain     from 0 to 1 (0.5)\n"
    "  vibrato  depth in Hz of a 5 Hz wobble (0)\n"
    "A word that begins with # starts a comment.\n";

constexpr int kRate = 44100;

using Settings = std::map<std::string, std::string, std::less<>>;

// A key that is present with an empty value gives the empty text, not the fallback: "wave=" is
// refused later as an unknown wave, while "notes=" counts as having no notes.
std::string Get(const Settings& settings, std::string_view key, std::string_view fallback) {
    const auto found = settings.find(key);
    return found != settings.end() ? found->second : std::string(fallback);
}

// Throws on anything but one whole, finite number. For "0.5s" stof reads 0.5 and sets used to 3,
// which differs from the size of 4, so the text is refused. The finite check is needed because
// stof also accepts "inf" and "nan".
float Number(const Settings& settings, std::string_view key, float fallback) {
    const auto found = settings.find(key);
    if (found == settings.end()) {
        return fallback;
    }
    std::size_t used = 0;
    const float value = std::stof(found->second, &used);
    if (used != found->second.size() || !std::isfinite(value)) {
        throw std::runtime_error(fmt::format("{} is not a number: {}", key, found->second));
    }
    return value;
}

/// The frequency of a note such as "A4" or "C#3"; 0 for a rest.
float NoteFrequency(std::string_view note) {
    if (note == "-") {
        return 0;
    }
    // Semitones from the A of the same octave. Octave numbers change at C, so C lies 9 below A and
    // B lies 2 above it.
    static const std::map<char, int> kSemitones = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                                   {'G', -2}, {'A', 0},  {'B', 2}};
    // The empty test must come before note[0] is read; an empty note arises from two commas in a
    // row.
    const auto letter = note.empty() ? kSemitones.end() : kSemitones.find(note[0]);
    if (letter == kSemitones.end() || note.size() < 2 || note.size() > 3) {
        throw std::runtime_error(fmt::format("unknown note {}", note));
    }
    int semitone = letter->second;
    std::size_t octaveAt = 1;
    if (note[1] == '#' || note[1] == 'b') {
        // A flat or sharp may cross the octave without special care: Cb4 gives -10, the same as B3
        // (2 - 12).
        semitone += note[1] == '#' ? 1 : -1;
        octaveAt = 2;
    }
    // The bound is tested first, because "C#" passes the size check above yet has no character at
    // octaveAt.
    if (octaveAt >= note.size() || note[octaveAt] < '0' || note[octaveAt] > '8') {
        throw std::runtime_error(fmt::format("unknown note {}", note));
    }
    const int octave = note[octaveAt] - '0';
    // Equal temperament around A4: A4 gives exponent 0 and 440 Hz, A3 gives -1 and 220 Hz, C4
    // gives -9/12 and about 261.6 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitone + 12 * (octave - 4)) / 12);
}

// Keeps its phase between calls, so a sliding or wobbling frequency bends the wave without a jump.
// One instance serves all the parts of a sound.
class Oscillator {
public:
    // Refusing unknown names here lets Next treat whatever is left after its four comparisons as
    // noise.
    explicit Oscillator(std::string_view wave) : wave(wave) {
        if (wave != "sine" && wave != "square" && wave != "triangle" && wave != "saw" && wave != "noise") {
            throw std::runtime_error(fmt::format("unknown wave {}", wave));
        }
    }

    float Next(float frequency) {
        // The phase is the share of the cycle that has passed, and the fmod drops whole cycles. At
        // 441 Hz it grows by 0.01 a sample, so a cycle takes 100 samples.
        phase = std::fmod(phase + frequency / kRate, 1.0f);
        if (wave == "sine") {
            return std::sin(phase * 2 * std::numbers::pi_v<float>);
        }
        if (wave == "square") {
            return phase < 0.5f ? 1.0f : -1.0f;
        }
        if (wave == "triangle") {
            // Falls from 1 at phase 0 to -1 at phase 0.5, then climbs back, crossing 0 at 0.25 and
            // 0.75.
            return 4 * std::abs(phase - 0.5f) - 1;
        }
        if (wave == "saw") {
            return 2 * phase - 1;
        }
        // A fixed sequence, so that every build writes the same bytes.
        noise = noise * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly; dividing by 2^23 and taking 1
        // away maps them to the range from -1 to just under 1. The frequency plays no part.
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1;
    }

private:
    std::string wave;
    float phase = 0;
    std::uint32_t noise = 22222;
};

// The rise and fall are multiplied, so when they overlap in a short note the peak stays below 1.
// With length 0.2 and release 0.05, the level at 0.175 s is 0.025 / 0.05 = 0.5. An attack or
// release of 0 means no ramp, and avoids a division by zero.
float Envelope(float time, float length, float attack, float release) {
    const float rise = attack > 0 ? std::min(time / attack, 1.0f) : 1;
    const float fall = release > 0 ? std::clamp((length - time) / release, 0.0f, 1.0f) : 1;
    return rise * fall;
}

grix::engine::AudioSamples Synthesise(const Settings& settings) {
    Oscillator oscillator(Get(settings, "wave", "sine"));
    const float attack = Number(settings, "attack", 0.005f);
    const float release = Number(settings, "release", 0.05f);
    const float gain = std::clamp(Number(settings, "gain", 0.5f), 0.0f, 1.0f);
    const float vibrato = Number(settings, "vibrato", 0);

    struct Part {
        float from;
        float to;
        float length;
    };
    std::vector<Part> parts;
    if (const std::string notes = Get(settings, "notes", ""); !notes.empty()) {
        const float step = Number(settings, "step", 0.25f);
        std::stringstream stream(notes);
        for (std::string note; std::getline(stream, note, ',');) {
            const float frequency = NoteFrequency(note);
            parts.push_back({frequency, frequency, step});
        }
    } else {
        const std::string frequency = Get(settings, "freq", "440");
        const std::size_t colon = frequency.find(':');
        // Both ends go through Number under their own keys, so each gets the same checks.
        // "200:800" splits into 200 and 800; without a colon both ends are the whole text, and the
        // pitch stays level.
        Settings single = {{"from", frequency.substr(0, colon)},
                           {"to", colon == std::string::npos ? frequency : frequency.substr(colon + 1)}};
        parts.push_back({Number(single, "from", 440), Number(single, "to", 440), Number(settings, "length", 0.2f)});
    }

    grix::engine::AudioSamples samples;
    samples.rate = kRate;
    for (const Part& part : parts) {
        // Keeps the division by the length below valid and bounds the buffer: 60 seconds are
        // 2,646,000 samples.
        if (part.length <= 0 || part.length > 60) {
            throw std::runtime_error("a sound or note lasts more than 0 and at most 60 seconds");
        }
        const int count = static_cast<int>(part.length * kRate);
        for (int index = 0; index < count; ++index) {
            // Time starts again at 0 in each part, so every note has its own attack, release and
            // vibrato.
            const float time = static_cast<float>(index) / kRate;
            const float progress = time / part.length;
            float frequency = part.from + (part.to - part.from) * progress;
            frequency += vibrato * std::sin(time * 5 * 2 * std::numbers::pi_v<float>);
            // A rest is told by the part's own frequency, since vibrato has already altered the
            // local one. The oscillator stands still meanwhile.
            const float value = part.from > 0 ? oscillator.Next(frequency) : 0;
            const float level = value * gain * Envelope(time, part.length, attack, release);
            // The clamp comes before the cast, as converting a float that does not fit the integer
            // type is undefined. A level of 0.5 becomes 16383.
            samples.values.push_back(static_cast<std::int16_t>(std::clamp(level, -1.0f, 1.0f) * 32767));
        }
    }
    return samples;
}

}  // namespace

// The build runs this before any test, so it stays free of the command-line library's compile time.
int main(int argumentCount, char** arguments) {
    if (argumentCount == 2 && std::string_view(arguments[1]) == "--help") {
        fmt::print("{}", kUsage);
        return 0;
    }
    if (argumentCount != 3 || std::string_view(arguments[1]).starts_with("-")) {
        fmt::print(stderr, "grix-synth: name a description file and an output folder (see --help)\n");
        return 2;
    }

    const fs::path output = arguments[2];
    // Declared outside the try block so that the handler can name the line; it is still 0 if
    // reading the file fails.
    int lineNumber = 0;
    try {
        std::stringstream lines(grix::ZTFileUtil::ReadAllBytes(arguments[1]));
        for (std::string line; std::getline(lines, line);) {
            ++lineNumber;
            // A comment begins with a word that starts with #; a sharp note keeps its #.
            if (line.starts_with('#')) {
                continue;
            }
            // A marker that is missing gives npos, the largest value, so min picks the earlier
            // marker, or keeps the whole line when there is neither.
            line = line.substr(0, std::min(line.find(" #"), line.find("\t#")));
            std::stringstream words(line);
            std::string name;
            if (!(words >> name)) {
                continue;
            }
            // The name becomes a file name; with no slash or dot in it, the file lands directly in
            // the output folder.
            if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
                throw std::runtime_error(fmt::format("a name is lower-case letters, digits and _: {}", name));
            }
            Settings settings;
            for (std::string word; words >> word;) {
                const std::size_t equals = word.find('=');
                if (equals == std::string::npos) {
                    throw std::runtime_error(fmt::format("write key=value: {}", word));
                }
                // The split is at the first =, so a value may contain more of them. A key given
                // twice keeps its last value.
                settings[word.substr(0, equals)] = word.substr(equals + 1);
            }
            const fs::path file = output / (name + ".wav");
            grix::ZTFileUtil::CreateDirectoryForFile(file);
            grix::ZTFileUtil::WriteAllBytes(file, Synthesise(settings).ToWav());
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "grix-synth: {}:{}: {}\n", arguments[1], lineNumber, error.what());
        return 1;
    }
}
