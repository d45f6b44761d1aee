/*
 * Stateless helpers that turn a text into a new text or look up an offset in it. The case changes
 * decode UTF-8 and rebuild the result code point by code point, so a character of several bytes
 * stays whole, while the search and the JSON cut work on bytes. An absent optional counts as empty
 * text.
 */
#include "core/text/StringExtension.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Strings.h"
#include "base/Utf8.h"
#include "core/files/Md5.h"

namespace grix::StringExtension {

std::string NullToEmpty(const std::optional<std::string>& value) {
    return value.value_or("");
}

std::string ToLowerNullSafe(const std::optional<std::string>& input) {
    return ToLower(NullToEmpty(input));
}

std::string Truncate(std::string_view value, int maxLength) {
    return Utf8::Truncate(value, maxLength);
}

std::string CamelCaseToSpace(std::string_view camelCaseString) {
    std::string text;
    for (const char32_t codePoint : Utf8::Decode(camelCaseString)) {
        const std::string character = Utf8::Encode({&codePoint, 1});
        // The first character keeps its case and gets no space. Each later capital counts as a new
        // word, even within an abbreviation: "MyURL" gives "My u r l".
        text += !text.empty() && Utf8::IsUpper(codePoint) ? " " + ToLower(character) : character;
    }
    return text;
}

std::string ToTitleCase(std::string_view value) {
    std::string text;
    bool startsWord = true;
    for (const char32_t codePoint : Utf8::Decode(value)) {
        const std::string character = Utf8::Encode({&codePoint, 1});
        text += startsWord ? ToUpper(character) : ToLower(character);
        // Only white space starts a word, so "well-known" gives "Well-known".
        startsWord = Utf8::IsWhiteSpace(codePoint);
    }
    return text;
}

std::string ToGuid(std::string_view value) {
    // The digest's bytes, group by group. The first three groups are little-endian numbers.
    static const std::vector<std::vector<size_t>> kGroups = {
        {3, 2, 1, 0}, {5, 4}, {7, 6}, {8, 9}, {10, 11, 12, 13, 14, 15}};

    const auto digest = Md5::Digest(value);
    // Two digits per byte keep the length fixed. Digest bytes 00, 01, 02 up to 0f would give
    // 03020100-0504-0706-0809-0a0b0c0d0e0f.
    const auto byteText = [&](size_t index) { return fmt::format("{:02x}", digest[index]); };
    return Join(kGroups, "-", [&](const std::vector<size_t>& group) { return Join(group, "", byteText); });
}

int NthIndexOf(std::string_view input, int startIndex, char value, int n) {
    if (n <= 0) {
        throw std::out_of_range("n is less than zero.");
    }

    // `n` counts down at each match, one at `startIndex` included: in "a/b/c" from 0, the second
    // '/' is at 3.
    for (int index = std::max(startIndex, 0); index < std::ssize(input); ++index) {
        if (input[index] == value && --n == 0) {
            return index;
        }
    }
    return -1;
}

std::string StripJsonStringField(std::string_view json, std::string_view fieldToStrip) {
    const std::string opening = fmt::format("\"{}\":\"", fieldToStrip);
    const size_t start = json.find(opening);
    if (start == std::string_view::npos) {
        return std::string(json);
    }

    size_t closingQuote = start + opening.size();
    while (closingQuote < json.size() && json[closingQuote] != '"') {
        // An escape takes two bytes, so an escaped quote does not end the value. A backslash as
        // the last byte carries the offset past the end, so the size is tested below before
        // substr, which would throw.
        closingQuote += json[closingQuote] == '\\' ? 2 : 1;
    }

    constexpr std::string_view kEnding = "\",";
    if (closingQuote >= json.size() || !json.substr(closingQuote).starts_with(kEnding)) {
        return std::string(json);
    }
    return std::string(json.substr(0, start)).append(json.substr(closingQuote + kEnding.size()));
}

}  // namespace grix::StringExtension
