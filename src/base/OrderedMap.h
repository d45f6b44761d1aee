#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "base/Require.h"

namespace grix {

/// Hashes what std::hash does, and pairs and tuples of those. All kinds of text hash alike.
struct KeyHash {
    template <class Key>
    size_t operator()(const Key& key) const {
        if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
            return std::hash<std::string_view>()(key);
        } else if constexpr (requires { std::hash<Key>()(key); }) {
            // Numbers and addresses hash to themselves, which crowds a table that looks only at the low bits.
            const size_t spread = std::hash<Key>()(key) * 0x9E3779B97F4A7C15U;
            return spread ^ (spread >> 32);
        } else {
            size_t hash = 0;
            std::apply([&](const auto&... parts) { ((hash = hash * 31 + (*this)(parts)), ...); }, key);
            return hash;
        }
    }
};

/// A set that iterates in the order of insertion.
template <class Key>
using OrderedSet = tsl::ordered_set<Key, KeyHash, std::equal_to<>, std::allocator<Key>, std::vector<Key>>;

/// What a lookup takes: any text for a map keyed by text, else the key.
template <class Key>
using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, const Key&>;

namespace detail {

struct MapEntry {
    virtual ~MapEntry() = default;
};

/// The hash table of an OrderedMap. It does not know the value type, so it is compiled once per key type.
template <class Key>
class MapIndex {
public:
    MapIndex();
    MapIndex(MapIndex&&) noexcept;
    MapIndex& operator=(MapIndex&&) noexcept;
    ~MapIndex();

    size_t Size() const;
    MapEntry& At(size_t position) const;
    /// The position of the key, or Size() when it is absent.
    size_t PositionOf(KeyView<Key> key) const;
    void Append(const Key& key, std::unique_ptr<MapEntry> entry);
    void EraseAt(size_t position);
    void Clear();

private:
    using Slot = std::pair<Key, std::unique_ptr<MapEntry>>;
    using Table = tsl::ordered_map<Key, std::unique_ptr<MapEntry>, KeyHash, std::equal_to<>, std::allocator<Slot>,
                                   std::vector<Slot>>;

    // Made with the first entry: most maps of most records stay empty.
    std::unique_ptr<Table> table;
};

template <class Key>
MapIndex<Key>::MapIndex() = default;

template <class Key>
MapIndex<Key>::MapIndex(MapIndex&&) noexcept = default;

template <class Key>
MapIndex<Key>& MapIndex<Key>::operator=(MapIndex&&) noexcept = default;

template <class Key>
MapIndex<Key>::~MapIndex() = default;

template <class Key>
size_t MapIndex<Key>::Size() const {
    return table == nullptr ? 0 : table->size();
}

template <class Key>
MapEntry& MapIndex<Key>::At(size_t position) const {
    Require(position < Size(), "the position lies within the map");
    return *table->values_container()[position].second;
}

template <class Key>
size_t MapIndex<Key>::PositionOf(KeyView<Key> key) const {
    return table == nullptr ? 0 : static_cast<size_t>(table->find(key) - table->begin());
}

template <class Key>
void MapIndex<Key>::Append(const Key& key, std::unique_ptr<MapEntry> entry) {
    if (table == nullptr) {
        table = std::make_unique<Table>();
    }
    table->try_emplace(key, std::move(entry));
}

template <class Key>
void MapIndex<Key>::EraseAt(size_t position) {
    // The value's destructor runs last, when the table is consistent again.
    const std::unique_ptr<MapEntry> erased = std::move(table->nth(position).value());
    table->erase(table->nth(position));
}

template <class Key>
void MapIndex<Key>::Clear() {
    table.reset();
}

extern template class MapIndex<std::string>;
extern template class MapIndex<int>;

}  // namespace detail

