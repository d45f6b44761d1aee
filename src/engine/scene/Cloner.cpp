/*
 * Copies a node tree in two passes: the first builds detached nodes and components and records
 * each original beside its copy, the second carries the described fields over with that record at
 * hand, so that references within the tree can lead to the copies. Only then does the copy join
 * its parent and refresh its activity. The record outlives the cloning, which is how
 * InstantiateComponent finds its result.
 */
#include "engine/scene/Cloner.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"

namespace grix::engine {

Node& Cloner::Clone(const Node& original, Node* parent, bool active) {
    Require(!original.IsDestroyed(), "A destroyed node cannot be copied");
    std::unique_ptr<Node> tree = CopyStructure(original);
    // Replaces the flag that CopyStructure took from the original; the nodes below keep theirs.
    tree->active = active;

    // Only now does every inner reference have a copy to lead to.
    for (const Component* component : originalComponents) {
        FieldValue fields = CaptureFields(*component);
        FieldReader reader(fields, ArchiveContext().Add(copies));
        CopyOf(*component).Describe(reader);
    }

    Node& holder = parent != nullptr ? *parent : *Scene::Active().holder;
    Node& copy = holder.Adopt(std::move(tree));
    copy.Visit([](Node& node) {
        if (node.rect != nullptr) {
            node.rect->Resolve();
        }
    });
    copy.RefreshActivity();
    holder.NotifyChildrenChanged();
    return copy;
}

Node& Cloner::CloneAsRoot(const Node& original, Scene& scene) {
    return Clone(original, scene.holder.get(), original.active);
}

std::unique_ptr<Node> Cloner::CopyStructure(const Node& original) {
    std::unique_ptr<Node> copy = Node::MakeDetached(original.name);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->active = original.active;
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    copies.emplace(&original, copy.get());

    for (const auto& component : original.components) {
        // Only the enabled flag is copied here; the described fields wait until the whole tree
        // exists.
        Component& added = copy->Attach(component->ownFactory);
        added.ownEnabled = component->ownEnabled;
        copies.emplace(component.get(), &added);
        originalComponents.push_back(component.get());
    }
    for (const auto& child : original.children) {
        copy->Adopt(CopyStructure(*child));
    }
    return copy;
}

Node& Instantiate(const Node& original, Node* parent) {
    return Cloner().Clone(original, parent, original.IsActive());
}

Node& InstantiateInactive(const Node& original, Node* parent) {
    return Cloner().Clone(original, parent, false);
}

Component& InstantiateComponent(const Component& original, Node* parent) {
    Cloner cloner;
    // The whole node is copied, with its children and other components, though only the one
    // component is returned.
    cloner.Clone(original.GetNode(), parent, original.GetNode().IsActive());
    return cloner.CopyOf(original);
}

}  // namespace grix::engine
