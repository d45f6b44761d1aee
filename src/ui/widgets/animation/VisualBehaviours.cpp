/*
 * Slides, fades, tints or resizes UI nodes through small components that work independently of
 * each other. A caller sets a goal, and for the fades and the growing row OnFrame then advances a
 * clock or an alpha by the frame's time until it is reached. The slide instead pairs a tween with
 * a timed routine, and the colour copier compares colours each frame and writes only on a change.
 * Components with a delay start their clock below zero, so one number counts both the wait and the
 * run. Fades clamp their progress and the row writes its full height outright, so a long frame
 * cannot overshoot.
 */
#include "ui/widgets/animation/VisualBehaviours.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/LayoutElement.h"
#include "ui/widgets/animation/FastForwardController.h"

namespace grix {

void SlideInOut::Describe(Archive& archive) {
    GRIX_FIELDS(archive, transitionOffset, transitionDuration);
}

// The controller is kept for the later Hide as well. `isSlidingIn` is set before MoveTo because a
// jump runs the callback inside that call, and the flag must end up false.
void SlideInOut::Show(FastForwardController* fastForwardController) {
    fastForward = fastForwardController;
    isShowing = true;
    isSlidingIn = true;
    // The stopped routine would have cleared `isSlidingOut`, so it is cleared here in its place.
    if (isSlidingOut) {
        motion.Stop();
        pending.Stop();
        isSlidingOut = false;
    }
    MoveTo(transitionOffset, [this] { isSlidingIn = false; });
}

void SlideInOut::Hide(std::function<void()> onDone) {
    // `isShowing` turns false as soon as a slide-out begins, so a second Hide during it calls back
    // at once and leaves the running slide alone.
    if (!isShowing) {
        CallIfSet(onDone);
        return;
    }
    isShowing = false;
    isSlidingOut = true;
    MoveTo(Vector3(0), [this, onDone = std::move(onDone)] {
        isSlidingOut = false;
        CallIfSet(onDone);
    });
}

void SlideInOut::MoveTo(const Vector3& goal, std::function<void()> done) {
    Node& parent = *GetNode().Parent();
    // Both are stopped, since the old routine would otherwise report the end of a move that this
    // one replaces.
    motion.Stop();
    pending.Stop();
    if ((fastForward == nullptr || !fastForward->IsFastForwarding()) && GetNode().IsActiveInHierarchy()) {
        motion = Tweens::LocalPosition(parent, goal, transitionDuration).Eased(Ease::ExpoOut);
        // The callback hangs on a wait of the same length as the tween, not on the tween itself,
        // so the two durations must stay equal.
        pending = StartRoutine(CompleteAfter(transitionDuration, std::move(done)));
    } else {
        parent.SetLocalPosition(goal);
        done();
    }
}

// `done` is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once MoveTo has returned.
Routine SlideInOut::CompleteAfter(float seconds, std::function<void()> done) {
    co_await engine::Wait::Seconds(seconds);
    done();
}

void AlphaController::Describe(Archive& archive) {
    GRIX_FIELDS(archive, graphics);
}

// Without `stopFading`, a fade past its delay overwrites this alpha on the next frame.
void AlphaController::Set(float alpha, bool stopFading) {
    SetAlpha(alpha);
    if (stopFading) {
        time = endTime;
    }
}

void AlphaController::FadeTo(float alpha, float seconds, float delay, std::function<void()> done) {
    targetAlpha = alpha;
    endTime = seconds;
    // With 2 seconds and a delay of 0.5 the clock runs from -0.5 to 2. A length of 0 puts it at
    // the end already, so OnFrame returns at once.
    time = seconds > 0 ? -delay : seconds;
    if (!graphics.empty() && graphics.front()) {
        // Taken now and not when the delay ends, so a change of alpha during the delay is lost
        // when the fade begins.
        startAlpha = graphics.front()->GetColor().a;
    }
    onComplete = std::move(done);
}

void AlphaController::OnFrame() {
    if (time >= endTime) {
        return;
    }
    time += engine::Time::Delta();
    if (time >= 0) {
        // Fading from 1 to 0 over 2 seconds, a clock of 0.5 gives 1 + 0.25 * (0 - 1) = 0.75.
        SetAlpha(startAlpha + std::min(1.0f, time / endTime) * (targetAlpha - startAlpha));
    }
    if (time >= endTime) {
        // The callback may start the next fade, which replaces it.
        const std::function<void()> done = std::exchange(onComplete, {});
        CallIfSet(done);
    }
}

void AlphaController::SetAlpha(float alpha) {
    for (const Ref<engine::Graphic>& graphic : graphics) {
        if (graphic) {
            graphic->SetAlpha(alpha);
        }
    }
}

void FadingBackground::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fadeSpeed);
}

