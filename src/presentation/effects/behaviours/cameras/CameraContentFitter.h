#pragma once

#include "engine/scene/Component.h"

namespace grix::engine {
class Camera;
}

namespace grix {

/// Sizes an orthographic camera so that its content fits any screen, and optionally boxes the view to the designed
/// aspect with bars at the sides or above and below.
class CameraContentFitter : public Component {
public:
    int targetWidth = 640;
    int targetHeight = 1136;
    bool clip = false;
    /// Without it the camera keeps a fixed size.
    bool scaleGrid = true;
    float contentSize = 10;

    void Describe(Archive& archive) override;

    void SetContentSize(float size, bool scale);

private:
    static constexpr float kFixedOrthographicSize = 14.1f;

    void OnCreate() override;
    void OnFrame() override;

    void Fit();

    int screenWidth = 0;
    int screenHeight = 0;
    float currentContentSize = 0;
    OptionalRef<engine::Camera> m_camera;
};

}  // namespace grix
