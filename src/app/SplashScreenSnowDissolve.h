#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace grix::engine {
class Material;
class ParticleSystem;
class UiImage;
struct ParticleEmitter;
}  // namespace grix::engine

namespace grix {

/// Dissolves a splash picture into snow: the picture's material follows `dissolve`, which the scene's animation
/// drives, and the snow starts where the picture has dissolved, once it begins to.
class SplashScreenSnowDissolve : public Component {
public:
    void Describe(Archive& archive) override;

    std::vector<Ref<engine::ParticleSystem>> pss;
    Ref<engine::UiImage> image;
    /// 0 shows the whole picture, 1 none of it.
    float dissolve = 0;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    /// The emitters of `pss`, index for index, taken on the first frame.
    std::vector<engine::ParticleEmitter*> shapeModule;
    bool hasShapeModule = false;
    bool isPlayingPss = false;
    /// The picture's own copy, so that the shared material stays as it is.
    std::shared_ptr<engine::Material> material;
};

}  // namespace grix
