/*
 * Creates its nodes once, when the component is created, and on each fixed step places them again
 * on the line between the two points, so they follow when either point moves.
 */
#include "presentation/effects/behaviours/motion/PositionBetween.h"

#include <fmt/format.h>

#include "base/Archive.h"

namespace grix {

void PositionBetween::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scenenodeName, parent, amount, pointA, pointB);
}

void PositionBetween::OnCreate() {
    for (int i = 0; i < amount; ++i) {
        Node& made = Node::Create(fmt::format("{}_{}", scenenodeName, i));
        made.SetParent(parent, Keep::World);
        made.SetLocalScale(1);
        if (pointB) {
            // Facing is set here only; later steps change just the position.
            made.LookAt(pointB->Position());
        }
        go.emplace_back(&made);
    }
}

void PositionBetween::OnFixedStep() {
    if (!pointA || !pointB) {
        return;
    }
    const Vector3 from = pointA->Position();
    const Vector3 to = pointB->Position();
    for (size_t i = 0; i < go.size(); ++i) {
        // An empty entry is skipped but keeps its index, so the others hold their places.
        if (!go[i]) {
            continue;
        }
        // Five nodes get shares 0, 0.25, 0.5, 0.75 and 1. A single node stays at the first point,
        // which also avoids dividing by zero.
        const float share = amount > 1 ? Clamp01(static_cast<float>(i) / static_cast<float>(amount - 1)) : 0;
        go[i]->SetPosition(from + (to - from) * share);
    }
}

}  // namespace grix
