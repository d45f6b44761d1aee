/*
 * Brings menus in and out with matching animator triggers, fading backgrounds and a sound. Show
 * acts at once, whereas Hide starts a named routine that plays the exit, waits and then
 * deactivates the node. Show stops that routine by name on the component it is given, so a menu's
 * Show and Hide should go through the same component. The overloads with flags reduce them to a
 * Direction first.
 */
#include "ui/widgets/UIUtils.h"

#include <array>
#include <string_view>

#include "core/logging/GrixLogger.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "ui/framework/UiSounds.h"
#include "ui/widgets/animation/VisualBehaviours.h"

namespace grix::UIUtils {
namespace {

// The animator triggers of a menu's show and hide animations.
constexpr std::string_view showForward = "ShowForward";
constexpr std::string_view showUp = "ShowUp";
constexpr std::string_view showDown = "ShowDown";
constexpr std::string_view showBackward = "ShowBackward";
constexpr std::string_view hideForward = "HideForward";
constexpr std::string_view hideBackward = "HideBackward";
constexpr std::string_view hideUp = "HideUp";
constexpr std::string_view hideDown = "HideDown";

// Indexed by Direction: Left stands for forward and Right for backward.
constexpr std::array<std::string_view, 4> showAnimations{showUp, showDown, showForward, showBackward};
// Has to keep the order of showAnimations, since IndexOf serves both tables.
constexpr std::array<std::string_view, 4> hideAnimations{hideUp, hideDown, hideForward, hideBackward};

/// The global sound setup's sound of a menu that comes or goes.
void PlayShowMenuSound() {
    PlayUiSound(UiSound::ShowMenu);
}

// The name of a hide under way, which a show calls off.
constexpr std::string_view kHideRoutine = "HideAfterAnimation";

size_t IndexOf(Direction direction) {
    // None has no entry of its own and shares the last one, so it animates as backward.
    return direction == Direction::None ? 3 : static_cast<size_t>(direction);
}

engine::Routine HideAfterAnimation(engine::Component* component, Direction menuDirection) {
    Node& node = component->GetNode();
    // A menu that is already inactive ends here, with no sound, trigger or wait.
    if (!node.IsActive()) {
        co_return;
    }
    for (FadingBackground* background : node.GetComponentsInChildren<FadingBackground>(true)) {
        background->OnHide();
    }
    // Plays with or without an animator, unlike in Show, where the sound depends on one.
    PlayShowMenuSound();
    if (auto* animator = node.GetComponent<engine::Animator>()) {
        animator->SetTrigger(hideAnimations[IndexOf(menuDirection)]);
    }
    // The node has to stay active while the animation plays. The wait is a fixed 0.55 seconds, not
    // the length of the clip, so a longer hide animation is cut off.
    co_await engine::Wait::Seconds(kHideSeconds);
    node.SetActive(false);
}

}  // namespace

Direction DirectionOf(bool forward, bool down, bool up) {
    if (up) {
        return Direction::Up;
    }
    if (down) {
        return Direction::Down;
    }
    return forward ? Direction::Left : Direction::Right;
}

void Show(engine::Component& component, Direction menuDirection) {
    Node& node = component.GetNode();
    // A hide that has not put the menu away yet would deactivate it under the player's eyes.
    component.StopRoutine(kHideRoutine);
    // Activation comes first, so that the backgrounds and the animator are told to play on an
    // active node.
    node.SetActive(true);
    for (FadingBackground* background : node.GetComponentsInChildren<FadingBackground>()) {
        background->OnShow();
    }
    if (auto* animator = node.GetComponent<engine::Animator>()) {
        animator->SetTrigger(showAnimations[IndexOf(menuDirection)]);
        PlayShowMenuSound();
    }
}

void Show(engine::Component& component, bool forward, bool down, bool up) {
    Show(component, DirectionOf(forward, down, up));
}

void Hide(engine::Component* component, Direction menuDirection) {
    // A null or destroyed component counts as nothing to hide, so callers need not check first.
    if (component == nullptr || component->IsDestroyed()) {
        return;
    }
    // Returns without waiting for the exit to finish; the routine deactivates the node later,
    // unless a Show stops it first.
    component->StartRoutine(HideAfterAnimation(component, menuDirection), kHideRoutine);
}

void WhatsBlockingMyClick() {
    if (!engine::Input::GetMouseButtonDown(engine::MouseButton::Left)) {
        return;
    }
    std::string text = "Clicked:";
    // With nothing under the pointer the loop adds no names, and the log line is just "Clicked:".
    for (const engine::UiHit& hit : engine::Canvas::Raycast(engine::Input::MousePosition())) {
        text += " " + hit.graphic->GetNode().Name();
    }
    GrixLogger::LogDebug(text);
}

void Hide(engine::Component* component, bool forward, bool down, bool up) {
    Hide(component, DirectionOf(forward, down, up));
}

}  // namespace grix::UIUtils
