#pragma once

#include <algorithm>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

// Questions about any collection. A function that tolerates an absent collection takes the collection itself, an
// optional of it or a pointer to it.
//
//     Contains(unitIds, "wolf")
//     IsNullOrEmpty(config.tags)          // std::optional<std::vector<std::string>>
//     ToStringNullSafe(std::vector{1, 2}) // "[1, 2]"

namespace grix {
namespace detail {

/// The address of a collection, or null when it is absent.
template <typename MaybeCollection>
auto* CollectionOrNull(const MaybeCollection& collection) {
    if constexpr (std::ranges::range<MaybeCollection>) {
        return &collection;
    } else {
        return collection ? &std::as_const(*collection) : nullptr;
    }
}

template <typename MaybeCollection>
using CollectionOf = std::remove_cvref_t<decltype(*CollectionOrNull(std::declval<const MaybeCollection&>()))>;

template <typename MaybeCollection>
using ElementOf = std::ranges::range_value_t<CollectionOf<MaybeCollection>>;

/// A pointer or an optional: an element that can be absent.
template <typename T>
concept Nullable = requires(const T& value) {
    *value;
    static_cast<bool>(value);
} && !std::is_convertible_v<T, const char*>;

template <typename T>
bool IsAbsent(const T& value) {
    if constexpr (Nullable<T>) {
        return !value;
    } else {
        return false;
    }
}

/// An element as debug texts show it: nothing when absent, "[key, value]" for an entry of a map.
template <typename T>
std::string ElementText(const T& element) {
    if constexpr (Nullable<T>) {
        return element ? ElementText(*element) : std::string();
    } else if constexpr (requires { element.first, element.second; }) {
        return fmt::format("[{}, {}]", ElementText(element.first), ElementText(element.second));
    } else if constexpr (requires { element.ToString(); }) {
        return element.ToString();
    } else {
        return fmt::format("{}", element);
    }
}

}  // namespace detail

inline namespace CollectionExtensions {

/// By hash for a set or the keys of a map, one by one for a list.
template <std::ranges::range Collection, typename T>
bool Contains(const Collection& collection, const T& entry) {
    if constexpr (requires { collection.contains(entry); }) {
        return collection.contains(entry);
    } else {
        return std::find(std::begin(collection), std::end(collection), entry) != std::end(collection);
    }
}

template <typename MaybeCollection>
bool IsNullOrEmpty(const MaybeCollection& collection) {
    const auto* present = detail::CollectionOrNull(collection);
    return present == nullptr || std::empty(*present);
}

/// "[a, b]", or "null" for an absent collection.
template <typename MaybeCollection>
std::string ToStringNullSafe(const MaybeCollection& collection) {
    const auto* present = detail::CollectionOrNull(collection);
    if (present == nullptr) {
        return "null";
    }

    std::string text;
    const char* separator = "";
    for (const auto& element : *present) {
        text += separator + detail::ElementText(element);
        separator = ", ";
    }
    return "[" + text + "]";
}

/// False for an absent list.
template <typename MaybeList>
bool ContainsIndex(const MaybeList& list, int index) {
    const auto* present = detail::CollectionOrNull(list);
    return present != nullptr && index >= 0 && index < std::ssize(*present);
}

}  // namespace CollectionExtensions

namespace ArrayExtension {

/// An index past the end reads the last element. Unlike ListExtensions::GetCapped this throws std::out_of_range for
/// an empty array or a negative index.
template <typename Array>
int GetCapped(const Array& array, int index) {
    return array.at(std::min(index, static_cast<int>(array.size()) - 1));
}

}  // namespace ArrayExtension

}  // namespace grix
