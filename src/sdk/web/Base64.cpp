/*
 * Converts bytes to base64 text and back, three bytes to four characters at a time. Encode takes
 * any bytes, while Decode is strict and returns nothing as soon as it meets a character out of
 * place.
 */
#include "sdk/web/Base64.h"

#include <cstdint>

namespace grix::Base64 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The position in the alphabet is the 6-bit value: A is 0 and / is 63. -1 marks a foreign
// character.
int ValueOf(char character) {
    const size_t at = kAlphabet.find(character);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string encoded;
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t keeps a negative char from spreading its sign over the neighbouring
        // bytes. "Ma" gives 0x4D6100, which splits into 19, 22 and 4 plus one padding character:
        // TWE=.
        const uint32_t chunk =
            (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16) |
            (i + 1 < bytes.size() ? static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8 : 0) |
            (i + 2 < bytes.size() ? static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 2])) : 0);
        encoded += kAlphabet[(chunk >> 18) & 63];
        encoded += kAlphabet[(chunk >> 12) & 63];
        encoded += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        encoded += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return encoded;
}

std::optional<std::string> Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string decoded;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t chunk = 0;
        int padding = 0;
        for (size_t j = 0; j < 4; j++) {
            const char character = text[i + j];
            // Padding counts only as the third or fourth character of the last group; anywhere
            // else the = goes on to ValueOf and is refused.
            if (character == '=' && i + 4 == text.size() && j >= 2) {
                padding++;
                chunk <<= 6;
                continue;
            }
            const int value = ValueOf(character);
            // The test of padding refuses a character that follows a =, as in TW=E.
            if (value < 0 || padding > 0) {
                return std::nullopt;
            }
            chunk = (chunk << 6) | static_cast<uint32_t>(value);
        }
        decoded += static_cast<char>((chunk >> 16) & 0xFF);
        // One = leaves two bytes and two leave one: TWE= has padding 1 and yields "Ma".
        if (padding < 2) {
            decoded += static_cast<char>((chunk >> 8) & 0xFF);
        }
        if (padding < 1) {
            decoded += static_cast<char>(chunk & 0xFF);
        }
    }
    return decoded;
}

}  // namespace grix::Base64
