#pragma once

#include "base/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace grix::engine {

/// Lets templates use these components as elements, each under its class name. A folder calls it from its one
/// Register…Types function: `engine::RegisterComponents<StoreMenu, StoreSection>();`
template <std::derived_from<Component>... T>
void RegisterComponents() {
    (TypeRegistry<Component>::Register<T>(ShortTypeName(typeid(T))), ...);
}

}  // namespace grix::engine
