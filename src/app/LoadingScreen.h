#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class Button;
class CanvasGroup;
class Label;
class SpriteRenderer;
}  // namespace grix::engine

namespace grix {

/// The root of every loading-screen template. The loader places it under its overlay, writes the progress and the
/// player's id into it, and fades it with the overlay; sprites outside the canvas follow the overlay's alpha too.
class LoadingScreen : public Component {
public:
    void Describe(Archive& archive) override;

    /// A small bounce of the copy button, to show that the id was copied.
    void PlayCopyUserIdTween();

    OptionalRef<Node> textGroup;
    OptionalRef<engine::Label> loadingProgress;
    OptionalRef<engine::Button> copyUserIdButton;
    OptionalRef<engine::Label> userId;
    std::vector<Ref<engine::SpriteRenderer>> spriteRenderers;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void PaintSprites(float alpha);

    OptionalRef<engine::CanvasGroup> canvasGroup;
    engine::Color alphaColor = engine::Color::White();
    engine::Tween currentTween;
};

}  // namespace grix
