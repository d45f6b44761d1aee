#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Ref.h"

namespace grix::engine {

using ComponentFactory = std::function<std::unique_ptr<Component>()>;

/// Which placement a node keeps when it gets another parent.
enum class Keep { World, Local };

/// One object of a scene: a name, a place in the tree, a transform and a list of components. Its parent owns it, and a
/// scene owns its roots. A loaded template is a tree of nodes too, one that never becomes active.
class Node final : public Object {
public:
    /// A new active node at the origin of `parent`, on its layer; without a parent, a root of the active scene.
    static Node& Create(std::string name = {}, Node* parent = nullptr);
    /// The first active node of that name in any loaded scene. Slow.
    static Node* FindInScenes(std::string_view name);

    ~Node() override;

    const std::string& Name() const override { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }
    /// 0 to 31; cameras and rays choose nodes by layer.
    int Layer() const { return layer; }
    void SetLayer(int newLayer);

    /// The node's own flag.
    bool IsActive() const { return active; }
    /// This node and all above it are active, in a live scene.
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// The create, enable and disable hooks that this causes run before it returns.
    void SetActive(bool isActive);

    /// Destroys the node and all below it at the end of the frame, or that many scaled seconds from now. Until then it
    /// still counts as a child.
    void Destroy(float delay = 0);
    void DestroyNow();
    /// Makes the node a root that survives scene changes.
    void MakePersistent();
    Scene& GetScene() const;
    bool IsTemplate() const;

    // The tree.
    Node* Parent() const { return parent != nullptr && parent->parent != nullptr ? parent : nullptr; }
    Node& Root();
    /// Becomes the last child of `newParent`; null makes it a root of its scene.
    void SetParent(Node* newParent, Keep keep = Keep::World);
    /// True for the node itself too.
    bool IsChildOf(const Node& ancestor) const;
    int ChildCount() const { return static_cast<int>(children.size()); }
    Node& GetChild(int index) const { return *children.at(index); }
    /// A copy of the list, so the loop over it may change the tree.
    std::vector<Node*> Children() const;
    /// The node at a path of names below this one, active or not: "Header/Title".
    Node* Find(std::string_view path) const;
    /// The first node of that name below this one, depth first, active or not.
    Node* FindDescendant(std::string_view descendantName) const;
    int SiblingIndex() const;
    /// An index outside the list, -1 for one, means last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    /// Changes whenever any node gains, loses, reorders, activates or deactivates a child; for caches.
    static std::uint64_t TreeVersion() { return treeVersion; }
    /// Visits this node and those below it, depth first. The visitor must not change the tree.
    void Visit(const std::function<void(Node&)>& visitor, bool includeInactive = true);

    // The transform. Without "Local" in its name, a value is in world space.
    const Vector3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(FromEuler(degrees)); }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalScale(float scale) { SetLocalScale(Vector3(scale)); }

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }
    /// Exact unless a node is turned below one that is scaled unevenly.
    Vector3 WorldScale() const;

    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }
    Vector3 Forward() const { return Rotation() * kForward; }
    /// Turns about the node's own axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(localRotation * FromEuler(degrees)); }
    void LookAt(const Vector3& point, const Vector3& up = kUp);

    const Matrix4& LocalToWorld() const;
    /// An axis that is scaled to nothing maps to zero.
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& point) const { return Vector3(LocalToWorld() * Vector4(point, 1)); }
    Vector3 InverseTransformPoint(const Vector3& point) const { return Vector3(WorldToLocal() * Vector4(point, 1)); }
    Vector3 TransformVector(const Vector3& vector) const { return Vector3(LocalToWorld() * Vector4(vector, 0)); }
    Vector3 InverseTransformVector(const Vector3& vector) const { return Vector3(WorldToLocal() * Vector4(vector, 0)); }
    /// Differs from its earlier value whenever LocalToWorld may; for caches.
    std::uint32_t TransformVersion() const;

    /// The UI rectangle that places this node, if it has one.
    RectTransform* FindRect() const { return rect; }
    RectTransform& GetRect() const;

    // Components. T is a component class or an interface; searches go depth first, starting with this node, whose own
    // components count even when it is inactive.
    /// On an active node, the create and enable hooks run before this returns.
    template <std::derived_from<Component> T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent([] { return std::make_unique<T>(); }));
    }

    Component& AddComponent(ComponentFactory factory);

    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found != nullptr ? *found : AddComponent<T>();
    }

    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component& GetComponentAt(int index) const { return *components.at(index); }

    template <class T>
    T* GetComponent() const {
        return First<T>(Search::Self, true);
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        return All<T>(Search::Self, true);
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(Search::Down, includeInactive);
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(Search::Down, includeInactive);
    }

    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return First<T>(Search::Up, includeInactive);
    }

    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        return All<T>(Search::Up, includeInactive);
    }

    /// Calls the method of that name (see GRIX_METHODS) on every component of this node that has it. False when none
    /// has.
    bool CallMethod(std::string_view method, const MethodArgument& argument = {});

