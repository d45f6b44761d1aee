#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace grix::engine {
class Renderer;
}

namespace grix {

/// Fades every renderer at and below its node in after creation and, optionally, out again after a delay, through a
/// colour property of each renderer's own material. No renderer becomes more opaque than it was at the start.
class FadeOverTime : public Component {
public:
    float fadeInDelay = 0;
    float fadeTime = 0.5f;
    /// Counted from the end of `fadeInDelay`.
    float fadeOutDelay = 1;
    float fadeOutTime = 0.5f;
    bool fadeInOnStart = true;
    bool fadeOutOnStart = false;
    std::string shaderProperty = "_Color";

    void Describe(Archive& archive) override;

    float AlphaValue() const { return alphaValue; }

private:
    void OnStart() override;

    void Init();
    Routine Run();
    Routine GoFadeOut();
    /// Fades in over `time` seconds, or out over −`time`.
    Routine FadeSequence(float time);
    void ApplyAlpha();
    void SetRenderersEnabled(bool enabled);

    bool logInitialFadeSequence = false;
    /// Per renderer, as captured at the start.
    std::optional<std::vector<Color>> colors;
    std::vector<Ref<engine::Renderer>> rendererObjects;
    float alphaValue = 0;
};

}  // namespace grix
