#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace grix::engine {
class LayoutElement;
}

namespace grix {

/// For nodes and components that may be missing or destroyed. A Ref converts to these pointers by itself.
namespace SceneNodeExtensions {

/// The object, or null when it has been destroyed.
template <std::derived_from<engine::Object> T>
T* GetNullSafe(T* object) {
    return object != nullptr && !object->IsDestroyed() ? object : nullptr;
}

void SetActiveNullSafe(Node* node, bool active);
/// Acts on the component's node.
void SetActiveNullSafe(const Component* component, bool active);
/// True when the node's own flag changed.
bool SetActiveWithChangeCheck(Node& node, bool active);
bool SetActiveNullSafeWithChangeCheck(Node* node, bool active);
void StopRoutineNullSafe(Component* component, const RoutineHandle& routine);

bool IsAlive(const Component* component);
bool IsAliveAndActive(const Component* component);

/// The names from the root down, joined by ".".
std::string GetFullName(const Node& node);

template <class T>
T* GetComponentInParentIncludeInactive(const Node& node) {
    return node.GetComponentInParent<T>(true);
}

}  // namespace SceneNodeExtensions

using SceneNodeExtensions::SetActiveNullSafe;

// Each Round goes to `precision` decimals, an exact half to the even neighbour.
namespace Vector2Extension {
Vector2 Round(const Vector2& vector, int precision);
}

namespace Vector3Extension {
Vector3 Round(const Vector3& vector, int precision);
}

namespace TransformExtension {

/// The local position, Euler angles and scale.
void Round(Node& transform, int precision);
void ReverseOrderOfTransformChildren(Node& transform);

}  // namespace TransformExtension

namespace RectTransformExtension {

/// The anchored position, the size delta, and the node's local Euler angles and scale.
void Round(RectTransform& rectTransform, int precision);

}  // namespace RectTransformExtension

namespace LayoutElementExtensions {

/// Its minimum, preferred and maximum lengths, its share of the space left over and whether layout ignores it.
void CopyAllValuesFrom(engine::LayoutElement& target, const engine::LayoutElement& other);

}  // namespace LayoutElementExtensions

namespace ComponentExtension {

/// Copies the described fields. False, with nothing copied, unless both are of exactly the same class.
bool CopyFields(Component& component, const Component& other);

/// The component, or null when nothing was copied.
template <std::derived_from<Component> T>
T* GetCopyOf(Component& component, const T& other) {
    return CopyFields(component, other) ? static_cast<T*>(&component) : nullptr;
}

}  // namespace ComponentExtension
}  // namespace grix
