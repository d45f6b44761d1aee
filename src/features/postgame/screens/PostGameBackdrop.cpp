/*
 * Fades a three-colour gradient in and out behind menus by writing colours into a material of its
 * own. Show and Close set isShowing and start a blend through SetColors; OnFrame advances it and,
 * at its end, either reports that the backdrop is up or switches the node off. isShowing is the
 * direction wanted and isBlendingColors says whether a blend is running, and the two together give
 * the open state. Separate methods switch the game camera off and on again.
 */
#include "features/postgame/screens/PostGameBackdrop.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/render/components/Camera.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"

namespace grix {

namespace {

const engine::PropertyId kColorTop("_ColorTop");
const engine::PropertyId kColorMid("_ColorMid");
const engine::PropertyId kColorBot("_ColorBot");

// Without an alpha the colours keep their own; with one, all three take it. Fades use this to
// change opacity and leave the hues alone.
PostGameBackdrop::Colors WithAlpha(PostGameBackdrop::Colors colors, std::optional<float> alpha) {
    if (alpha) {
        for (Color& color : colors) {
            color.a = *alpha;
        }
    }
    return colors;
}

// Does not limit the share itself; OnFrame clamps it to 0 to 1 first.
Color Lerp(const Color& from, const Color& to, float share) {
    return Color(from.r + share * (to.r - from.r), from.g + share * (to.g - from.g), from.b + share * (to.b - from.b),
                 from.a + share * (to.a - from.a));
}

}  // namespace

void PostGameBackdrop::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, backdrop);
}

void PostGameBackdrop::Init(MenuSystems& registry) {
    menuSystems = &registry;
    const std::shared_ptr<engine::Material> shared = backdrop->GetMaterial();
    // Without a material the default colours stay as they were, and a blank material is set so
    // that later writes have a target.
    if (shared != nullptr) {
        defaultColors = {shared->GetColor(kColorTop), shared->GetColor(kColorMid), shared->GetColor(kColorBot)};
    }
    currentColors = defaultColors;
    // A copy of its own, so that a change of colour never reaches the template's material.
    backdrop->SetMaterial(shared != nullptr ? shared->Clone() : std::make_shared<engine::Material>());
}

void PostGameBackdrop::Show(bool instant, std::function<void()> callback, const std::optional<Colors>& colors,
                            bool resetColorFirst) {
    // A backdrop that is up, or coming up, keeps its colours and its callback; one that is fading out comes back.
    if (GetNode().IsActiveInHierarchy() && isShowing) {
        return;
    }
    onShow = std::move(callback);
    FadeIn(colors.value_or(defaultColors), instant, resetColorFirst);
}

void PostGameBackdrop::Show(Color topColor, Color midColor, Color bottomColor, bool instant,
                            std::function<void()> callback) {
    // Unlike the overload above, this one has no early return: it replaces the callback and fades
    // in from transparent even when the backdrop is already up.
    onShow = std::move(callback);
    FadeIn({topColor, midColor, bottomColor}, instant, true);
}

void PostGameBackdrop::FadeIn(const Colors& colors, bool instant, bool resetFirst) {
    isShowing = true;
    // Jumps to the new hues at zero alpha, so that the blend only changes opacity. Without it the
    // blend starts from the current colours, which lets a half-finished fade-out turn round
    // without a jump.
    if (resetFirst) {
        SetColors(colors, 0, 0.0f);
    }
    SetColors(colors, instant ? 0 : kFadeSeconds, 1.0f);
    GetNode().SetActive(true);
    if (NotificationView* notifications =
            menuSystems != nullptr ? MenuOf(menuSystems->notificationView, false) : nullptr) {
        // Hidden in this backdrop's name; Close lifts it with the same object.
        notifications->Hide(*this, -1);
    }
}

void PostGameBackdrop::ShowModal(bool instant, std::function<void()> callback, const std::optional<Colors>& colors,
                                 bool resetColorsFirst, ModalGroup modalGroup, int modalDepth) {
    Show(instant, std::move(callback), colors, resetColorsFirst);
    // The menu systems are used unchecked here, unlike in FadeIn, so Init must come before any
    // ShowModal.
    menuSystems->modalManager.Add(*this, std::nullopt, modalDepth, false, modalGroup, nullptr);
}

void PostGameBackdrop::ShowModal(Color topColor, Color midColor, Color bottomColor, bool instant,
                                 std::function<void()> callback, ModalGroup modalGroup, Node* insertAfterModalLayer) {
    Show(topColor, midColor, bottomColor, instant, std::move(callback));
    menuSystems->modalManager.Add(*this, std::nullopt, kDefaultModalDepth, false, modalGroup, insertAfterModalLayer);
}

