#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace grix::engine {
class Camera;
class RenderTexture;
}  // namespace grix::engine

namespace grix {

/// Renders a second camera into a texture of the first one's size, with the first one's lens, for shaders that show
/// a portal through "_InnerTex".
class ShareCameraSettings : public Component {
public:
    OptionalRef<engine::Camera> mainCam;
    OptionalRef<engine::Camera> transferToCam;

    void Describe(Archive& archive) override;

    const std::shared_ptr<engine::RenderTexture>& Texture() const { return renderTexture; }

private:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnDisable() override;

    std::shared_ptr<engine::RenderTexture> renderTexture;
};

}  // namespace grix
