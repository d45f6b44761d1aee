#pragma once

#include <concepts>
#include <cstddef>

#include "engine/scene/Object.h"
#include "engine/scene/ObjectField.h"

namespace grix::engine {

class RefBase {
public:
    /// The target as an engine object; null when there is none or it was destroyed.
    Object* GetObject() const { return anchor ? *anchor : nullptr; }

protected:
    [[noreturn]] void ThrowUnusable() const;

    Object::Anchor anchor;
};

/// Keeps a node, a component (by class or by interface) or a template across frames. It reads as a plain pointer that
/// turns null once its target is destroyed; `->` and `*` throw then. T may be only declared where a Ref is a field.
///
/// A described Ref must be filled by the template that holds the component: with `bind="field"` on a node below, with
/// `field="#NodeName"`, or with the path of another template. Use OptionalRef for one that may stay empty.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* object) : target(object) {
        if constexpr (std::derived_from<U, Object>) {
            anchor = object ? object->GetAnchor() : nullptr;
        } else if (object != nullptr) {
            anchor = dynamic_cast<const Object&>(*object).GetAnchor();
        }
    }

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U& object) : Ref(&object) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : RefBase(other), target(other.Get()) {}

    T* Get() const { return GetObject() != nullptr ? target : nullptr; }
    operator T*() const { return Get(); }

    T* operator->() const {
        if (GetObject() == nullptr) {
            ThrowUnusable();
        }
        return target;
    }

    T& operator*() const { return *operator->(); }

    void DescribeValue(Archive& archive) { Transfer(archive, true); }

protected:
    void Transfer(Archive& archive, bool isRequired) {
        ObjectField field{ObjectType::Of<T>(), GetObject(), isRequired};
        field.Transfer(archive);
        target = dynamic_cast<T*>(field.target);
        anchor = field.target != nullptr ? field.target->GetAnchor() : nullptr;
    }

private:
    T* target = nullptr;
};

/// A Ref that a template may leave empty.
template <class T>
class OptionalRef : public Ref<T> {
public:
    using Ref<T>::Ref;
    OptionalRef(const Ref<T>& other) : Ref<T>(other) {}

    void DescribeValue(Archive& archive) { this->Transfer(archive, false); }
};

}  // namespace grix::engine