void PostGameBackdrop::SetColors(const Colors& colors, float duration, std::optional<float> overrideAlpha) {
    if (duration != 0) {
        blendStartTime = engine::Time::Now();
        blendStopTime = blendStartTime + duration;
        targetColors = WithAlpha(colors, overrideAlpha);
        // Starts from what is on screen now, so a blend that interrupts another carries on
        // smoothly from its midpoint.
        startColors = currentColors;
        isBlendingColors = true;
        return;
    }
    currentColors = WithAlpha(colors, overrideAlpha);
    WriteColors();
    // Also cancels a running blend, which would otherwise overwrite these colours on the next
    // frame.
    isBlendingColors = false;
}

void PostGameBackdrop::SetColors(Color topColor, Color midColor, Color bottomColor, float duration,
                                 std::optional<float> overrideAlpha) {
    SetColors({topColor, midColor, bottomColor}, duration, overrideAlpha);
}

void PostGameBackdrop::ResetColors(float duration) {
    // No alpha is forced, so the defaults come back with their own opacity.
    SetColors(defaultColors, duration);
}

void PostGameBackdrop::OnFrame() {
    if (!isBlendingColors) {
        return;
    }
    const float span = blendStopTime - blendStartTime;
    // A blend from 10.0 to 10.5 s is at 0.2 / 0.5 = 0.4 when the clock reads 10.2, so a channel
    // going from 0.2 to 0.7 stands at 0.4. An empty span counts as finished, which avoids dividing
    // by zero.
    const float share = span > 0 ? (engine::Time::Now() - blendStartTime) / span : 1;
    if (share >= 1) {
        isBlendingColors = false;
        // Takes the target itself rather than a last interpolation, so the end colours are exact.
        currentColors = targetColors;
        WriteColors();
        if (!isShowing) {
            GetNode().SetActive(false);  // the fade-out is over
        } else if (std::function<void()> shown = onShow) {
            // Runs a copy, so the callback may show the backdrop again and replace onShow while it
            // is still executing.
            shown();
        }
        return;
    }
    const float clamped = std::clamp(share, 0.0f, 1.0f);
    for (size_t index = 0; index < currentColors.size(); ++index) {
        currentColors[index] = Lerp(startColors[index], targetColors[index], clamped);
    }
    WriteColors();
}

void PostGameBackdrop::WriteColors() {
    const std::shared_ptr<engine::Material>& material = backdrop->GetMaterial();
    if (material == nullptr) {
        return;  // not initialised yet
    }
    // The order top, middle, bottom matches the one Init reads the defaults in.
    material->SetColor(kColorTop, currentColors[0]);
    material->SetColor(kColorMid, currentColors[1]);
    material->SetColor(kColorBot, currentColors[2]);
}

void PostGameBackdrop::Close() {
    // A second call during the fade-out would restart it and lift the notifications' hiding twice.
    if (!isShowing) {
        return;
    }
    isShowing = false;
    // Keeps the present hues and fades only the alpha. The node stays active meanwhile, and
    // OnFrame switches it off at the end.
    SetColors(currentColors, kFadeSeconds, 0.0f);
    if (NotificationView* notifications =
            menuSystems != nullptr ? MenuOf(menuSystems->notificationView, false) : nullptr) {
        notifications->UnHide(*this);
    }
}

AModal::OpenState PostGameBackdrop::GetOpenState() const {
    if (!IsOpen(false)) {
        return OpenState::Closed;
    }
    // A change of colour while the backdrop is up also blends, but counts as open; only a blend
    // after Close is a closing one.
    return isBlendingColors && !isShowing ? OpenState::Closing : OpenState::Open;
}

void PostGameBackdrop::DisableGameCamera() {
    engine::Camera* gameCamera = RenderUtil::GetGameCamera(true);
    if (gameCamera == nullptr) {
        return;
    }
    // Remembered so that EnableGameCamera turns on the same camera, and does nothing if none was
    // turned off here.
    currentCamera = gameCamera;
    gameCamera->SetEnabled(false);
    if (menuSystems != nullptr && menuSystems->menuCanvas.uiCamera) {
        // With the game camera off, nothing repaints the picture below the interface, so the UI
        // camera has to clear the colour itself or old frames would show through.
        menuSystems->menuCanvas.uiCamera->clear = engine::CameraClear::Color;
    }
}

void PostGameBackdrop::EnableGameCamera() {
    if (currentCamera == nullptr) {
        return;
    }
    currentCamera->SetEnabled(true);
    currentCamera = nullptr;
    if (menuSystems != nullptr && menuSystems->menuCanvas.uiCamera) {
        // Clearing only depth keeps the game camera's picture under the interface.
        menuSystems->menuCanvas.uiCamera->clear = engine::CameraClear::Depth;
    }
}

}  // namespace grix
