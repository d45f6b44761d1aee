#pragma once

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

namespace grix {

/// Lends records that it owns, at stable addresses, from any thread. A record comes out as it was handed back.
template <typename T>
class ObjectPool {
public:
    /// The record handed back longest ago, or a new one.
    T* Get() {
        const std::lock_guard lock(mutex);
        if (available.empty()) {
            available.push_back(&objects.emplace_back());
        }

        inUse.push_back(available.front());
        available.pop_front();
        return inUse.back();
    }

    /// Hand each record back once: the pool does not check.
    void Put(T* item) {
        const std::lock_guard lock(mutex);
        available.push_back(item);
        if (const auto lent = std::ranges::find(inUse, item); lent != inUse.end()) {
            inUse.erase(lent);
        }
    }

    void PutAll(const std::vector<std::vector<T*>>& items) {
        for (const std::vector<T*>& list : items) {
            for (T* item : list) {
                Put(item);
            }
        }
    }

private:
    std::mutex mutex;
    std::deque<T> objects;
    std::deque<T*> available;
    std::vector<T*> inUse;
};

}  // namespace grix
