#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Texts kept on disk that must not be readable from a copy of the file: the queues of events that wait to be sent
/// carry the session id and, once the player allowed it, the advertising id. A sealed text is encrypted and
/// authenticated with a key of this install, which lives in the credential store beside the client secret; it reads
/// "SEALED1:" and the base64 of the nonce, the cipher text and the tag.
namespace grix::SealedText {

inline constexpr std::string_view kPrefix = "SEALED1:";

bool IsSealed(std::string_view text);
/// Nothing when no key could be made or kept; the caller then keeps the text in memory only.
std::optional<std::string> Seal(std::string_view plain);
/// Nothing for a text that is not sealed, sealed with another key, or changed since.
std::optional<std::string> Open(std::string_view sealed);

}  // namespace grix::SealedText
