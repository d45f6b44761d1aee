#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Animator;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace engine

/// A developer scene's check of the hero's mesh merge: it merges its skinned meshes into one on a skeleton built
/// from their bones, under the container that carries the animator, and keeps the running animation where it was.
/// Flip `merge` to merge again.
class MergeTest : public Component {
public:
    static constexpr const char* kChainRoot = "zozaz_root_jnt";

    void Describe(Archive& archive) override;

    /// Replaces the previous result with a new merge of `skinRenderers`.
    void Merge();

    std::vector<Ref<engine::SkinnedMeshRenderer>> skinRenderers;
    OptionalRef<Node> mergeMeshContainer;
    bool merge = false;
    // Declared for the scene; the merge does not read them.
    OptionalRef<engine::SkinnedMeshRenderer> baseSkinRenderer;
    OptionalRef<Node> skeleton;
    const engine::Mesh* mesh = nullptr;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    OptionalRef<engine::Animator> animator;
    float animatorTime = 0;
    /// The state that was playing, by name, and its hash.
    std::string animatorStateName;
    size_t animatorNameHash = 0;
};

}  // namespace grix
