#pragma once

#include <functional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class AnimationClip;
class CanvasGroup;
class ClipPlayer;
class Graphic;
class Label;
class LayoutElement;
class UiImage;
}  // namespace grix::engine

namespace grix {

class FastForwardController;

// Small components that each animate one visual property of a UI node by themselves, in game time.

/// Slides its parent node between the rest position and `transitionOffset`, or jumps while a reward sequence is being
/// fast-forwarded.
class SlideInOut : public Component {
public:
    void Describe(Archive& archive) override;

    /// Slides in from wherever the parent is; a slide-out on the way is dropped without its callback.
    void Show(FastForwardController* fastForwardController);
    /// Slides back to the rest position and then calls `onDone`; at once when it is not shown.
    void Hide(std::function<void()> onDone);

    bool IsSlidingIn() const { return isSlidingIn; }
    bool IsSlidingOut() const { return isSlidingOut; }

    /// The parent's local position when shown.
    Vector3 transitionOffset{};
    float transitionDuration = 0;

private:
    void MoveTo(const Vector3& goal, std::function<void()> done);
    engine::Routine CompleteAfter(float seconds, std::function<void()> done);

    FastForwardController* fastForward = nullptr;
    Tween motion;
    engine::RoutineHandle pending;
    bool isShowing = false;
    bool isSlidingIn = false;
    bool isSlidingOut = false;
};

/// Fades the alpha of a set of graphics together.
class AlphaController : public Component {
public:
    void Describe(Archive& archive) override;

    /// `stopFading` ends a running fade without its callback.
    void Set(float alpha, bool stopFading);
    /// From the alpha of the first graphic, after `delay` seconds. A fade of no length never starts.
    void FadeTo(float alpha, float seconds, float delay = 0, std::function<void()> onComplete = {});

    std::vector<Ref<engine::Graphic>> graphics;

protected:
    void OnFrame() override;

private:
    void SetAlpha(float alpha);

    float time = 0;
    float endTime = 0;
    float startAlpha = 0;
    float targetAlpha = 0;
    std::function<void()> onComplete;
};

/// A screen's background image, which starts transparent and fades to its designed alpha while the screen shows.
class FadingBackground : public Component {
public:
    void Describe(Archive& archive) override;

    void OnShow();
    /// Back at the designed alpha at once, then fading out.
    void OnHide();

    /// Alpha per second.
    float fadeSpeed = 3;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Apply();

    engine::UiImage* image = nullptr;
    float startAlpha = 1;
    float alpha = 0;
    bool showing = false;
};

/// Fades a canvas group in and out, and hides its node once transparent.
class FadingCanvasGroup : public Component {
public:
    void Describe(Archive& archive) override;

    /// Transparent and hidden.
    void Init();
    /// From transparent, unless already fully shown (which never calls back).
    void FadeIn(std::function<void()> onFadeInComplete);
    /// From opaque, unless already hidden and transparent.
    void FadeOut(std::function<void()> onFadeOutComplete);

    /// Alpha per second.
    float fadeSpeed = 3;
    Ref<engine::CanvasGroup> canvasGroup;

protected:
    void OnFrame() override;

private:
    float alpha = 0;
    bool showing = false;
    std::function<void()> onFadeInComplete;
    std::function<void()> onFadeOutComplete;
};

/// Pulses an image's alpha along a curve, over and over.
class AnimateColor : public Component {
public:
    void Describe(Archive& archive) override;

    /// Alpha over seconds.
    engine::Curve curve;
    Ref<engine::UiImage> image;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    float time = 0;
    float length = 0;
};

/// A list row that grows to its height and then shows its content.
class PanelAppear : public Component {
public:
    void Describe(Archive& archive) override;

    /// `appearCurve` gives the share of the height over 0..1 of the duration. Only the first call measures the row.
    void Init(float appearDelay, float appearDuration, engine::Curve appearCurve);

    Ref<Node> innerContent;
    Ref<engine::LayoutElement> layoutElement;

protected:
    void OnFrame() override;

private:
    float appearDuration = 0;
    engine::Curve appearCurve;
    float defaultHeight = 0;
    float time = 0;
};

/// Gives a graphic the colour of a control's graphic, mixed with or multiplied by a base colour, so that a text
/// follows the pressed and disabled looks of its button.
class CopyCanvasRendererColor : public Component {
public:
    enum class BlendMode { Mix = 0, Multiply = 1 };

    /// An outlined text of the node, with the outline's colour when it was found: the copied colour tints it.
    struct OutlineColor {
        engine::Label* outline = nullptr;
        Color color;
    };

    void Describe(Archive& archive) override;

    /// The colour to blend with, for example the one of the current affordability.
    void SetBaseColor(const Color& baseColor);

    /// The graphic whose control-given colour is copied.
    OptionalRef<engine::Graphic> canvasRenderer;
    /// Empty: the node's image, else its text.
    OptionalRef<engine::Graphic> graphic;
    float mix = 0;
    BlendMode blendMode = BlendMode::Mix;
    bool invert = false;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Color Blend(const Color& rendererColor) const;
    void Write(const Color& color);

    engine::Graphic* target = nullptr;
    Color oldColor{};
    Color mixColor{};
    bool mixColorIsSet = false;
    std::vector<OutlineColor> outlineColors;
};

/// An image tinted active or greyed out, with the node's clip played when that is animated.
class GreyOutBehavior : public Component {
public:
    void Describe(Archive& archive) override;

    void Init();
    void SetActive(bool isActive);
    /// SetActive, then the node's default clip.
    void SetActiveAnimated(bool isActive);

    Color greyedOutColor{0.5f, 0.5f, 0.5f, 1};
    Color activeColor = Color::White();
    /// Empty: the node's image.
    OptionalRef<engine::UiImage> image;

protected:
    void OnCreate() override { Init(); }

private:
    engine::ClipPlayer* clipPlayer = nullptr;
    bool isInitialized = false;
};

/// A content asset that only names an animation clip.
class AnimationClipReference final : public engine::DataAsset {
public:
    const engine::AnimationClip* reference = nullptr;

    void Describe(Archive& archive) override;
};

}  // namespace grix
