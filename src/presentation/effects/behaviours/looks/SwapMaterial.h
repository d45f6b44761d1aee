#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace grix::engine {
class Material;
class SkinnedMeshRenderer;
}  // namespace grix::engine

namespace grix {

/// While `swapMaterial` is set, keeps `newMaterial` on its node's skinned mesh.
class SwapMaterial : public Component {
public:
    std::shared_ptr<engine::Material> newMaterial;
    bool swapMaterial = false;

    void Describe(Archive& archive) override;

private:
    void OnStart() override;
    void OnFixedStep() override;

    OptionalRef<engine::SkinnedMeshRenderer> skinnedRenderer;
};

}  // namespace grix
