#pragma once

#include <cstddef>
#include <functional>

namespace grix {

/// A pair that, unlike std::pair, can be a key of a hashed set or map.
template <typename T1, typename T2>
struct Tuple {
    T1 item1{};
    T2 item2{};

    bool operator==(const Tuple&) const = default;

    int GetHashCode() const { return static_cast<int>(std::hash<T1>{}(item1) * 397 ^ std::hash<T2>{}(item2)); }
};

}  // namespace grix

template <typename T1, typename T2>
struct std::hash<grix::Tuple<T1, T2>> {
    size_t operator()(const grix::Tuple<T1, T2>& tuple) const { return tuple.GetHashCode(); }
};
