#include "engine/scene/KeptComponentSearch.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/SearchedChildren.h"
#include "engine/scene/SubtreeVersion.h"

namespace grix::engine {

std::vector<Component*> KeptComponentSearch::Find(const Node& root) {
    KeptComponentSearch before = std::move(*this);
    nodes.clear();
    found.clear();
    nodesWalked = 0;
    const bool sameRoot = !before.nodes.empty() && before.nodes.front().instanceId == root.InstanceId();
    Collect(root, sameRoot ? &before : nullptr, sameRoot ? std::optional<std::size_t>(0) : std::nullopt);

    std::vector<Component*> components;
    components.reserve(found.size());
    for (const Ref<Component>& component : found) {
        components.push_back(component.Get());
    }
    return components;
}

void KeptComponentSearch::Collect(const Node& node, const KeptComponentSearch* before,
                                  std::optional<std::size_t> searchedBefore) {
    // Every change to the nodes or components below a node changes its structure version, so a subtree whose version
    // is the one it was searched at holds the same components as then, unless one was destroyed alone.
    const std::uint64_t version = StructureVersion(node);
    if (searchedBefore && before->nodes[*searchedBefore].structureVersion == version &&
        before->SubtreeAlive(*searchedBefore)) {
        CopySubtree(*before, *searchedBefore);
        return;
    }

    ++nodesWalked;
    const std::size_t self = nodes.size();
    nodes.push_back(Searched{.instanceId = node.InstanceId(), .structureVersion = version, .foundBegin = found.size()});
    for (int index = 0; index < node.ComponentCount(); ++index) {
        Component& component = node.GetComponentAt(index);
        if (matches(component)) {
            found.emplace_back(&component);
        }
    }
    // The children that were there at the last search are met again in the same order, unless they were moved.
    std::size_t nextBefore = searchedBefore ? *searchedBefore + 1 : 0;
    const std::size_t endBefore = searchedBefore ? before->nodes[*searchedBefore].subtreeEnd : 0;
    for (int index = 0; index < node.ChildCount(); ++index) {
        const Node& child = node.GetChild(index);
        const std::optional<std::size_t> childBefore =
            searchedBefore ? FindSearchedChild(before->nodes, nextBefore, endBefore, child.InstanceId()) : std::nullopt;
        Collect(child, childBefore ? before : nullptr, childBefore);
    }
    nodes[self].subtreeEnd = nodes.size();
}

std::size_t KeptComponentSearch::FoundEnd(std::size_t searched) const {
    const std::size_t end = nodes[searched].subtreeEnd;
    return end < nodes.size() ? nodes[end].foundBegin : found.size();
}

bool KeptComponentSearch::SubtreeAlive(std::size_t searched) const {
    const auto begin = found.begin() + static_cast<std::ptrdiff_t>(nodes[searched].foundBegin);
    const auto end = found.begin() + static_cast<std::ptrdiff_t>(FoundEnd(searched));
    return std::all_of(begin, end, [](const Ref<Component>& component) { return component.Get() != nullptr; });
}

void KeptComponentSearch::CopySubtree(const KeptComponentSearch& before, std::size_t searched) {
    const Searched& top = before.nodes[searched];
    const std::size_t end = top.subtreeEnd;
    const std::size_t foundEnd = before.FoundEnd(searched);

    // The same nodes in the same order, their places shifted to where this search has got to.
    const std::ptrdiff_t nodesShift = std::ssize(nodes) - static_cast<std::ptrdiff_t>(searched);
    const std::ptrdiff_t foundShift = std::ssize(found) - static_cast<std::ptrdiff_t>(top.foundBegin);
    for (std::size_t index = searched; index < end; ++index) {
        Searched copy = before.nodes[index];
        copy.subtreeEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(copy.subtreeEnd) + nodesShift);
        copy.foundBegin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(copy.foundBegin) + foundShift);
        nodes.push_back(copy);
    }
    found.insert(found.end(), before.found.begin() + static_cast<std::ptrdiff_t>(top.foundBegin),
                 before.found.begin() + static_cast<std::ptrdiff_t>(foundEnd));
}

}  // namespace grix::engine
