/*
 * Fades a loading screen's sprites in step with the canvas group above it, and bounces the copy
 * button. OnStart sets the sprites to alpha 0 and looks up the group; each OnFrame then copies the
 * group's alpha onto them through PaintSprites, which does nothing to the canvas itself. The
 * bounce is independent of the fade and runs on a single stored tween.
 */
#include "app/LoadingScreen.h"

#include "base/Archive.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"

namespace grix {
namespace {

const engine::Vector3 kCopyBounceScale(1.025f, 1.075f, 1);
constexpr float kCopyBounceSeconds = 0.1f;
constexpr float kCopyBounceBackAt = 0.15f;
constexpr float kCopyBounceBackSeconds = 0.05f;

}  // namespace

void LoadingScreen::Describe(Archive& archive) {
    GRIX_FIELDS(archive, textGroup, loadingProgress, copyUserIdButton, userId, spriteRenderers);
}

void LoadingScreen::OnStart() {
    alphaColor.a = 0;
    if (spriteRenderers.empty()) {
        return;
    }
    canvasGroup = GetComponentInParent<engine::CanvasGroup>(true);
    PaintSprites(0);
}

void LoadingScreen::OnFrame() {
    // Sprites are not part of the canvas, so they are faded by hand with the overlay.
    if (!spriteRenderers.empty() && canvasGroup) {
        PaintSprites(canvasGroup->Alpha());
    }
}

void LoadingScreen::PaintSprites(float alpha) {
    alphaColor.a = alpha;
    for (const Ref<engine::SpriteRenderer>& sprite : spriteRenderers) {
        sprite->color = alphaColor;
    }
}

void LoadingScreen::PlayCopyUserIdTween() {
    engine::Button* button = copyUserIdButton.Get();
    if (button == nullptr) {
        return;
    }
    // Stopped first, so that a second press does not leave two bounces scaling the same node.
    currentTween.Stop();
    Node& node = button->GetNode();
    // Grows from 0 to 0.1 s, rests until 0.15 s, and is back at scale 1 by 0.2 s.
    currentTween =
        engine::Tweens::Group()
            .Insert(0, engine::Tweens::Scale(node, kCopyBounceScale, kCopyBounceSeconds))
            .Insert(kCopyBounceBackAt, engine::Tweens::Scale(node, engine::Vector3(1), kCopyBounceBackSeconds));
}

}  // namespace grix
