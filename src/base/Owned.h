#pragma once

#include <utility>

#include "base/Require.h"

namespace grix {

/// The sole owner of one object, like `std::unique_ptr`, but one whose holder may leave the object's type
/// incomplete in its header and its body alike: the object is destroyed by a function chosen where it was made.
/// A root that owns many logic objects declares them all forward with this, so that including the root costs no
/// more than its own header.
///
///     Owned<InboxProgression> inboxProgression;                      // in the root's header
///     inboxProgression = MakeOwned<InboxProgression>(*this, record);  // where InboxProgression is complete
template <class T>
class Owned {
public:
    Owned() = default;
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept
        : object(std::exchange(other.object, nullptr)), destroy(std::exchange(other.destroy, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Reset();
            object = std::exchange(other.object, nullptr);
            destroy = std::exchange(other.destroy, nullptr);
        }
        return *this;
    }
    ~Owned() { Reset(); }

    /// Destroys the object now; the holder is empty afterwards.
    void Reset() {
        if (object != nullptr) {
            std::exchange(destroy, nullptr)(std::exchange(object, nullptr));
        }
    }

    T* get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
    /// Throws on an empty holder.
    T& operator*() const { return Required(object, "the owned object is missing"); }
    T* operator->() const { return &Required(object, "the owned object is missing"); }

    template <class U, class... Args>
    friend Owned<U> MakeOwned(Args&&... args);

private:
    Owned(T* object, void (*destroy)(T*)) : object(object), destroy(destroy) {}

    T* object = nullptr;
    void (*destroy)(T*) = nullptr;
};

template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
    return Owned<T>(new T(std::forward<Args>(args)...), [](T* object) { delete object; });
}

}  // namespace grix
