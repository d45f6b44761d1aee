#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The check values that saves, game events and the game config carry. They reveal damage, not tampering.
namespace grix::Md5 {

/// The digest of a text's UTF-8, or of any bytes, as 32 upper-case hexadecimal digits.
std::string CreateMd5(std::string_view input);

/// CreateMd5 with a question mark for each UTF-16 unit outside ASCII.
std::string CreateMd5Ascii(std::string_view input);

std::array<uint8_t, 16> Digest(std::string_view input);

}  // namespace grix::Md5
