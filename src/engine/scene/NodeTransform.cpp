/*
 * Stores local placements and derives world values from them on demand. A setter saves the local
 * value and marks the matrices of the subtree stale; LocalToWorld rebuilds a stale one when it is
 * next read, after the parent's. World setters convert their value into the parent's space and
 * hand it to the local setters.
 */
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

namespace grix::engine {

// A stale node has only stale nodes below it, so the walk can stop at the first one.
void Node::InvalidateTransform() {
    if (std::exchange(transformStale, true)) {
        return;
    }
    for (const auto& child : children) {
        child->InvalidateTransform();
    }
}

void Node::SetLocalPosition(const Vector3& position) {
    if (position == localPosition) {
        return;
    }
    localPosition = position;
    InvalidateTransform();
    // The anchored position has to follow, or the next Resolve would put the node back where its
    // old placement says.
    if (rect != nullptr) {
        rect->FollowLocalPosition();
    }
}

void Node::SetLocalRotation(const Quaternion& rotation) {
    if (rotation != localRotation) {
        localRotation = glm::normalize(rotation);
        InvalidateTransform();
    }
}

void Node::SetLocalScale(const Vector3& scale) {
    if (scale != localScale) {
        localScale = scale;
        InvalidateTransform();
    }
}

void Node::SetPosition(const Vector3& position) {
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Node::Rotation() const {
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

void Node::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Node::WorldScale() const {
    return parent != nullptr ? parent->WorldScale() * localScale : localScale;
}

void Node::LookAt(const Vector3& point, const Vector3& up) {
    const Vector3 direction = Normalized(point - Position());
    if (direction != Vector3(0)) {
        SetRotation(LookRotation(direction, up));
    }
}

const Matrix4& Node::LocalToWorld() const {
    if (transformStale) {
        const Matrix4 local = ComposeMatrix(localPosition, localRotation, localScale);
        // Asking the parent first freshens the nodes above as well, so a fresh node never lies
        // below a stale one. InvalidateTransform counts on that when it stops early.
        localToWorld = parent != nullptr ? parent->LocalToWorld() * local : local;
        transformStale = false;
        ++transformVersion;
    }
    return localToWorld;
}

Matrix4 Node::WorldToLocal() const {
    // An axis of scale 0 gets the factor 0 instead of a division by zero: (2, 0, 1) becomes (0.5,
    // 0, 1).
    const Vector3 inverseScale = glm::mix(1.0f / localScale, Vector3(0), glm::equal(localScale, Vector3(0)));
    const Quaternion inverseRotation = glm::inverse(localRotation);
    const Matrix4 fromParent = ComposeMatrix({}, {}, inverseScale) *
                               ComposeMatrix(inverseRotation * -localPosition, inverseRotation, Vector3(1));
    return parent != nullptr ? fromParent * parent->WorldToLocal() : fromParent;
}

std::uint32_t Node::TransformVersion() const {
    // Rebuilds a stale matrix so that a pending change is counted. Several changes with no read
    // between them raise the number by one.
    LocalToWorld();
    return transformVersion;
}

}  // namespace grix::engine
