/*
 * Replaces the container's children with a skeleton built from the source renderers and combines
 * their meshes on it. This happens once at start and again in a frame that finds the merge flag
 * set; the animation state is saved before the rebuild and resumed after it.
 */
#include "tools/qa/devscenes/MergeTest.h"

#include <functional>
#include <set>

#include "base/Archive.h"
#include "engine/animation/Animator.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "presentation/hero/avatar/MergeMesh.h"

namespace grix {

void MergeTest::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, skinRenderers, mergeMeshContainer, merge, baseSkinRenderer, skeleton, mesh);
}

void MergeTest::OnStart() {
    if (mergeMeshContainer) {
        animator = mergeMeshContainer->GetComponent<engine::Animator>();
    }
    Merge();
}

void MergeTest::OnFrame() {
    if (merge) {
        Merge();
        merge = false;
    }
}

void MergeTest::Merge() {
    // Saved before the old children go and Rebind resets the animator.
    if (animator) {
        const engine::AnimatorStateInfo state = animator->CurrentState(0);
        animatorTime = state.normalizedTime;
        animatorStateName = std::string(state.name);
        animatorNameHash = std::hash<std::string>{}(animatorStateName);
    }
    if (!mergeMeshContainer) {
        return;
    }
    Node& container = *mergeMeshContainer;
    for (Node* child : container.Children()) {
        child->SetParent(nullptr);
        child->Destroy();
    }

    std::vector<engine::SkinnedMeshRenderer*> sources;
    for (const Ref<engine::SkinnedMeshRenderer>& renderer : skinRenderers) {
        // Unset references are left out, so later sizes follow sources and not skinRenderers.
        if (renderer) {
            sources.push_back(renderer.Get());
        }
    }
    SkeletonCreator skeletonCreator(sources, container, kChainRoot);
    skeletonCreator.CreateSkeleton();
    if (animator) {
        // Follows the skeleton's creation, so that the animator binds to the new bones; Play then
        // resumes the saved state.
        animator->Rebind();
        if (!animatorStateName.empty()) {
            animator->Play(animatorStateName, animatorTime);
        }
    }
    // Passes one empty set per source: three sources give three empty sets.
    MergeMesh::SkinnedMeshCombiner combiner(sources, container, skeletonCreator.BoneNameHashToBone(), nullptr, nullptr,
                                            std::vector<std::set<int>>(sources.size()));
    combiner.Combine();
}

}  // namespace grix
