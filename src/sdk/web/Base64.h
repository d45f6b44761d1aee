#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The standard base64 alphabet, with padding.
namespace grix::Base64 {

std::string Encode(std::string_view bytes);
/// Nothing for a text that is not base64.
std::optional<std::string> Decode(std::string_view text);

}  // namespace grix::Base64
