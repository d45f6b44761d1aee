#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class TextMesh;
}

namespace grix {

/// Hands `color` to a 3-D text every frame, so that an animation of the colour shows on the text.
class TextMeshAnimateAlpha : public Component {
public:
    OptionalRef<engine::TextMesh> textMesh;
    Color color = Color::White();

    void Describe(Archive& archive) override;

private:
    void OnFrame() override;
};

}  // namespace grix
