#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class CanvasGroup;
class ClipPlayer;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class ToolTipWidget;

/// A bar that follows `progress` of `maxProgress` by itself, rising twice as fast as it falls, with a value text that
/// bounces when it changes. The battle HUD's health bars use it.
class ProgressBar : public Component {
public:
    void Describe(Archive& archive) override;

    void SetFraction(float newFraction) { fraction = newFraction; }
    float GetFraction() const { return fraction; }
    void SetHighlight(bool hightlight);
    void Bounce();
    void SetGroupAlpha(float alpha);
    /// A tap on the bar explains it.
    void OnPlayerInteraction();

    int64_t progress = 0;
    int64_t maxProgress = 0;

    OptionalRef<ToolTipWidget> toolTipWidget;
    std::string stringTerm;
    Ref<engine::UiImage> progressBar;
    OptionalRef<engine::UiImage> progressBarMirror;
    OptionalRef<Node> fullHighlight;
    OptionalRef<engine::Label> text;
    bool bounceOnChange = false;
    float speed = 1;
    OptionalRef<engine::ClipPlayer> m_animation;
    OptionalRef<engine::CanvasGroup> canvasGroup;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void UpdateProgress();

    float fraction = 0;
    int64_t previousProgress = 0;
    Vector3 scaleDirection{};
    float currentFraction = -1;
};

}  // namespace grix
