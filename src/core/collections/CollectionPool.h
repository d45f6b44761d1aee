#pragma once

#include <functional>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "core/collections/SimpleObjectPool.h"

namespace grix {

/// Lends empty collections that keep the memory they grew to: one pool per type for the whole run, for any thread.
/// It pays in code that runs every frame; elsewhere a local collection does as well. One that is never handed back
/// is simply freed.
///
///     std::vector<int> ids = ListPool<int>::Get();
///     …
///     ReturnToPool(std::move(ids));
template <typename Collection>
class CollectionPool {
public:
    static Collection Get() { return Pool().GetObject(); }

    static void Release(Collection&& toRelease) {
        toRelease.clear();
        Pool().PutObject(std::move(toRelease));
    }

private:
    static Collection Create() { return {}; }

    static SimpleObjectPool<Collection>& Pool() {
        static SimpleObjectPool<Collection> pool(Create);
        return pool;
    }
};

template <typename T>
using ListPool = CollectionPool<std::vector<T>>;

template <typename T>
using HashSetPool = CollectionPool<OrderedSet<T>>;

template <typename Key, typename Value>
using DictionaryPool = CollectionPool<OrderedMap<Key, Value>>;

template <typename Collection>
    requires(!std::is_reference_v<Collection>)
void ReturnToPool(Collection&& self) {
    CollectionPool<Collection>::Release(std::forward<Collection>(self));
}

/// A borrowed list with the same elements.
template <typename T>
std::vector<T> CopyFromPool(const std::vector<T>& self) {
    std::vector<T> copy = ListPool<T>::Get();
    copy.assign(self.begin(), self.end());
    return copy;
}

/// As Map, into a borrowed list.
template <std::ranges::range Sequence, typename Mapper>
auto MapPooled(const Sequence& source, Mapper mapper) {
    auto result = ListPool<std::remove_cvref_t<decltype(std::invoke(mapper, *std::begin(source)))>>::Get();
    for (const auto& element : source) {
        result.push_back(std::invoke(mapper, element));
    }
    return result;
}

template <typename Sequence, typename Mapper>
auto MapPooled(const std::optional<Sequence>& source, Mapper mapper) {
    return source ? std::optional(MapPooled(*source, mapper)) : std::nullopt;
}

}  // namespace grix
