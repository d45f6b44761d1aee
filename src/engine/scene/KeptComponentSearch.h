#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/scene/Ref.h"

namespace grix::engine {

class Component;
class Node;

/// The components of one class below a node, active or not, in the order that `GetComponentsInChildren(true)` gives
/// them, kept from one search to the next: a search walks again only below the nodes whose structure changed since
/// the last one (`StructureVersion`) and takes the rest from it. For a screen that looks up the same components of
/// its whole tree each time it shows. Held by the one who searches; a search of another root starts afresh.
class KeptComponentSearch {
public:
    using Matches = bool (*)(const Component& component);

    explicit KeptComponentSearch(Matches matches) : matches(matches) {}

    /// The components below `root`, its own first. A component destroyed since the last search, which the structure
    /// version does not see while its node stays, has the subtrees that held it walked again.
    std::vector<Component*> Find(const Node& root);

    /// How many nodes the last `Find` walked, the rest taken from the search before it.
    std::size_t NodesWalked() const { return nodesWalked; }

private:
    /// A node met by the search, the nodes of its subtree following it up to `subtreeEnd`, and the place of its first
    /// component in `found`.
    struct Searched {
        int instanceId = 0;
        std::uint64_t structureVersion = 0;
        std::size_t subtreeEnd = 0;
        std::size_t foundBegin = 0;
    };

    void Collect(const Node& node, const KeptComponentSearch* before, std::optional<std::size_t> searchedBefore);
    void CopySubtree(const KeptComponentSearch& before, std::size_t searched);
    /// The end in `found` of the components of the searched node's subtree.
    std::size_t FoundEnd(std::size_t searched) const;
    /// Whether every component found in the searched node's subtree still lives.
    bool SubtreeAlive(std::size_t searched) const;

    Matches matches;
    std::vector<Searched> nodes;
    std::vector<Ref<Component>> found;
    std::size_t nodesWalked = 0;
};

/// `KeptComponentSearch` for the components of class T.
template <class T>
class KeptComponentsOf {
public:
    std::vector<T*> Find(const Node& root) {
        std::vector<T*> typed;
        for (Component* component : search.Find(root)) {
            typed.push_back(dynamic_cast<T*>(component));
        }
        return typed;
    }

    std::size_t NodesWalked() const { return search.NodesWalked(); }

private:
    static bool IsOfClass(const Component& component) {
        return dynamic_cast<const std::remove_const_t<T>*>(&component) != nullptr;
    }

    KeptComponentSearch search{&IsOfClass};
};

}  // namespace grix::engine
