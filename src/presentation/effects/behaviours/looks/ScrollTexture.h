#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace grix::engine {
class Material;
}

namespace grix {

/// Scrolls a texture of its node's material at a steady speed, wrapping the offset back once it passes 1.
class ScrollTexture : public Component {
public:
    std::string property = "_MainTex";
    float scrollSpeedX = 0.5f;
    float scrollSpeedY = 0;
    float startOffsetX = 0;
    float startOffsetY = 0;
    /// Scrolls the UI image's material instead of the renderer's.
    bool uiImage = false;

    void Describe(Archive& archive) override;

    float OffsetX() const { return offsetX; }
    float OffsetY() const { return offsetY; }

private:
    void OnStart() override;
    void OnFixedStep() override;

    std::shared_ptr<engine::Material> rendMaterial;
    float offsetX = 0;
    float offsetY = 0;
    bool hasProperty = false;
};

}  // namespace grix
