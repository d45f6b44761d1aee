#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace grix {

/// A fixed number of slots, most of them empty, that stores only the filled ones. A copy holds the same objects.
/// Reads outside the slots give null; writes outside them are ignored.
template <class T>
class TinyArray {
public:
    explicit TinyArray(int size = 0) { Resize(size); }

    int size() const { return static_cast<int>(indices.size()); }
    /// The number of filled slots.
    int Count() const { return static_cast<int>(values.size()); }
    /// The values of the filled slots, in the order in which those were filled.
    const std::vector<std::shared_ptr<T>>& Values() const { return values; }

    std::shared_ptr<T> Get(int slot) const { return IsFilled(slot) ? values[indices[slot]] : nullptr; }
    std::shared_ptr<T> operator[](int slot) const { return Get(slot); }

    /// Null empties the slot.
    void Set(int slot, std::shared_ptr<T> value) {
        if (value == nullptr) {
            Remove(slot);
        } else if (IsFilled(slot)) {
            values[indices[slot]] = std::move(value);
        } else if (HasSlot(slot)) {
            indices[slot] = Count();
            values.push_back(std::move(value));
        }
    }

    void Remove(int slot) {
        if (!IsFilled(slot)) {
            return;
        }

        const int position = indices[slot];
        values.erase(values.begin() + position);
        indices[slot] = kEmpty;
        for (int& index : indices) {
            if (index > position) {
                --index;
            }
        }
    }

    void Clear() {
        std::ranges::fill(indices, kEmpty);
        values.clear();
    }

    /// Keeps the first slots.
    void Resize(int newSize) {
        newSize = std::max(newSize, 0);
        for (int slot = newSize; slot < size(); ++slot) {
            Remove(slot);
        }
        indices.resize(newSize, kEmpty);
    }

private:
    static constexpr int kEmpty = -1;

    bool HasSlot(int slot) const { return slot >= 0 && slot < size(); }
    bool IsFilled(int slot) const { return HasSlot(slot) && indices[slot] != kEmpty; }

    /// For each slot, the position of its value in `values`.
    std::vector<int> indices;
    std::vector<std::shared_ptr<T>> values;
};

}  // namespace grix
