/*
 * Turns text into colours and colours back into bytes or hex digits. A name is looked up in a
 * table of digit strings, so names and "#" codes end in the same digit reader. Both output forms
 * share one rounding rule, so the hex text shows exactly the bytes that ToBytes returns.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace grix::engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "00ffff"},   {"black", "000000"},     {"blue", "0000ff"},    {"brown", "a52a2a"},   {"clear", "00000000"},
    {"cyan", "00ffff"},   {"darkblue", "00008b"},  {"fuchsia", "ff00ff"}, {"gray", "808080"},    {"green", "008000"},
    {"grey", "808080"},   {"lightblue", "add8e6"}, {"lime", "00ff00"},    {"magenta", "ff00ff"}, {"maroon", "800000"},
    {"navy", "000080"},   {"olive", "808000"},     {"orange", "ffa500"},  {"purple", "800080"},  {"red", "ff0000"},
    {"silver", "c0c0c0"}, {"teal", "008080"},      {"white", "ffffff"},   {"yellow", "ffff00"},
};

// Up to four digits mean one per channel, more mean two: "fc0" has 3 channels, "ffcc0080" has 4.
// Five or seven digits leave a remainder and are refused, as is an empty text, which has no
// channels.
std::optional<Color> ParseHexDigits(std::string_view digits) {
    const std::size_t width = digits.size() <= 4 ? 1 : 2;
    const std::size_t channels = digits.size() / width;
    if (digits.size() % width != 0 || channels < 3 || channels > 4) {
        return std::nullopt;
    }

    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t channel = 0; channel < channels; ++channel) {
        const char* begin = digits.data() + channel * width;
        // from_chars stops at the first character that is not a hex digit, so the end pointer
        // exposes a half-read pair such as "1g".
        if (std::from_chars(begin, begin + width, bytes[channel], 16).ptr != begin + width) {
            return std::nullopt;
        }
        // Doubles a single digit: f becomes 15 * 17 = 255, the same as "ff".
        if (width == 1) {
            bytes[channel] *= 0x11;
        }
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Clamps and rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. NaN fails the comparison and becomes
// 0, so it never reaches the cast.
std::uint8_t ChannelToByte(float channel) {
    return channel > 0 ? static_cast<std::uint8_t>(std::min(channel, 1.0f) * 255 + 0.5f) : 0;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) {
        return ParseHexDigits(text.substr(1));
    }
    // Only the given letter is folded, so the names in the table must stay in lower case.
    const auto sameLetter = [](unsigned char given, char lower) { return std::tolower(given) == lower; };
    for (const auto& [name, digits] : kNamedColors) {
        if (std::ranges::equal(text, name, sameLetter)) {
            return ParseHexDigits(digits);
        }
    }
    return std::nullopt;
}

std::array<std::uint8_t, 4> Color::ToBytes() const {
    return {ChannelToByte(r), ChannelToByte(g), ChannelToByte(b), ChannelToByte(a)};
}

std::string Color::ToHex(bool withAlpha) const {
    const auto bytes = ToBytes();
    return fmt::format("{:02X}", fmt::join(bytes.begin(), bytes.begin() + (withAlpha ? 4 : 3), ""));
}

}  // namespace grix::engine
