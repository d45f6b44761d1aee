#pragma once

#include <cstddef>
#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/collections/CollectionExtensions.h"

/// Comparisons of lists, and one-line texts of collections for debug output.
namespace grix::ListUtil {

/// Two absent lists are equal; an absent and an empty one are not.
template <typename MaybeList1, typename MaybeList2>
bool ListEquals(const MaybeList1& l1, const MaybeList2& l2) {
    const auto* first = detail::CollectionOrNull(l1);
    const auto* second = detail::CollectionOrNull(l2);
    return first != nullptr && second != nullptr ? *first == *second : first == second;
}

template <typename MaybeList1, typename MaybeList2>
bool ListEqualsCountEmptyAsNull(const MaybeList1& l1, const MaybeList2& l2) {
    return (IsNullOrEmpty(l1) && IsNullOrEmpty(l2)) || ListEquals(l1, l2);
}

/// Appends the elements of `a` that are not in `b`, repeats included.
template <typename T>
void GetDifference(const std::vector<T>& a, const std::vector<T>& b, std::vector<T>& result) {
    for (const T& element : a) {
        if (!Contains(b, element)) {
            result.push_back(element);
        }
    }
}

template <typename T>
std::vector<T> GetDifference(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> result;
    GetDifference(a, b, result);
    return result;
}

/// What `toString` makes of the element, or its own text when that is `nullptr`.
template <typename T, typename ToString>
std::string Summarize(const T& element, [[maybe_unused]] const ToString& toString) {
    if constexpr (std::is_null_pointer_v<ToString>) {
        return detail::ElementText(element);
    } else {
        return std::invoke(toString, element);
    }
}

/// The delimiter follows every element and a comma stands between them: "1;,2;,3;".
template <std::ranges::range List, typename ToString>
std::string Summarize(const List& list, const ToString& toString, std::string_view delimiter) {
    std::string text;
    const char* comma = "";
    for (const auto& element : list) {
        text += comma + Summarize(element, toString);
        text += delimiter;
        comma = ",";
    }
    return text;
}

/// "a:1;b:2;"
template <typename Dictionary, typename KeyToString, typename ValueToString>
std::string Summarize(const Dictionary& dict, const KeyToString& toStringKey, const ValueToString& toStringValue,
                      std::string_view delimiter) {
    std::string text;
    for (const auto& [key, value] : dict) {
        text += Summarize(key, toStringKey) + ":" + Summarize(value, toStringValue);
        text += delimiter;
    }
    return text;
}

}  // namespace grix::ListUtil
