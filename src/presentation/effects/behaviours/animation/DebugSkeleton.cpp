/*
 * Walks the node tree below this component every late frame and draws its links while debug lines
 * are on.
 */
#include "presentation/effects/behaviours/animation/DebugSkeleton.h"

#include <vector>

#include "base/Archive.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/Node.h"

namespace grix {

void DebugSkeleton::Describe(Archive& /*archive*/) {}

void DebugSkeleton::OnLateFrame() {
    if (!engine::DebugLines::IsEnabled()) {
        return;
    }
    // A stack of nodes still to visit stands in for recursion; a node without children adds no
    // line.
    std::vector<const Node*> open{&GetNode()};
    while (!open.empty()) {
        const Node& parent = *open.back();
        open.pop_back();
        for (const Node* child : parent.Children()) {
            engine::DebugLines::Draw(child->Position(), parent.Position());
            open.push_back(child);
        }
    }
}

}  // namespace grix
