/*
 * Holds the tree of nodes: ownership, activity, moving, searching, and the version numbers that
 * tell caches what changed. A parent owns its children, and Adopt and Detach move that ownership
 * without telling anyone, so their callers refresh activity and notify the parents afterwards.
 * Activity is worked out in two steps, first the flags of the whole subtree and then the hooks
 * through Lifecycle, so that hooks see a consistent tree. Each change stamps the node and its
 * ancestors with a number from one shared counter, which lets a cache skip a subtree whose number
 * is unchanged.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "base/Require.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubtreeVersion.h"

namespace grix::engine {
namespace {

/// The subtree and structure versions of the nodes below which anything changed, from one counter. Nodes that
/// outlive it at exit find it gone.
struct SubtreeVersions {
    struct Versions {
        std::uint64_t subtree = 0;
        std::uint64_t structure = 0;
        std::uint64_t layout = 0;
    };
    // Keyed by address, so a node has to remove its entry when it dies.
    std::unordered_map<const Node*, Versions> byNode;
    std::uint64_t last = 0;
    bool alive = true;

    ~SubtreeVersions() { alive = false; }
};
SubtreeVersions subtreeVersions;

/// What changed below a node: its nodes or components, their activity, or only their looks; or a change that only a
/// layout needs to hear of.
enum class Change { Structure, Activity, Looks, Layout };

// Gives the changed node and its ancestors the same new number. If the counter stands at 7, a
// change stamps that whole line with 8, while siblings keep their older numbers.
void StampSubtreeVersions(const Node& changed, Change change) {
    if (!subtreeVersions.alive) {
        return;
    }
    ++subtreeVersions.last;
    for (const Node* node = &changed; node != nullptr; node = node->Parent()) {
        SubtreeVersions::Versions& versions = subtreeVersions.byNode[node];
        // A layout change leaves the subtree version alone, so caches that depend on looks stay
        // valid.
        if (change != Change::Layout) {
            versions.subtree = subtreeVersions.last;
        }
        if (change == Change::Structure) {
            versions.structure = subtreeVersions.last;
        }
        // Layout versions follow structure and activity changes too, but not a mere change of
        // looks.
        if (change != Change::Looks) {
            versions.layout = subtreeVersions.last;
        }
    }
}

/// One of the versions of a node's subtree; 0 for a node that never changed.
std::uint64_t VersionOf(const Node& node, std::uint64_t SubtreeVersions::Versions::* version) {
    if (!subtreeVersions.alive) {
        return 0;
    }
    // Uses find rather than the index operator, so that asking for a version adds no entry.
    const auto found = subtreeVersions.byNode.find(&node);
    return found != subtreeVersions.byNode.end() ? found->second.*version : 0;
}

}  // namespace

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() {
    // Without this, a later node at the same address would inherit the versions of this one.
    if (subtreeVersions.alive) {
        subtreeVersions.byNode.erase(this);
    }
}

std::uint64_t SubtreeVersion(const Node& node) {
    return VersionOf(node, &SubtreeVersions::Versions::subtree);
}

std::uint64_t StructureVersion(const Node& node) {
    return VersionOf(node, &SubtreeVersions::Versions::structure);
}

void TouchSubtree(const Node& node) {
    StampSubtreeVersions(node, Change::Looks);
}

std::uint64_t LayoutVersion(const Node& node) {
    return VersionOf(node, &SubtreeVersions::Versions::layout);
}

void TouchLayout(const Node& node) {
    StampSubtreeVersions(node, Change::Layout);
}

std::unique_ptr<Node> Node::MakeDetached(std::string name) {
    return std::unique_ptr<Node>(new Node(std::move(name)));
}

Node& Node::Create(std::string name, Node* parent) {
    Node& holder = parent != nullptr ? *parent : *Scene::Active().holder;
    Node& node = holder.Adopt(MakeDetached(std::move(name)));
    node.layer = holder.layer;
    // Can be copied directly, without RefreshActivity, because a new node is active by itself and
    // has no components whose hooks would have to run.
    node.activeInHierarchy = holder.activeInHierarchy;
    holder.NotifyChildrenChanged();
    return node;
}

Node* Node::FindInScenes(std::string_view name) {
    Node* found = nullptr;
    for (Scene* scene : Scene::Live()) {
        scene->holder->Visit(
            [&](Node& node) {
                // The scene's holder has no parent and is left out. The first match stays, though
                // the visit runs on to its end. Nodes below an inactive one are not reached.
                if (found == nullptr && node.parent != nullptr && node.name == name) {
                    found = &node;
                }
            },
            false);
    }
    return found;
}

std::string Node::Path() const {
    return Parent() != nullptr ? parent->Path() + "/" + name : name;
}

void Node::SetLayer(int newLayer) {
    Require(newLayer >= 0 && newLayer < 32, "A layer is a number from 0 to 31");
    layer = newLayer;
}

void Node::SetActive(bool isActive) {
    if (isActive == active) {
        return;
    }
    // The own flag changes even below an inactive parent; RefreshActivity then finds the effective
    // state unchanged and runs no hooks.
    active = isActive;
    RefreshActivity();
    if (parent != nullptr) {
        // The children changed, though not the tree's structure.
        ++treeVersion;
        StampSubtreeVersions(*parent, Change::Activity);
        parent->Notify(&Component::OnChildrenChanged);
    }
}

// All flags are right before the first hook runs, and each component is judged when its turn comes, so hooks may
// activate, deactivate and destroy as they like.
void Node::RefreshActivity() {
    std::vector<Component*> affected;
    // The collected pointers outlast any destruction done by the hooks, since Lifecycle keeps
    // retired objects until FreeRetired.
    UpdateActiveFlags(affected);
    for (Component* component : affected) {
        Lifecycle::Sync(*component);
    }
}

void Node::UpdateActiveFlags(std::vector<Component*>& affected) {
    // A node without a parent is live only if a scene holds it, so a detached tree counts as
    // inactive.
    const bool isLive = active && !beingDestroyed && (parent != nullptr ? parent->activeInHierarchy : scene != nullptr);
    // If this node's effective state stays, so does that of everything below, and the walk stops.
    // When a parent is switched on, a child with its own flag off ends the walk here for its
    // subtree.
    if (isLive == activeInHierarchy) {
        return;
    }
    activeInHierarchy = isLive;
    // A node's components come before those of its children, so hooks run from the top down.
    for (const auto& component : components) {
        affected.push_back(component.get());
    }
    for (const auto& child : children) {
        child->UpdateActiveFlags(affected);
    }
}

void Node::Notify(void (Component::*hook)()) {
    // Goes by index and asks for the size each time, because a hook may add components and make
    // the vector reallocate.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->IsActiveAndEnabled()) {
            Lifecycle::Call(*components[i], hook);
        }
    }
}

void Node::NotifyChildrenChanged() {
    ++treeVersion;
    // Stamped before the hooks run, so a hook that searches the tree already sees the new version.
    StampSubtreeVersions(*this, Change::Structure);
    Notify(&Component::OnChildrenChanged);
}

void Node::Destroy(float delay) {
    Lifecycle::DestroyLater(*this, delay);
}

void Node::DestroyNow() {
    Lifecycle::DestroyNow(*this);
}

void Node::MakePersistent() {
    Scene::Persistent().MoveHere(*this);
}

Scene& Node::GetScene() const {
    const Node* top = this;
    while (top->parent != nullptr) {
        top = top->parent;
    }
    // After Detach a destroyed node has neither parent nor scene, so asking for its scene throws.
    Require(top->scene != nullptr, "A destroyed node is in no scene");
    return *top->scene;
}

bool Node::IsTemplate() const {
    // The order matters: GetScene would throw for a destroyed node, which should just answer
    // false.
    return !IsDestroyed() && &GetScene() == &Scene::Templates();
}

Node& Node::Root() {
    return Parent() != nullptr ? parent->Root() : *this;
}

// Only links the child and invalidates its transform. Activity, versions and hooks are left to the
// caller, as in Create and SetParent.
Node& Node::Adopt(std::unique_ptr<Node> child) {
    Require(!IsDestroyed(), "A destroyed node cannot take children");
    child->parent = this;
    child->InvalidateTransform();
    return *children.emplace_back(std::move(child));
}

// Needs a parent. The caller receives the ownership, and letting the returned pointer go would
// free the node with its subtree.
std::unique_ptr<Node> Node::Detach() {
    const auto place = parent->children.begin() + SiblingIndex();
    std::unique_ptr<Node> self = std::move(*place);
    parent->children.erase(place);
    parent = nullptr;
    return self;
}

// Moves the node to the end of the new parent's children; null means the top level of its present
// scene. All checks come before the first change, so a refused move leaves the tree as it was.
void Node::SetParent(Node* newParent, Keep keep) {
    if (beingDestroyed) {
        return;
    }
    Node& holder = newParent != nullptr ? *newParent : *GetScene().holder;
    Require(!holder.IsChildOf(*this), "A node cannot be moved below itself");
    Require(!holder.IsDestroyed(), "A destroyed node cannot take children");
    if (&holder == parent) {
        return;
    }

    // The world pose depends on the old parent, so it is read before the node is detached.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = WorldScale();
    Node& formerParent = *parent;
    holder.Adopt(Detach());

    if (keep == Keep::World) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = holder.WorldScale();
        // A world scale of 6 below a parent scaled by 2 gives a local scale of 3. On an axis where
        // the parent's scale is 0 the division means nothing, and the local scale is kept.
        SetLocalScale(glm::mix(scale / parentScale, localScale, glm::equal(parentScale, Vector3(0))));
    }
    if (rect != nullptr) {
        rect->Resolve();
    }

    // Those that stay enabled hear of the move; the others get their enable or disable hook instead.
    std::vector<Component*> enabledBefore = GetComponentsInChildren<Component>();
    // The node has moved, but no activity has been refreshed yet, so this still tells who was
    // enabled before the move.
    std::erase_if(enabledBefore, [](Component* component) { return !component->IsActiveAndEnabled(); });
    RefreshActivity();
    for (Component* component : enabledBefore) {
        // Asked again, because the refresh or an earlier hook may have disabled the component.
        if (component->IsActiveAndEnabled()) {
            Lifecycle::Call(*component, &Component::OnParentChanged);
        }
    }
    formerParent.NotifyChildrenChanged();
    holder.NotifyChildrenChanged();
}

bool Node::IsChildOf(const Node& ancestor) const {
    // A node counts as its own child here, which also stops SetParent from placing a node below
    // itself.
    return this == &ancestor || (parent != nullptr && parent->IsChildOf(ancestor));
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> list(children.size());
    std::ranges::transform(children, list.begin(), &std::unique_ptr<Node>::get);
    return list;
}

// Follows names separated by slashes: for "a/b" it looks for a child "a" and searches that for
// "b". If several children are called "a", each is tried in turn until one has a "b".
Node* Node::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const auto& child : children) {
        if (child->name != path.substr(0, slash)) {
            continue;
        }
        if (Node* found = slash == path.npos ? child.get() : child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

// Searches depth first, so a match deep below the first child wins over a second child that bears
// the name itself.
Node* Node::FindDescendant(std::string_view descendantName) const {
    for (const auto& child : children) {
        if (Node* found = child->name == descendantName ? child.get() : child->FindDescendant(descendantName)) {
            return found;
        }
    }
    return nullptr;
}

int Node::SiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    const auto& siblings = parent->children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (parent == nullptr) {
        return;
    }
    const int from = SiblingIndex();
    // An index out of range, negative ones included, means the last place.
    const int to = index >= 0 && index < parent->ChildCount() ? index : parent->ChildCount() - 1;
    if (from == to) {
        return;
    }

    const auto first = parent->children.begin();
    if (from < to) {
        // Rotating shifts only the children between the two places. With A B C D, moving 0 to 2
        // gives B C A D, and moving 3 to 1 gives A D B C.
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    parent->NotifyChildrenChanged();
}

void Node::Visit(const std::function<void(Node&)>& visitor, bool includeInactive) {
    // The starting node is visited even when it is inactive. The visitor must not add or remove
    // children of the nodes being walked, since that would invalidate the loops over them.
    visitor(*this);
    for (const auto& child : children) {
        if (includeInactive || child->active) {
            child->Visit(visitor, includeInactive);
        }
    }
}

RectTransform& Node::GetRect() const {
    if (rect == nullptr) {
        throw std::logic_error(Path() + " has no rectangle");
    }
    return *rect;
}

// Links the component to its node without running hooks or raising versions; AddComponent does
// both afterwards.
Component& Node::Attach(ComponentFactory factory) {
    Require(!IsDestroyed(), "A destroyed node cannot take components");
    std::unique_ptr<Component> component = factory();
    component->ownerNode = this;
    component->ownFactory = std::move(factory);
    if (auto* addedRect = dynamic_cast<RectTransform*>(component.get())) {
        // A second rectangle is refused before it joins the list, and the local pointer then frees
        // it.
        Require(rect == nullptr, "A node has at most one rectangle");
        rect = addedRect;
    }
    return *components.emplace_back(std::move(component));
}

Component& Node::AddComponent(ComponentFactory factory) {
    Component& component = Attach(std::move(factory));
    // What caches the components found below a node must look again.
    StampSubtreeVersions(*this, Change::Structure);
    if (&component == rect) {
        rect->Resolve();
        parent->NotifyChildrenChanged();
    }
    // Comes last, so that the create and enable hooks find the rectangle resolved and the versions
    // raised.
    Lifecycle::Sync(component);
    return component;
}

// Own flags rather than effective ones decide what is skipped, so a template or a hidden menu can be searched too.
void* Node::SearchComponents(Search search, bool includeInactive, Caster cast, std::vector<void*>* all) const {
    for (const auto& component : components) {
        if (void* match = cast(component.get())) {
            // Without a list, the first match ends the search. With one, matches are collected and
            // the result stays null, which keeps the recursion going through the remaining nodes.
            if (all == nullptr) {
                return match;
            }
            all->push_back(match);
        }
    }

    if (search == Search::Down) {
        for (const auto& child : children) {
            void* match = includeInactive || child->active ? child->SearchComponents(search, includeInactive, cast, all)
                                                           : nullptr;
            if (match != nullptr) {
                return match;
            }
        }
    } else if (search == Search::Up) {
        const Node* above = Parent();
        // An inactive ancestor is skipped rather than ending the climb, so active nodes above it
        // are still searched.
        while (above != nullptr && !includeInactive && !above->active) {
            above = above->Parent();
        }
        return above != nullptr ? above->SearchComponents(search, includeInactive, cast, all) : nullptr;
    }
    return nullptr;
}

bool Node::CallMethod(std::string_view method, const MethodArgument& argument) {
    bool found = false;
    for (Component* component : GetComponents<Component>()) {
        // A method called earlier in this loop may have destroyed a component further on in the
        // list, which is then passed over. Every other component with such a method is called, not
        // just the first.
        if (!component->IsDestroyed() && Methods::Call(*component, method, argument)) {
            found = true;
        }
    }
    return found;
}

}  // namespace grix::engine
