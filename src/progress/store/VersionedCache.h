#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "base/Require.h"

namespace grix {

/// Shared records by id, with a count of the changes so that a list made from them can tell when it is stale.
template <class T>
class VersionedCache {
public:
    using Entry = std::shared_ptr<const T>;

    int64_t version = 0;

    const OrderedMap<std::string, Entry>& data() const { return cache; }
    /// Null for an unknown id.
    Entry Get(std::string_view id) const { return cache.GetOr(id); }

    void Add(std::string_view id, Entry entry) {
        Require(!cache.contains(id), "the id is not cached yet");
        cache.emplace(id, std::move(entry));
        ++version;
    }

    /// Returns whether it was there.
    bool Remove(std::string_view id) {
        ++version;
        return cache.erase(id);
    }

    void Clear() {
        cache.clear();
        ++version;
    }

private:
    OrderedMap<std::string, Entry> cache;
};

}  // namespace grix