void FadingBackground::OnStart() {
    image = GetComponent<engine::UiImage>();
    if (image != nullptr) {
        // The designed alpha has to be read before Apply writes 0 to the image. An OnShow that
        // came earlier still works: `showing` is kept and the fade begins from here.
        startAlpha = image->GetColor().a;
        alpha = 0;
        Apply();
    }
}

void FadingBackground::OnShow() {
    alpha = 0;
    showing = true;
    Apply();
}

void FadingBackground::OnHide() {
    showing = false;
    alpha = startAlpha;
    Apply();
}

void FadingBackground::OnFrame() {
    if (image == nullptr) {
        return;
    }
    const float step = fadeSpeed * engine::Time::Delta();
    if (showing && alpha < startAlpha) {
        alpha = std::min(startAlpha, alpha + step);
    } else if (!showing && alpha > 0) {
        alpha = std::max(0.0f, alpha - step);
    }
    // Written on every frame, also at rest, so an alpha that other code sets on the image does not
    // last.
    Apply();
}

void FadingBackground::Apply() {
    if (image != nullptr) {
        image->SetAlpha(alpha);
    }
}

void FadingCanvasGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fadeSpeed, canvasGroup);
}

void FadingCanvasGroup::Init() {
    alpha = 0;
    showing = false;
    canvasGroup->SetAlpha(0);
    canvasGroup->GetNode().SetActive(false);
}

void FadingCanvasGroup::FadeIn(std::function<void()> onComplete) {
    // A call in the middle of either fade restarts from transparent; only a group that is fully
    // shown is left as it is.
    if (!showing || alpha < 1) {
        showing = true;
        alpha = 0;
        canvasGroup->SetAlpha(0);
        canvasGroup->GetNode().SetActive(true);
    }
    onFadeInComplete = std::move(onComplete);
}

void FadingCanvasGroup::FadeOut(std::function<void()> onComplete) {
    if (showing || alpha > 0) {
        showing = false;
        alpha = 1;
        canvasGroup->SetAlpha(1);
    }
    onFadeOutComplete = std::move(onComplete);
}

void FadingCanvasGroup::OnFrame() {
    const float step = fadeSpeed * engine::Time::Delta();
    if (showing && alpha < 1) {
        alpha = std::min(1.0f, alpha + step);
        canvasGroup->SetAlpha(alpha);
        // Clamping makes alpha exactly 1, so the outer condition fails from the next frame on and
        // the callback runs once per fade.
        if (alpha >= 1) {
            CallIfSet(onFadeInComplete);
        }
    } else if (!showing && alpha > 0) {
        alpha = std::max(0.0f, alpha - step);
        canvasGroup->SetAlpha(alpha);
        if (alpha <= 0) {
            CallIfSet(onFadeOutComplete);
            canvasGroup->GetNode().SetActive(false);
        }
    }
}

void AnimateColor::Describe(Archive& archive) {
    GRIX_FIELDS(archive, curve, image);
}

void AnimateColor::OnStart() {
    // The time of the last key is the period. It stays 0 for an empty curve, which turns the
    // wrapping in OnFrame off.
    length = curve.Keys().empty() ? 0 : curve.Keys().back().time;
}

void AnimateColor::OnFrame() {
    image->SetAlpha(curve.Evaluate(time));
    time += engine::Time::Delta();
    if (length > 0 && time > length) {
        // Subtracting keeps the overrun, so the pulse does not drift: with a length of 2, a time
        // of 2.03 goes on at 0.03.
        time -= length;
    }
}

void PanelAppear::Describe(Archive& archive) {
    GRIX_FIELDS(archive, innerContent, layoutElement);
}

void PanelAppear::Init(float appearDelay, float duration, engine::Curve curve) {
    appearDuration = duration;
    appearCurve = std::move(curve);
    // Measured before the height is set to 0 below; a later Init would read that 0 or a half-grown
    // height.
    if (defaultHeight <= 0.01f) {
        defaultHeight = layoutElement->PreferredHeight();
    }
    layoutElement->SetPreferredHeight(0);
    innerContent->SetActive(false);
    time = -appearDelay;
}

