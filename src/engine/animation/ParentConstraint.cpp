/*
 * Places a node at the weighted mean of its sources' poses, late in the frame. Sources and offsets
 * are matched by index, and an offset list may be shorter than the sources, in which case the
 * missing entries count as no offset.
 */
#include "engine/animation/ParentConstraint.h"

#include "base/Archive.h"

namespace grix::engine {

void ParentConstraint::Source::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sourceTransform, weight);
}

void ParentConstraint::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sources, translationOffsets, rotationOffsets, weight);
}

// Returns a copy, so changing it does not affect the constraint. An index out of range gives a
// source without a node.
ParentConstraint::Source ParentConstraint::GetSource(int index) const {
    return index >= 0 && index < static_cast<int>(sources.size()) ? sources[index] : Source{};
}

void ParentConstraint::SetRotationOffset(int index, const Vector3& degrees) {
    if (index < 0) {
        return;
    }
    if (rotationOffsets.size() <= static_cast<size_t>(index)) {
        rotationOffsets.resize(index + 1);
    }
    rotationOffsets[index] = degrees;
}

void ParentConstraint::OnLateFrame() {
    Vector3 position;
    // A sum starting at zero, not a turn. Its dot product with the first source is 0, so that one
    // keeps its sign.
    Quaternion rotation{0, 0, 0, 0};
    float total = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        const Node* source = sources[i].sourceTransform;
        // A skipped source adds nothing to `total`, so the others share the full weight.
        if (source == nullptr || sources[i].weight <= 0) {
            continue;
        }
        const Vector3 offset = i < translationOffsets.size() ? translationOffsets[i] : Vector3();
        const Vector3 turn = i < rotationOffsets.size() ? rotationOffsets[i] : Vector3();
        const Quaternion placed = source->Rotation() * FromEuler(turn);
        position += source->TransformPoint(offset) * sources[i].weight;
        // Blends on one hemisphere, so two nearly equal turns do not cancel.
        const float sign = glm::dot(rotation, placed) < 0 ? -1.0f : 1.0f;
        rotation = rotation + placed * (sources[i].weight * sign);
        total += sources[i].weight;
    }
    // Without a usable source there is nothing to divide by or normalize, and the node stays put.
    if (total <= 0 || weight <= 0) {
        return;
    }
    Node& node = GetNode();
    // Weights of 1 and 3 count as a quarter and three quarters.
    const Vector3 target = position / total;
    const Quaternion turned = glm::normalize(rotation);
    node.SetPosition(LerpUnclamped(node.Position(), target, Clamp01(weight)));
    node.SetRotation(Lerp(node.Rotation(), turned, weight));
}

}  // namespace grix::engine
