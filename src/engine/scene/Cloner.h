#pragma once

#include <memory>
#include <vector>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/Node.h"

namespace grix::engine {

/// Copies one tree of nodes. Game code uses Instantiate.
class Cloner {
public:
    /// `active` is the copy's own flag.
    Node& Clone(const Node& original, Node* parent, bool active);
    Node& CloneAsRoot(const Node& original, Scene& scene);

    /// The copy of a node or component of the original tree.
    template <class T>
    T& CopyOf(const T& original) const {
        return static_cast<T&>(*copies.at(&original));
    }

private:
    std::unique_ptr<Node> CopyStructure(const Node& original);

    CopyMap copies;
    std::vector<const Component*> originalComponents;
};

}  // namespace grix::engine