private:
    friend class Component;
    friend class Lifecycle;
    friend class RectTransform;
    friend class Scene;
    friend class Cloner;

    enum class Search { Self, Down, Up };
    using Caster = void* (*)(Component*);

    template <class T>
    static void* CastTo(Component* component) {
        return dynamic_cast<std::remove_const_t<T>*>(component);
    }

    template <class T>
    T* First(Search search, bool includeInactive) const {
        return static_cast<T*>(SearchComponents(search, includeInactive, &CastTo<T>, nullptr));
    }

    template <class T>
    std::vector<T*> All(Search search, bool includeInactive) const {
        std::vector<void*> found;
        SearchComponents(search, includeInactive, &CastTo<T>, &found);
        std::vector<T*> typed;
        typed.reserve(found.size());
        for (void* component : found) {
            typed.push_back(static_cast<T*>(component));
        }
        return typed;
    }

    explicit Node(std::string nodeName);
    static std::unique_ptr<Node> MakeDetached(std::string name);

    /// Returns the first match, or collects every match in `all`.
    void* SearchComponents(Search search, bool includeInactive, Caster cast, std::vector<void*>* all) const;
    Node& Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();
    Component& Attach(ComponentFactory factory);
    void RefreshActivity();
    void UpdateActiveFlags(std::vector<Component*>& affected);
    void InvalidateTransform();
    void Notify(void (Component::*hook)());
    void NotifyChildrenChanged();

    static inline std::uint64_t treeVersion = 0;

    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    bool activeInHierarchy = false;
    bool beingDestroyed = false;

    // The roots of a scene hang below a node that callers never see; only that one has no parent, and knows the scene.
    Node* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    RectTransform* rect = nullptr;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1};
    mutable Matrix4 localToWorld;
    mutable std::uint32_t transformVersion = 0;
    mutable bool transformStale = true;
};

/// Makes a copy of a template or of a live node, with everything below it, as the last child of `parent` (or as a root
/// of the active scene), keeping its local placement. Components are copied through Describe; references into the
/// copied tree lead to the copies. The create and enable hooks run before this returns, unless the copy is inactive.
Node& Instantiate(const Node& original, Node* parent = nullptr);
/// The same, with the copy's own active flag off, so that no hook runs until the caller activates it.
Node& InstantiateInactive(const Node& original, Node* parent = nullptr);
/// Copies the component's node and returns the matching component of the copy.
Component& InstantiateComponent(const Component& original, Node* parent = nullptr);

template <std::derived_from<Component> T>
T& Instantiate(const T& original, Node* parent = nullptr) {
    return static_cast<T&>(InstantiateComponent(original, parent));
}

}  // namespace grix::engine

namespace grix {
using engine::Keep;
}
