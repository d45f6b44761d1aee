/*
 * Splits, trims, replaces and compares UTF-8 text without consulting the locale. The Split
 * overloads and SplitAny share one loop and differ only in how the next separator is found. Case
 * changes go code point by code point through MapCase, and comparisons that ignore case work on
 * upper-cased copies, except where CompareIgnoreCase finds both texts to be ASCII.
 */
#include "base/Strings.h"

#include <algorithm>

#include <utf8proc.h>

#include "base/Utf8.h"

namespace grix {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

// `findSeparator` gets the text still to be split and returns an offset into it, or npos when no
// separator is left.
template <typename FindSeparator>
std::vector<std::string> SplitWith(std::string_view text, size_t separatorSize, SplitOptions options,
                                   FindSeparator findSeparator) {
    const bool trim = options == SplitOptions::Trim || options == SplitOptions::TrimAndRemoveEmpty;
    const bool keepEmpty = options == SplitOptions::None || options == SplitOptions::Trim;

    std::vector<std::string> pieces;
    while (true) {
        // An empty separator would match at offset 0 forever without using up any text, so it
        // counts as not found and the text stays in one piece.
        const size_t end = separatorSize == 0 ? kNotFound : findSeparator(text);
        const std::string_view piece = trim ? TrimView(text.substr(0, end)) : text.substr(0, end);
        // Tested after trimming: for "a, ,b" TrimAndRemoveEmpty drops the middle piece, while
        // RemoveEmpty keeps it as " ".
        if (keepEmpty || !piece.empty()) {
            pieces.emplace_back(piece);
        }
        if (end == kNotFound) {
            return pieces;
        }
        text.remove_prefix(end + separatorSize);
    }
}

std::string MapCase(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::string result;
    // Only a first guess, as a mapped letter may take more or fewer bytes than its source.
    result.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        const auto codePoint = static_cast<utf8proc_int32_t>(Utf8::Next(text, offset));
        const utf8proc_int32_t mapped = map(codePoint);
        // An unchanged code point is copied from its source bytes instead of being encoded again,
        // so malformed input is not rewritten here.
        if (mapped == codePoint) {
            result += text.substr(start, offset - start);
        } else {
            Utf8::Append(result, static_cast<char32_t>(mapped));
        }
    }
    return result;
}

bool IsAscii(std::string_view text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test without the
    // cast.
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
    return Split(text, std::string_view(&separator, 1), options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
    return SplitWith(text, separator.size(), options, [&](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options) {
    // A match is one byte long whatever the number of separators, which is why they must be ASCII.
    return SplitWith(text, 1, options, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Trim(std::string_view text, std::string_view characters) {
    return std::string(TrimView(text, characters));
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    // When nothing but trimmed characters is found, min turns npos into the size, and substr gives
    // an empty text instead of throwing.
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    const size_t last = text.find_last_not_of(characters);
    return last == kNotFound ? std::string() : std::string(text.substr(0, last + 1));
}

std::string_view TrimView(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == kNotFound) {
        return {};
    }
    // For "  ab " the first kept offset is 2 and the last is 3, so the length is 3 + 1 - 2 = 2.
    return text.substr(first, text.find_last_not_of(characters) + 1 - first);
}

bool IsBlank(std::string_view text) {
    return std::ranges::all_of(Utf8::Decode(text), Utf8::IsWhiteSpace);
}

std::string RemovePrefix(std::string_view text, std::string_view prefix) {
    return std::string(text.starts_with(prefix) ? text.substr(prefix.size()) : text);
}

std::string RemoveSuffix(std::string_view text, std::string_view suffix) {
    return std::string(text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : text);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    while (true) {
        // An empty `from` would be found at offset 0 each time and the loop would not end.
        const size_t match = from.empty() ? kNotFound : text.find(from);
        result += text.substr(0, match);
        if (match == kNotFound) {
            return result;
        }
        // The replacement goes straight to the result and is not searched again, so replacing "a"
        // with "aa" ends.
        result += to;
        text.remove_prefix(match + from.size());
    }
}

std::string ToLower(std::string_view text) {
    return MapCase(text, utf8proc_tolower);
}

std::string ToUpper(std::string_view text) {
    return MapCase(text, utf8proc_toupper);
}

std::string Capitalize(std::string_view text) {
    size_t firstEnd = 0;
    Utf8::Next(text, firstEnd);
    return ToUpper(text.substr(0, firstEnd)).append(text.substr(firstEnd));
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    // Most that is compared, tags and ids, is ASCII, which needs no upper-case copies: its letters map one to one.
    if (IsAscii(a) && IsAscii(b)) {
        const size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i) {
            // Upper case, like the path below, because the choice affects order: '_' comes after
            // 'Z' but before 'a'.
            const char left = AsciiUpper(a[i]);
            const char right = AsciiUpper(b[i]);
            if (left != right) {
                return left < right ? -1 : 1;
            }
        }
        // With a common prefix the shorter text comes first: "ab" before "ABC".
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    // std::string compares bytes as unsigned, and for valid UTF-8 that is also the order of the
    // code points.
    return ToUpper(a).compare(ToUpper(b));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return CompareIgnoreCase(a, b) == 0;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return ToUpper(text).starts_with(ToUpper(prefix));
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return ToUpper(text).ends_with(ToUpper(suffix));
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return ContainsText(ToUpper(text), ToUpper(part));
}

}  // namespace grix
