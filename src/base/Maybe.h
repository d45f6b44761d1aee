#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>

namespace grix {

/// A parameter for a record that may be missing, however the caller holds it: by value, in an optional, or by plain or
/// shared pointer. It reads like a `T*` and owns nothing, so it is for parameters only.
///
///     bool IsOnCooldown(Maybe<const CooldownConfig> config);
///     IsOnCooldown(product.purchaseCooldown);
///     IsOnCooldown(location.startLocationCooldown);
///     IsOnCooldown(nullptr);
template <class T>
class Maybe {
public:
    Maybe(std::nullptr_t = nullptr) {}
    Maybe(T* record) : pointer(record) {}
    Maybe(T& record) : pointer(&record) {}
    Maybe(std::optional<std::remove_const_t<T>>& record) : pointer(record ? &*record : nullptr) {}

    Maybe(const std::optional<std::remove_const_t<T>>& record)
        requires std::is_const_v<T>
        : pointer(record ? &*record : nullptr) {}

    template <class Held>
        requires std::convertible_to<Held*, T*>
    Maybe(const std::shared_ptr<Held>& record) : pointer(record.get()) {}

    operator T*() const { return pointer; }
    T* operator->() const { return pointer; }

private:
    T* pointer = nullptr;
};

}  // namespace grix
