#pragma once

#include <cstddef>
#include <deque>

namespace grix {

/// Lends its records in a fixed order, at stable addresses, and takes them all back at once. A screen that rebuilds
/// its rows alternates between two of these, so that the previous rows stay valid for one more refresh.
template <typename T>
class ResetObjectPool {
public:
    /// A record that was lent before still holds what its last borrower left in it.
    T* Get() {
        if (numUsed == pool.size()) {
            pool.emplace_back();
        }
        return &pool[numUsed++];
    }

    void Reset() { numUsed = 0; }

private:
    std::deque<T> pool;
    size_t numUsed = 0;
};

}  // namespace grix
