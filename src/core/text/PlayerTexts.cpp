#include "core/text/PlayerTexts.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Utf8.h"

namespace grix::PlayerTexts {
namespace {

constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;

/// The embeddings and overrides (LRE, RLE, PDF, LRO, RLO) and the isolates (LRI, RLI, FSI, PDI).
bool IsDirectionControl(char32_t codePoint) {
    return (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

/// The line and paragraph separators, which end a line wherever text is drawn, as a line feed does.
bool IsLineSeparator(char32_t codePoint) {
    return codePoint == 0x2028 || codePoint == 0x2029;
}

bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= kDelete && codePoint <= kLastC1Control);
}

/// The characters that show as nothing but shape what stands beside them: the non-joiner and joiner, the combining
/// grapheme joiner, which keeps a letter's marks in the order typed, the direction marks (the Arabic letter mark too),
/// the variation selectors and the tags of a subdivision's flag.
bool IsShaping(char32_t codePoint) {
    return (codePoint >= 0x200C && codePoint <= 0x200F) || codePoint == 0x034F || codePoint == 0x061C ||
           (codePoint >= 0xFE00 && codePoint <= 0xFE0F) || (codePoint >= 0xE0020 && codePoint <= 0xE007F) ||
           (codePoint >= 0xE0100 && codePoint <= 0xE01EF);
}

/// Whether a character that shows as nothing may stand in a name at that place.
bool FitsInName(const std::u32string& codePoints, size_t at) {
    const auto beyondAscii = [&](size_t index) {
        return index < codePoints.size() && codePoints[index] >= 0x80 && !Utf8::IsIgnorable(codePoints[index]);
    };
    return IsShaping(codePoints[at]) && ((at > 0 && beyondAscii(at - 1)) || beyondAscii(at + 1));
}

std::optional<std::string> NameRefusal(std::string_view text) {
    const std::u32string codePoints = Utf8::Decode(text);
    // A name comes trimmed of the blanks that a keyboard types; a blank beyond them at either end shows as nothing
    // too, so that "Bobby\u00A0" would be a second "Bobby".
    if (!codePoints.empty()) {
        for (const char32_t end : {codePoints.front(), codePoints.back()}) {
            if (Utf8::IsWhiteSpace(end)) {
                return fmt::format("A name neither begins nor ends with a blank such as U+{:04X}",
                                   static_cast<uint32_t>(end));
            }
        }
    }
    for (size_t at = 0; at < codePoints.size(); ++at) {
        if (Utf8::IsIgnorable(codePoints[at]) && !FitsInName(codePoints, at)) {
            return fmt::format("A name holds no invisible character such as U+{:04X}",
                               static_cast<uint32_t>(codePoints[at]));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Refusal(std::string_view text, Rules rules) {
    if (!Utf8::IsValid(text)) {
        return "A player's text is UTF-8";
    }
    for (size_t offset = 0; offset < text.size();) {
        const char32_t codePoint = Utf8::Next(text, offset);
        if ((codePoint == '\n' || IsLineSeparator(codePoint)) && rules.lineBreaks) {
            continue;
        }
        if (IsLineSeparator(codePoint)) {
            return fmt::format("A player's text of one line holds no line break such as U+{:04X}",
                               static_cast<uint32_t>(codePoint));
        }
        if (IsControl(codePoint)) {
            return fmt::format("A player's text holds no control character such as U+{:04X}",
                               static_cast<uint32_t>(codePoint));
        }
        if (IsDirectionControl(codePoint)) {
            return fmt::format("A player's text holds no direction control such as U+{:04X}",
                               static_cast<uint32_t>(codePoint));
        }
    }
    if (rules.visible && !ShowsSomething(text)) {
        return "A player's text shows at least one letter, digit or sign";
    }
    return rules.name ? NameRefusal(text) : std::nullopt;
}

std::optional<std::string> NameCharactersRefusal(std::string_view name) {
    for (size_t offset = 0; offset < name.size();) {
        const char32_t codePoint = Utf8::Next(name, offset);
        if (codePoint < 0x80 && !Utf8::IsLetter(codePoint) && !Utf8::IsDigit(codePoint) && codePoint != U' ') {
            return codePoint >= 0x20 && codePoint < 0x7F
                       ? fmt::format("A name holds only letters, digits and spaces of the Latin characters, not '{}'",
                                     static_cast<char>(codePoint))
                       : fmt::format(
                             "A name holds only letters, digits and spaces of the Latin characters, not "
                             "U+{:04X}",
                             static_cast<uint32_t>(codePoint));
        }
    }
    return std::nullopt;
}

int NameLength(std::string_view name) {
    int length = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

bool ShowsSomething(std::string_view text) {
    const std::u32string codePoints = Utf8::Decode(text);
    return std::ranges::any_of(codePoints, Utf8::IsVisible);
}

}  // namespace grix::PlayerTexts