/// The game's dictionary: a hash map that iterates in the order of insertion, and so alike on every machine.
///
///     OrderedMap<std::string, UnitData> units;
///     units["fox"].level = 2;
///     if (UnitData* unit = units.Find(id)) { … }
///     for (auto& [id, unit] : units) { … }
///
/// It reads like std::map. A value keeps its address until it is erased; erasing takes time linear in the size.
template <class Key, class Value>
class OrderedMap {
    template <class Pair>
    class Iterator;

public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = Iterator<value_type>;
    using const_iterator = Iterator<const value_type>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) { InsertAll(entries); }
    OrderedMap(const OrderedMap& other) { InsertAll(other); }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    size_t size() const { return index.Size(); }
    bool empty() const { return size() == 0; }
    void clear() { index.Clear(); }

    iterator begin() { return {&index, 0}; }
    iterator end() { return {&index, size()}; }
    const_iterator begin() const { return {&index, 0}; }
    const_iterator end() const { return {&index, size()}; }

    iterator find(KeyView<Key> key) { return {&index, index.PositionOf(key)}; }
    const_iterator find(KeyView<Key> key) const { return {&index, index.PositionOf(key)}; }
    bool contains(KeyView<Key> key) const { return index.PositionOf(key) < size(); }

    /// The key's value, or null.
    Value* Find(KeyView<Key> key) { return ValueAt(index.PositionOf(key)); }
    const Value* Find(KeyView<Key> key) const { return ValueAt(index.PositionOf(key)); }

    /// A copy of the key's value, or the fallback.
    Value GetOr(KeyView<Key> key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value != nullptr ? *value : fallback;
    }

    Value& at(KeyView<Key> key) { return Required(Find(key), "the map has no such key"); }
    const Value& at(KeyView<Key> key) const { return Required(Find(key), "the map has no such key"); }
    Value& operator[](KeyView<Key> key) { return try_emplace(key).first->second; }

    /// Adds an entry unless the key has one. The flag tells whether it did.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(KeyView<Key> key, Args&&... args) {
        const size_t position = index.PositionOf(key);
        const bool isNew = position == size();
        if (isNew) {
            Entry* entry = new Entry(key, std::forward<Args>(args)...);
            index.Append(entry->pair.first, std::unique_ptr<detail::MapEntry>(entry));
        }
        return {iterator(&index, position), isNew};
    }

    std::pair<iterator, bool> emplace(KeyView<Key> key, Value value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }

    /// Sets the key's value. A key that was there keeps its place in the order.
    Value& insert_or_assign(KeyView<Key> key, Value value) {
        if (Value* existing = Find(key)) {
            return *existing = std::move(value);
        }
        return try_emplace(key, std::move(value)).first->second;
    }

    /// Returns whether the key was there.
    bool erase(KeyView<Key> key) {
        const iterator found = find(key);
        if (found == end()) {
            return false;
        }
        erase(found);
        return true;
    }

    /// Returns the entry that followed.
    iterator erase(iterator where) {
        index.EraseAt(where.position);
        return where;
    }

    /// Erases the entries for which `predicate(key, value)` holds, and returns how many.
    template <class Predicate>
    size_t EraseIf(Predicate predicate) {
        const size_t before = size();
        for (iterator entry = begin(); entry != end();) {
            entry = predicate(entry->first, entry->second) ? erase(entry) : std::next(entry);
        }
        return before - size();
    }

    /// A copy of the keys, which is safe to walk while the map changes.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(size());
        for (const value_type& entry : *this) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    /// A copy of the values.
    std::vector<Value> Values() const {
        std::vector<Value> values;
        values.reserve(size());
        for (const value_type& entry : *this) {
            values.push_back(entry.second);
        }
        return values;
    }

    /// Maps are equal when they hold the same entries, in any order.
    bool operator==(const OrderedMap& other) const {
        return size() == other.size() && std::all_of(begin(), end(), [&other](const value_type& entry) {
                   const Value* value = other.Find(entry.first);
                   return value != nullptr && *value == entry.second;
               });
    }

private:
    struct Entry final : detail::MapEntry {
        template <class... Args>
        explicit Entry(KeyView<Key> key, Args&&... args)
            : pair(std::piecewise_construct, std::forward_as_tuple(key),
                   std::forward_as_tuple(std::forward<Args>(args)...)) {}

        std::pair<const Key, Value> pair;
    };

    template <class Pair>
    class Iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::remove_const_t<Pair>;
        using difference_type = std::ptrdiff_t;
        using pointer = Pair*;
        using reference = Pair&;

        Iterator() = default;
        Iterator(const detail::MapIndex<Key>* index, size_t position) : index(index), position(position) {}

        Pair& operator*() const { return static_cast<Entry&>(index->At(position)).pair; }
        Pair* operator->() const { return &**this; }
        Iterator& operator++() { return *this = {index, position + 1}; }
        Iterator& operator--() { return *this = {index, position - 1}; }
        Iterator operator++(int) { return {index, position++}; }
        Iterator operator--(int) { return {index, position--}; }
        bool operator==(const Iterator&) const = default;

    private:
        friend OrderedMap;

        const detail::MapIndex<Key>* index = nullptr;
        size_t position = 0;
    };

    Value* ValueAt(size_t position) const {
        return position < size() ? &static_cast<Entry&>(index.At(position)).pair.second : nullptr;
    }

    template <class Entries>
    void InsertAll(const Entries& entries) {
        for (const value_type& entry : entries) {
            insert(entry);
        }
    }

    detail::MapIndex<Key> index;
};

}  // namespace grix
