#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/Archive.h"

namespace grix {

/// One designer's setting. In a list of them a key may occur twice; the first one counts.
template <class T>
struct KeyValue {
    std::string key;
    T value{};

    bool operator==(const KeyValue&) const = default;
};

template <class T>
const KeyValue<T>* FindPair(const std::vector<KeyValue<T>>& pairs, std::string_view key) {
    const auto found = std::ranges::find(pairs, key, &KeyValue<T>::key);
    return found != pairs.end() ? &*found : nullptr;
}

/// A list of settings is written as an object: `{"KillTarget": true}`.
template <class T>
struct Codec<std::vector<KeyValue<T>>> {
    static void Transfer(Archive& archive, std::vector<KeyValue<T>>& pairs) {
        if (archive.IsReading()) {
            pairs.clear();
        }
        if (archive.IsReadingNull()) {
            return;
        }

        pairs.resize(archive.Open(Archive::Shape::Map, pairs.size()));
        for (KeyValue<T>& pair : pairs) {
            archive.EnterEntry(pair.key);
            archive.Value(pair.value);
            archive.Leave();
        }
        archive.Close();
    }

    static bool IsZero(const std::vector<KeyValue<T>>& pairs) { return pairs.empty(); }
};

}  // namespace grix
