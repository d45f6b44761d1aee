#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

// What std::string lacks. All text is UTF-8 and nothing depends on the locale.
//
//     Split("a,,b", ',')                                  // {"a", "", "b"}
//     Split("a, ,b", ',', SplitOptions::TrimAndRemoveEmpty) // {"a", "b"}
//     Join(unitIds, ", ")
//     Join(units, ", ", [](const Unit* unit) { return unit->id; })
//     Replace("a_b", "_", " ")                            // "a b"

namespace grix {

enum class SplitOptions { None, RemoveEmpty, Trim, TrimAndRemoveEmpty };

/// With SplitOptions::None there is always one piece more than there are separators, also for an empty text.
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::None);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::None);

/// Splits at each of the given ASCII characters.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  SplitOptions options = SplitOptions::None);

/// Joins whatever `project` gives for each item, as fmt prints it.
template <typename Range, typename Projection>
std::string Join(const Range& items, std::string_view separator, Projection project) {
    std::string text;
    std::string_view gap;
    for (const auto& item : items) {
        text += gap;
        text += fmt::format("{}", project(item));
        gap = separator;
    }
    return text;
}

/// Joins texts, numbers, enums or anything else that fmt prints.
template <typename Range>
std::string Join(const Range& items, std::string_view separator) {
    return Join(items, separator, [](const auto& item) -> const auto& { return item; });
}

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);

/// Trim without the copy. The result points into `text`.
std::string_view TrimView(std::string_view text, std::string_view characters = kWhiteSpace);

/// Empty, or only white space.
bool IsBlank(std::string_view text);

/// The text unchanged when it does not start or end that way.
std::string RemovePrefix(std::string_view text, std::string_view prefix);
std::string RemoveSuffix(std::string_view text, std::string_view suffix);

/// Replaces every occurrence in one pass from the left. An empty `from` matches nowhere.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

inline bool ContainsText(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Case follows Unicode's one-to-one mappings. Bytes that are not UTF-8 stay as they are.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// The first letter in upper case, the rest unchanged.
std::string Capitalize(std::string_view text);

/// Negative, zero or positive, by code point.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

}  // namespace grix
