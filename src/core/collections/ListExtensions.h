#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Strings.h"
#include "core/collections/CollectionExtensions.h"

// The small loops over lists that the game needs everywhere. The namespace is inline: write it out only where a
// member of the same name hides the function.
//
//     GetCapped(xpByLevel, level)      // the last entry for a level past the end
//     Get(rewards, index, nullptr)
//     AddUnique(seenIds, id)
//     Map(units, &Unit::id)            // a vector of the ids

namespace grix {
inline namespace ListExtensions {

/// The element, or `defaultElement` for an absent list or an index outside it.
template <typename MaybeList>
detail::ElementOf<MaybeList> Get(const MaybeList& list, int index, detail::ElementOf<MaybeList> defaultElement = {})
    requires std::ranges::random_access_range<detail::CollectionOf<MaybeList>> &&
             (!requires { typename detail::CollectionOf<MaybeList>::mapped_type; })
{
    if (ContainsIndex(list, index)) {
        return std::begin(*detail::CollectionOrNull(list))[index];
    }
    return defaultElement;
}

/// The element where it lies, or null for an index outside the list.
template <typename T>
const T* FindAt(const std::vector<T>& list, int index) {
    return ContainsIndex(list, index) ? &list[index] : nullptr;
}

/// The count, 0 for an absent list.
template <typename MaybeList>
int GetCountNullSafe(const MaybeList& list) {
    const auto* present = detail::CollectionOrNull(list);
    return present == nullptr ? 0 : static_cast<int>(std::size(*present));
}

/// An index past the end reads the last element; a negative index or an empty list gives the default value.
template <std::ranges::range List>
auto GetCapped(const List& list, int index) {
    return Get(list, std::min(index, GetCountNullSafe(list) - 1));
}

/// The default value for an absent or empty list.
template <typename MaybeList>
auto GetLast(const MaybeList& list) {
    return Get(list, GetCountNullSafe(list) - 1);
}

template <typename MaybeCollection, typename T>
bool ContainsNullSafe(const MaybeCollection& collection, const T& entry) {
    const auto* present = detail::CollectionOrNull(collection);
    return present != nullptr && Contains(*present, entry);
}

template <typename MaybeCollection>
bool IsNullOrEmptyOrContainsOnlyNullElements(const MaybeCollection& collection) {
    const auto* present = detail::CollectionOrNull(collection);
    return present == nullptr || std::ranges::all_of(*present, detail::IsAbsent<detail::ElementOf<MaybeCollection>>);
}

/// The index of the first equal element, or -1.
template <std::ranges::range List, typename T>
int IndexOf(const List& list, const T& element) {
    const auto found = std::find(std::begin(list), std::end(list), element);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

/// The first of the smallest values. Throws std::invalid_argument for an empty list.
template <std::ranges::range List>
int IndexOfMin(const List& self) {
    if (std::empty(self)) {
        throw std::invalid_argument("List is empty.");
    }
    return static_cast<int>(std::ranges::min_element(self) - std::begin(self));
}

/// Appends `amount` copies; nothing when it is not positive.
template <typename T>
std::vector<T>& AddMultiples(std::vector<T>& list, const std::type_identity_t<T>& source, int amount) {
    list.insert(list.end(), static_cast<size_t>(std::max(amount, 0)), source);
    return list;
}

template <typename T>
void AddUnique(std::vector<T>& list, const std::type_identity_t<T>& element) {
    if (!Contains(list, element)) {
        list.push_back(element);
    }
}

/// `other` must not be the list itself.
template <typename T, std::ranges::range Collection>
void AddRange(std::vector<T>& list, const Collection& other) {
    list.insert(list.end(), std::begin(other), std::end(other));
}

template <typename T, std::ranges::range Collection>
void AddRangeUnique(std::vector<T>& list, const Collection& other) {
    for (const auto& element : other) {
        AddUnique(list, element);
    }
}

/// Throws std::out_of_range for an index outside the list.
template <typename T>
T RemoveAndReturnAt(std::vector<T>& self, int index) {
    T element = std::move(self.at(index));
    self.erase(self.begin() + index);
    return element;
}

/// Removes the first equal element, where std::erase removes them all, and says whether there was one.
template <typename T>
bool RemoveFirst(std::vector<T>& list, const std::type_identity_t<T>& element) {
    const int index = IndexOf(list, element);
    if (index >= 0) {
        list.erase(list.begin() + index);
    }
    return index >= 0;
}

/// Removes null pointers and empty optionals.
template <typename T>
void RemoveEmptyEntries(std::vector<T>& list) {
    std::erase_if(list, detail::IsAbsent<T>);
}

/// Removes the texts that are empty or only white space.
inline void RemoveEmptyEntries(std::vector<std::string>& list) {
    std::erase_if(list, IsBlank);
}

/// What `mapper`, a function or a member pointer, gives for each element.
template <std::ranges::range Sequence, typename Mapper>
auto Map(const Sequence& source, Mapper mapper) {
    std::vector<std::remove_cvref_t<decltype(std::invoke(mapper, *std::begin(source)))>> result;
    for (const auto& element : source) {
        result.push_back(std::invoke(mapper, element));
    }
    return result;
}

template <typename Sequence, typename Mapper>
auto Map(const std::optional<Sequence>& source, Mapper mapper) {
    return source ? std::optional(Map(*source, mapper)) : std::nullopt;
}

/// Sorts by a three-way comparison that gives a negative number when its first argument goes first. Equal elements
/// keep their order.
template <typename T, typename Comparer>
void Sort(std::vector<T>& list, Comparer comparer) {
    static_assert(!std::is_same_v<std::invoke_result_t<Comparer, const T&, const T&>, bool>,
                  "Use std::ranges::stable_sort for a less-than function");
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return comparer(a, b) < 0; });
}

/// Orders the list by ascending keys, the i-th key belonging to the i-th element. Elements past the last key stay at
/// the end. Throws std::invalid_argument when there are more keys than elements.
template <typename T, typename Key>
void SortLike(std::vector<T>& source, const std::vector<Key>& sortOrder) {
    if (sortOrder.size() > source.size()) {
        throw std::invalid_argument("There are more sort keys than elements.");
    }

    std::vector<size_t> indices(source.size());
    std::iota(indices.begin(), indices.end(), 0);
    std::stable_sort(indices.begin(), indices.begin() + std::ssize(sortOrder),
                     [&](size_t a, size_t b) { return sortOrder[a] < sortOrder[b]; });
    source = Map(indices, [&](size_t index) -> T { return std::move(source[index]); });
}

/// Copies of `nSize` elements each, the last one holding what remains. A size below 1 counts as 1.
template <typename T>
std::vector<std::vector<T>> SplitList(const std::vector<T>& list, int nSize) {
    std::vector<std::vector<T>> chunks;
    for (auto first = list.begin(); first != list.end(); first += std::ssize(chunks.back())) {
        chunks.emplace_back(first, std::ranges::next(first, std::max(nSize, 1), list.end()));
    }
    return chunks;
}

}  // namespace ListExtensions
}  // namespace grix
