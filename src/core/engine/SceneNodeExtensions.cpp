/*
 * Changes and queries nodes and components that may be null or destroyed, and rounds, reorders or
 * copies their state. The pointer-taking calls go through one liveness test before they touch the
 * object, so a missing one makes them do nothing or answer false. Rounding is layered: one scalar
 * function serves the vector versions, which in turn serve the node and rectangle versions.
 */
#include "core/engine/SceneNodeExtensions.h"

#include "base/Rounding.h"
#include "base/Strings.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"

namespace grix {
namespace {

// An exact half goes to the even digit: 0.125 at two decimals gives 0.12, and 0.375 gives 0.38.
float RoundComponent(float value, int precision) {
    return static_cast<float>(RoundHalfEven(static_cast<double>(value), precision));
}

void RoundRotationAndScale(Node& node, int precision) {
    node.SetLocalEulerAngles(Vector3Extension::Round(node.LocalEulerAngles(), precision));
    node.SetLocalScale(Vector3Extension::Round(node.LocalScale(), precision));
}

}  // namespace

void SceneNodeExtensions::SetActiveNullSafe(Node* node, bool active) {
    SetActiveNullSafeWithChangeCheck(node, active);
}

void SceneNodeExtensions::SetActiveNullSafe(const Component* component, bool active) {
    if (IsAlive(component)) {
        component->GetNode().SetActive(active);
    }
}

// The old flag has to be read before the write. SetActive is called even when nothing changes, and
// the flag compared is the node's own, not whether its parents are active.
bool SceneNodeExtensions::SetActiveWithChangeCheck(Node& node, bool active) {
    const bool changes = node.IsActive() != active;
    node.SetActive(active);
    return changes;
}

// The short circuit keeps a null or destroyed node from being dereferenced; it counts as
// unchanged.
bool SceneNodeExtensions::SetActiveNullSafeWithChangeCheck(Node* node, bool active) {
    return GetNullSafe(node) != nullptr && SetActiveWithChangeCheck(*node, active);
}

void SceneNodeExtensions::StopRoutineNullSafe(Component* component, const RoutineHandle& routine) {
    if (IsAlive(component)) {
        component->StopRoutine(routine);
    }
}

bool SceneNodeExtensions::IsAlive(const Component* component) {
    return component != nullptr && !component->IsDestroyed();
}

bool SceneNodeExtensions::IsAliveAndActive(const Component* component) {
    return IsAlive(component) && component->GetNode().IsActiveInHierarchy();
}

// Climbs from the node to the root and puts each parent's name in front. An "Icon" in "Panel"
// under the root "Menu (Environment)" gives "Menu.Panel.Icon". The suffix is removed from the
// parents' names only, not from the node's own.
std::string SceneNodeExtensions::GetFullName(const Node& node) {
    std::string name = node.Name();
    for (const Node* above = node.Parent(); above != nullptr; above = above->Parent()) {
        name = Replace(above->Name(), " (Environment)", "") + "." + name;
    }
    return name;
}

Vector2 Vector2Extension::Round(const Vector2& vector, int precision) {
    return {RoundComponent(vector.x, precision), RoundComponent(vector.y, precision)};
}

Vector3 Vector3Extension::Round(const Vector3& vector, int precision) {
    return {Vector2Extension::Round(Vector2(vector), precision), RoundComponent(vector.z, precision)};
}

void TransformExtension::Round(Node& transform, int precision) {
    transform.SetLocalPosition(Vector3Extension::Round(transform.LocalPosition(), precision));
    RoundRotationAndScale(transform, precision);
}

// Sends the first child to the last unsettled place each time: A B C becomes B C A, then C B A.
// With fewer than two children the loop does not run.
void TransformExtension::ReverseOrderOfTransformChildren(Node& transform) {
    for (int place = transform.ChildCount() - 1; place > 0; --place) {
        transform.GetChild(0).SetSiblingIndex(place);
    }
}

// Rounds the anchored position where the plain node version rounds the local position.
void RectTransformExtension::Round(RectTransform& rectTransform, int precision) {
    rectTransform.SetAnchoredPosition(Vector2Extension::Round(rectTransform.AnchoredPosition(), precision));
    RoundRotationAndScale(rectTransform.GetNode(), precision);
    rectTransform.SetSizeDelta(Vector2Extension::Round(rectTransform.SizeDelta(), precision));
}

// The result is dropped, so a target of another class than the source silently keeps its values.
void LayoutElementExtensions::CopyAllValuesFrom(engine::LayoutElement& target, const engine::LayoutElement& other) {
    ComponentExtension::CopyFields(target, other);
}

bool ComponentExtension::CopyFields(Component& component, const Component& other) {
    // Compares the runtime classes, not the declared ones, so a derived component and its base do
    // not match even when both arrive as the base type.
    if (typeid(component) != typeid(other)) {
        return false;
    }
    engine::FieldValue fields = engine::CaptureFields(other);
    engine::ApplyFields(component, fields);
    return true;
}

}  // namespace grix
