/*
 * Hashes bytes with OpenSSL; both text forms are built on Digest.
 */
#include "core/files/Md5.h"

#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "base/Utf8.h"

namespace grix::Md5 {

std::string CreateMd5(std::string_view input) {
    // Two digits for each byte: 10 becomes "0A", which keeps the length at 32.
    return fmt::format("{:02X}", fmt::join(Digest(input), ""));
}

std::string CreateMd5Ascii(std::string_view input) {
    std::string ascii;
    for (size_t offset = 0; offset < input.size();) {
        const char32_t codePoint = Utf8::Next(input, offset);
        if (codePoint < 0x80) {
            ascii += static_cast<char>(codePoint);
        } else {
            // A code point above 0xFFFF takes two units in UTF-16, so an emoji gives two marks
            // where "é" gives one.
            ascii += codePoint > 0xFFFF ? "??" : "?";
        }
    }
    return CreateMd5(ascii);
}

std::array<uint8_t, 16> Digest(std::string_view input) {
    std::array<uint8_t, 16> digest{};
    if (EVP_Digest(input.data(), input.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available on this system");
    }
    return digest;
}

}  // namespace grix::Md5
