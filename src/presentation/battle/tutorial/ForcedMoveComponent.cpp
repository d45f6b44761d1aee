/*
 * Places and animates the marker that points the player to a move, a deletion or the reinforce
 * button. SetMove, SetDismiss and SetReinforce each switch the whole set of marker nodes, so one
 * can follow another without leftovers from the former. OnFrame then keeps the arrow's length, the
 * alert's countdown and the vignette's fade current. Nodes are optional throughout, and a missing
 * one is skipped.
 */
#include "presentation/battle/tutorial/ForcedMoveComponent.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/RenderUtil.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "ui/widgets/tutorial/TutorialVignette.h"

namespace grix {
namespace {

void SetActive(const OptionalRef<Node>& node, bool active) {
    if (Node* target = node.Get()) {
        target->SetActive(active);
    }
}

// Holds the hero by reference object and looks it up again after the wait, because the hero may be
// gone half a second later.
engine::Routine ClearReinforceHighlight(OptionalRef<PlayerBaselineHero> hero) {
    co_await engine::Wait::Seconds(0.5f);
    if (PlayerBaselineHero* target = hero.Get()) {
        target->SetHighlightedButton(false);
    }
}

// Pointers that ended or were cancelled this frame are still listed, so they are filtered out by
// phase.
bool AnyPointerDown() {
    for (const engine::Touch& touch : engine::Input::Pointers()) {
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ForcedMoveComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fromTransform, toTransform, arrowTransform, softHintTransform, targetInactive, targetActive,
                arrowInactive, arrowActive, deleteCircle, alert, alertTime, vignetteBlueprint, scale, dismissScale);
}

void ForcedMoveComponent::SetMove(Vector3 from, Vector3 to, bool soft) {
    SetActive(softHintTransform, soft);
    SetActive(fromTransform, !soft);
    SetActive(toTransform, !soft);
    SetActive(arrowTransform, !soft);
    if (soft) {
        if (Node* marker = softHintTransform.Get()) {
            marker->SetLocalScale(1);
            marker->SetPosition(from);
        }
        return;
    }
    if (Node* ring = fromTransform.Get()) {
        ring->SetLocalScale(1);
        ring->SetPosition(from);
    }
    if (Node* target = toTransform.Get()) {
        target->SetPosition(to);
    }
    distance = glm::length(to - from);
    if (Node* arrow = arrowTransform.Get()) {
        arrow->SetPosition(from);
        // With both ends in the same place there is no direction to look in, so the arrow keeps
        // its rotation.
        if (distance > 0) {
            arrow->LookAt(to);
        }
    }
    ApplyArrowScale();
}

void ForcedMoveComponent::SetDismiss(Vector3 position) {
    SetActive(softHintTransform, false);
    SetActive(toTransform, false);
    SetActive(arrowTransform, false);
    SetActive(fromTransform, true);
    if (Node* ring = fromTransform.Get()) {
        ring->SetPosition(position);
        ring->SetLocalScale(dismissScale);
    }
}

// Storing the hero also arms OnFrame, which from then on raises the alert on a press. The vignette
// is instantiated once and reused; without a root, showVignette turns false and an existing one
// fades out.
void ForcedMoveComponent::SetReinforce(PlayerBaselineHero* baselineHero, Node* vignetteRoot) {
    SetActive(softHintTransform, false);
    SetActive(fromTransform, false);
    SetActive(toTransform, false);
    SetActive(arrowTransform, false);
    hero = baselineHero;
    if (baselineHero != nullptr) {
        baselineHero->SetHighlightedButton(true);
    }
    if (!vignette.Get() && vignetteRoot != nullptr) {
        vignette = RenderUtil::InstantiateBlueprint<TutorialVignette>(vignetteBlueprint.Get(), vignetteRoot);
    }
    showVignette = vignetteRoot != nullptr;
}

void ForcedMoveComponent::SetUnitSelected(bool selected) {
    SetActive(fromTransform, !selected);
    SetActive(targetActive, selected);
    SetActive(arrowActive, selected);
    SetActive(targetInactive, !selected);
    SetActive(arrowInactive, !selected);
    SetActive(softHintTransform, false);
}

// The hero's own alert node, if it has one, replaces the configured one for good, so Hide and the
// countdown act on the same node. Each call restarts the countdown.
void ForcedMoveComponent::TriggerAlert() {
    if (PlayerBaselineHero* target = hero.Get(); target != nullptr && target->alertRoot.Get() != nullptr) {
        alert = target->alertRoot.Get();
    }
    SetActive(alert, true);
    alertTimer = alertTime;
}

bool ForcedMoveComponent::IsAlertShowing() const {
    const Node* node = alert.Get();
    return node != nullptr && node->IsActive();
}

void ForcedMoveComponent::Hide() {
    SetActive(alert, false);
    GetNode().SetActive(false);
    if (hero.Get() != nullptr) {
        // Started on the shared starter because this component's node has just been deactivated.
        RoutineStarter::Shared().StartChildRoutine(ClearReinforceHighlight(hero));
    }
}

void ForcedMoveComponent::ApplyArrowScale() {
    if (Node* arrow = arrowTransform.Get()) {
        Vector3 arrowScale = arrow->LocalScale();
        // Only the length along z follows the move: a distance of 2 at scale 0.15 gives 0.3. The
        // other axes keep their values.
        arrowScale.z = scale * distance;
        arrow->SetLocalScale(arrowScale);
    }
}

void ForcedMoveComponent::OnFrame() {
    // A held pointer triggers this every frame, so the alert goes out alertTime after the release,
    // not after the press.
    if (hero.Get() != nullptr && AnyPointerDown()) {
        TriggerAlert();
    }
    if (alertTimer > 0) {
        alertTimer -= engine::Time::Delta();
        if (alertTimer <= 0) {
            SetActive(alert, false);
        }
    }
    ApplyArrowScale();
    // Two units of alpha per second: a full fade takes half a second either way, and the clamps
    // stop it at 0 and 1.
    const float step = 2 * engine::Time::Delta();
    if (showVignette && vignetteAlpha < 1) {
        vignetteAlpha = std::min(1.0f, vignetteAlpha + step);
    } else if (!showVignette && vignetteAlpha > 0) {
        vignetteAlpha = std::max(0.0f, vignetteAlpha - step);
    }
    if (TutorialVignette* shade = vignette.Get()) {
        shade->SetAlpha(vignetteAlpha);
    }
}

}  // namespace grix
