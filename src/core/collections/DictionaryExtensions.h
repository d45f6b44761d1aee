#pragma once

#include <string>
#include <utility>

#include "core/collections/CollectionExtensions.h"

// Reads of a map that cannot fail. The namespace is inline: write it out only where a member hides the function.
//
//     Get(amountsById, "gold")             // 0 when there is no entry
//     Get(namesById, id, "unknown")

namespace grix {
inline namespace DictionaryExtensions {

/// The stored value, or `defaultValue` for an absent map or key.
template <typename MaybeDictionary, typename Dictionary = detail::CollectionOf<MaybeDictionary>>
typename Dictionary::mapped_type Get(const MaybeDictionary& dictionary, const typename Dictionary::key_type& key,
                                     typename Dictionary::mapped_type defaultValue = {}) {
    if (const Dictionary* present = detail::CollectionOrNull(dictionary)) {
        if (const auto entry = present->find(key); entry != present->end()) {
            return entry->second;
        }
    }
    return defaultValue;
}

template <typename MaybeDictionary>
int GetInt(const MaybeDictionary& dictionary, const std::string& key, int defaultValue = 0) {
    return Get(dictionary, key, defaultValue);
}

/// The key of the first entry that holds `value`, or the default key when none does.
template <typename Dictionary>
typename Dictionary::key_type GetKey(const Dictionary& dictionary, const typename Dictionary::mapped_type& value) {
    for (const auto& [key, stored] : dictionary) {
        if (stored == value) {
            return key;
        }
    }
    return {};
}

/// A key that is already there keeps its place in the order.
template <typename Dictionary>
void SetOrAdd(Dictionary& collection, const typename Dictionary::key_type& key,
              typename Dictionary::mapped_type value) {
    collection.insert_or_assign(key, std::move(value));
}

/// "{{a=1},{b=2}}", and "{}" for an absent map.
template <typename MaybeDictionary>
std::string ToStringIncludingContent(const MaybeDictionary& dict) {
    std::string text;
    if (const auto* present = detail::CollectionOrNull(dict)) {
        for (const auto& [key, value] : *present) {
            text += text.empty() ? "{" : ",{";
            text += detail::ElementText(key) + "=" + detail::ElementText(value) + "}";
        }
    }
    return "{" + text + "}";
}

}  // namespace DictionaryExtensions
}  // namespace grix
