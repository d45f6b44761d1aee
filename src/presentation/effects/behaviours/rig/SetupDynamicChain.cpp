/*
 * Builds a second, simulated chain of nodes under this component's node and lets the visible bones
 * follow it. OnStart collects the bones below Root, makes one link for each, and then joins
 * neighbouring links. All links must exist before the joining, because a bone and its link are
 * matched by their index in two parallel lists.
 */
#include "presentation/effects/behaviours/rig/SetupDynamicChain.h"

#include "base/Archive.h"
#include "engine/render/physics/Collider.h"
#include "engine/render/physics/ConfigurableJoint.h"
#include "engine/render/physics/RigidBody.h"
#include "presentation/effects/behaviours/transforms/SimpleParentConstraint.h"

namespace grix {

void SetupDynamicChain::Describe(Archive& archive) {
    GRIX_FIELDS(archive, Root, AngularLimit, SpringForce, AngularDragStart, AngularDragEnd);
}

void SetupDynamicChain::OnStart() {
    std::vector<Node*> bones;
    Root->Visit([&bones](Node& bone) { bones.push_back(&bone); }, false);
    const int count = static_cast<int>(bones.size());
    for (int i = 0; i < count; ++i) {
        MakeLink(*bones[i], i, count);
    }
    if (count >= 2) {
        JoinLinks(bones);
    }
}

void SetupDynamicChain::MakeLink(Node& bone, int index, int count) {
    Node& link = Node::Create(bone.Name() + "_dynamics", &GetNode());
    link.SetPosition(bone.Position());
    link.SetRotation(bone.Rotation());
    auto& body = link.AddComponent<engine::RigidBody>();
    if (index == 0) {
        // The first link isn't simulated: it follows Root and so carries the animation into the
        // chain.
        body.useGravity = false;
        body.isKinematic = true;
        link.AddComponent<SimpleParentConstraint>().target = Root.Get();
    } else {
        // With five bones, link 1 gets 0 and link 4 gets 0.75, so the default drags run from 1 to
        // 0.325. The divisor can't be 0, since an index above 0 means at least two bones.
        const float along = Clamp01(static_cast<float>(index - 1) / static_cast<float>(count - 1));
        body.angularDrag = AngularDragStart + along * (AngularDragEnd - AngularDragStart);
    }
    if (auto* collider = bone.GetComponent<engine::SphereCollider>()) {
        link.AddComponent<engine::SphereCollider>().radius = collider->radius;
        // The sphere now belongs to the link, so the bone must not keep a second one in the same
        // place.
        collider->DestroyComponent();
    }
    _simObjects.emplace_back(&link);
}

void SetupDynamicChain::JoinLinks(const std::vector<Node*>& bones) {
    // Each bone hangs on the one before it in the list, also where the hierarchy branches.
    for (size_t i = 1; i < bones.size(); ++i) {
        Node& link = *_simObjects[i];
        auto& joint = link.AddComponent<engine::ConfigurableJoint>();
        joint.xMotion = joint.yMotion = joint.zMotion = engine::JointMotion::Locked;
        joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = engine::JointMotion::Limited;
        // The anchor is in the link's own space and lies at the previous bone, which makes the
        // link swing about that bone.
        joint.anchor = link.InverseTransformPoint(bones[i - 1]->Position());
        joint.connectedBody = _simObjects[i - 1]->GetComponent<engine::RigidBody>();
        joint.angularYLimit.limit = AngularLimit;
        joint.angularZLimit.limit = AngularLimit;
        joint.lowAngularXLimit.limit = -0.5f * AngularLimit;
        joint.highAngularXLimit.limit = 0.5f * AngularLimit;
        joint.angularXLimitSpring.spring = SpringForce;
        joint.angularYZLimitSpring.spring = SpringForce;
        joint.axis = {0, 0, 1};
        joint.secondaryAxis = {0, 1, 0};
        // Bone 0 gets no constraint, because its link follows Root and not the other way round.
        bones[i]->AddComponent<SimpleParentConstraint>().target = &link;
    }
}

}  // namespace grix
