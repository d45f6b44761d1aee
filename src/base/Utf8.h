#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8, but the server counts length limits in UTF-16 units, so we do too.
//
//     if (Utf8::Length(name) > maxLength) {
//         name = Utf8::Truncate(name, maxLength);
//     }

namespace grix::Utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// The length in UTF-16 units: 1 for most characters, 2 for most emoji.
int Length(std::string_view text);

/// The longest beginning of at most `maxLength` UTF-16 units that ends between two code points.
std::string Truncate(std::string_view text, int maxLength);

/// The offset of the first byte that is not well-formed UTF-8, or npos.
size_t FindInvalid(std::string_view text);
bool IsValid(std::string_view text);

/// Decodes the code point at `offset` and moves past it. A bad byte counts as one kReplacementCharacter.
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& text, char32_t codePoint);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

bool IsLetter(char32_t codePoint);
bool IsUpper(char32_t codePoint);
bool IsDigit(char32_t codePoint);
bool IsWhiteSpace(char32_t codePoint);
/// Whether it draws something of its own: a letter, digit, punctuation mark or symbol that is not one of those that
/// are made to show as nothing (a zero-width space, a filler, a blank pattern).
bool IsVisible(char32_t codePoint);

/// Whether the code point is one that text drawing passes over unseen where it cannot use it: a zero-width space or
/// joiner, a soft hyphen, a direction mark, a variation selector, a filler and the like.
bool IsIgnorable(char32_t codePoint);

}  // namespace grix::Utf8
