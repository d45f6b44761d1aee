#pragma once

#include <memory>
#include <typeinfo>

#include "engine/scene/Object.h"

namespace grix::engine {

/// The class or interface that a reference asks for, with the type itself erased.
struct ObjectType {
    const std::type_info* info = nullptr;
    bool (*accepts)(const Object& object) = nullptr;

    template <class T>
    static ObjectType Of() {
        return {&typeid(T), &IsA<T>};
    }

    template <class T>
    static bool IsA(const Object& object) {
        const Object* const pointer = &object;
        return dynamic_cast<const T*>(pointer) != nullptr;
    }

    /// The object itself, or else the first component of a node or part of an asset, that is of this type.
    Object* Select(Object& object) const;
};

/// A described field that refers to a node, a component or an asset.
struct ObjectField {
    ObjectType type;
    Object* target = nullptr;
    bool isRequired = false;

    /// In a document the field is an asset path, optionally followed by "#Part". A template may also name its own
    /// nodes, and a data asset may be written in place as a record. When copying, the target passes as it is.
    void Transfer(Archive& archive);
};

}  // namespace grix::engine