void PanelAppear::OnFrame() {
    if (time >= appearDuration) {
        return;
    }
    time += engine::Time::Delta();
    if (time >= appearDuration) {
        // The full height is written whatever the curve ends on, and the content appears only now
        // that it has room.
        layoutElement->SetPreferredHeight(defaultHeight);
        innerContent->SetActive(true);
    } else if (time >= 0) {
        // For a height of 80 and a duration of 0.5, a time of 0.25 evaluates the curve at 0.5; a
        // result of 0.5 gives 40.
        layoutElement->SetPreferredHeight(appearCurve.Evaluate(time / appearDuration) * defaultHeight);
    }
}

void CopyCanvasRendererColor::Describe(Archive& archive) {
    GRIX_FIELDS(archive, canvasRenderer, graphic, mix, blendMode, invert);
}

void CopyCanvasRendererColor::SetBaseColor(const Color& baseColor) {
    mixColor = baseColor;
    mixColorIsSet = true;
}

void CopyCanvasRendererColor::OnCreate() {
    target = graphic.Get();
    if (target == nullptr) {
        target = GetComponent<engine::UiImage>();
    }
    if (target == nullptr) {
        target = GetComponent<engine::Label>();
    }
    // The outline colours must be collected before the first Write, which replaces them in the
    // style.
    for (engine::Label* outlined : GetNode().GetComponents<engine::Label>()) {
        if (outlined->Style().outlineWidth > 0) {
            outlineColors.push_back({outlined, outlined->Style().outlineColor});
        }
    }
    if (canvasRenderer) {
        const Color color = canvasRenderer->Tint();
        oldColor = invert ? Color(1 - color.r, 1 - color.g, 1 - color.b, 1 - color.a) : color;
    }
    // A base colour set before creation is kept; otherwise the control's first colour serves as
    // the base.
    if (!mixColorIsSet) {
        mixColor = oldColor;
    }
    Write(oldColor);
}

// Works on each channel alone, alpha included. In Mix without `invert`, a `mix` of 0.25 with a
// control value of 0.8 and a base of 0.4 gives 0.6 + 0.1 = 0.7; a `mix` of 0 copies the control's
// colour.
Color CopyCanvasRendererColor::Blend(const Color& c) const {
    const Color& m = mixColor;
    auto channel = [this](float renderer, float base) {
        if (blendMode == BlendMode::Multiply) {
            return invert ? 1 - renderer * base : renderer * base;
        }
        return invert ? base * mix + 1 - renderer * (1 - mix) : renderer * (1 - mix) + base * mix;
    };
    return {channel(c.r, m.r), channel(c.g, m.g), channel(c.b, m.b), channel(c.a, m.a)};
}

void CopyCanvasRendererColor::OnFrame() {
    if (!canvasRenderer) {
        return;
    }
    const Color color = Blend(canvasRenderer->Tint());
    const float dr = color.r - oldColor.r;
    const float dg = color.g - oldColor.g;
    const float db = color.b - oldColor.b;
    const float da = color.a - oldColor.a;
    // Compares the squared distance, so colours less than 0.00001 apart count as equal and the
    // text styles are not rewritten. A new base colour also reaches the graphic through this
    // check, on the next frame.
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) {
        Write(color);
    }
}

void CopyCanvasRendererColor::Write(const Color& color) {
    if (target != nullptr) {
        target->SetColor(color);
    }
    for (const auto& [outline, collected] : outlineColors) {
        engine::TextStyle style = outline->Style();
        // Tints the collected colour, not the current one, because repeated writes would otherwise
        // multiply up and darken the outline.
        style.outlineColor = color * collected;
        outline->SetStyle(style);
    }
    oldColor = color;
}

void GreyOutBehavior::Describe(Archive& archive) {
    GRIX_FIELDS(archive, greyedOutColor, activeColor, image);
}

void GreyOutBehavior::Init() {
    if (!image) {
        image = GetComponent<engine::UiImage>();
    }
    clipPlayer = GetComponent<engine::ClipPlayer>();
    isInitialized = true;
}

void GreyOutBehavior::SetActive(bool isActive) {
    // Lets callers set the state before OnCreate has run. A second Init keeps an image that is
    // already set.
    if (!isInitialized) {
        Init();
    }
    if (image) {
        image->SetColor(isActive ? activeColor : greyedOutColor);
    }
}

void GreyOutBehavior::SetActiveAnimated(bool isActive) {
    // Comes first because it may run Init, which looks up the clip player tested below.
    SetActive(isActive);
    if (clipPlayer != nullptr && clipPlayer->FindClip({}) != nullptr) {
        clipPlayer->Play();
    }
}

void AnimationClipReference::Describe(Archive& archive) {
    GRIX_FIELDS(archive, reference);
}

}  // namespace grix
