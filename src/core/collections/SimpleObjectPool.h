#pragma once

#include <functional>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace grix {

/// A stack of reusable objects, for any thread. Objects are moved out to the borrower and moved back in.
template <typename T>
class SimpleObjectPool {
public:
    explicit SimpleObjectPool(std::function<T()> objectGenerator) : objectGenerator(std::move(objectGenerator)) {
        if (!this->objectGenerator) {
            throw std::invalid_argument("objectGenerator");
        }
    }

    /// The object handed back last, or a new one.
    T GetObject() {
        std::unique_lock lock(mutex);
        if (objects.empty()) {
            lock.unlock();
            return objectGenerator();
        }

        T item = std::move(objects.back());
        objects.pop_back();
        return item;
    }

    void PutObject(T item) {
        const std::lock_guard lock(mutex);
        objects.push_back(std::move(item));
    }

private:
    const std::function<T()> objectGenerator;
    std::mutex mutex;
    std::vector<T> objects;
};

}  // namespace grix
