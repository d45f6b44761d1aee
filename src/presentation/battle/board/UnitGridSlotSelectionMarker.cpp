/*
 * Builds and fades the marker of one column while a unit is selected. Update rebuilds the node
 * only when the selected unit's element changes, then picks a wanted colour on each call and moves
 * the alpha towards it. With no selection the last marker stays and fades out, ready to be used
 * again for the same element.
 */
#include "presentation/battle/board/UnitGridSlotSelectionMarker.h"

#include "battle/board/BoardSelection.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitState.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/battle/GameViewSetup.h"

namespace grix {

namespace {

const Node* MarkerBlueprint(const GameViewSetup& setup, UnitElement element) {
    switch (element) {
        case UnitElement::RED:
            return setup.selectionMarkerRed.Get();
        case UnitElement::GREEN:
            return setup.selectionMarkerGreen.Get();
        case UnitElement::BLUE:
            return setup.selectionMarkerBlue.Get();
        case UnitElement::YELLOW:
            return setup.selectionMarkerYellow.Get();
        case UnitElement::PURPLE:
            return setup.selectionMarkerPurple.Get();
        default:
            return setup.selectionMarkerRainbow.Get();
    }
}

}  // namespace

UnitGridSlotSelectionMarker::UnitGridSlotSelectionMarker(const GameViewSetup& setup, Node& parent, int sizeY)
    : gameViewSetup(setup), parentTransform(parent), gridSizeY(sizeY) {}

void UnitGridSlotSelectionMarker::Update(const BoardSelection& selection, int positionX) {
    const Unit* selected = selection.selectedUnit;
    if (selected != nullptr) {
        const UnitElement wanted = selected->unitState ? selected->unitState->element : UnitElement::NONE;
        // The element is stored even if no blueprint exists for it, so a missing one is not tried
        // again each frame. A marker of another element vanishes without a fade.
        if (wanted != element) {
            element = wanted;
            if (sceneNode) {
                sceneNode->Destroy();
            }
            sceneNode = nullptr;
            spriteRenderer = nullptr;
            if (const Node* blueprint = MarkerBlueprint(gameViewSetup, wanted)) {
                Node& marker = engine::InstantiateInactive(*blueprint);
                marker.SetPosition(Vector3(0));
                marker.SetRotation(engine::FromEuler(Vector3(90, 0, 0)));
                // Keep::World preserves the flat rotation set above in world space; scale and
                // position are then set relative to the parent.
                marker.SetParent(parentTransform.Get(), Keep::World);
                const bool player = selected->GetSide() == Side::Player;
                const float rows = static_cast<float>(gridSizeY);
                // With 5 rows the player's marker gets a y scale of 5 at z -2.8, and the enemy's
                // is mirrored with -5 at z 2.8.
                marker.SetLocalScale(Vector3(1, player ? rows : -rows, 1));
                marker.SetLocalPosition(Vector3(0, 0, player ? -2.8f : 2.8f));
                sceneNode = &marker;
                spriteRenderer = marker.GetComponentInChildren<engine::SpriteRenderer>(true);
                if (spriteRenderer) {
                    originalColor = spriteRenderer->color;
                    // Starts transparent so that a new marker fades in; its own colour was saved
                    // first as the one to return to.
                    spriteRenderer->color.a = 0;
                }
            }
        }
    }
    if (!sceneNode) {
        return;
    }

    const bool show = selected != nullptr && selection.HasTarget() && selection.targetPosition.x == positionX;
    // A column without a target slot is still valid when it is the one the unit already stands in.
    const bool invalid = selection.targetUnitGridSlot == nullptr &&
                         (selected == nullptr || selected->slot == nullptr || selected->slot->position.x != positionX);
    Color wanted = originalColor;
    float rate = gameViewSetup.selectionMarkerFadeOutSpeed;
    if (show) {
        if (invalid) {
            wanted = wanted * gameViewSetup.selectionMarkerInvalidMoveColor;
        }
        rate = gameViewSetup.selectionMarkerFadeInSpeed;
    } else {
        wanted.a = 0;
    }
    if (!spriteRenderer) {
        sceneNode->SetActive(show);
        return;
    }
    const float current = spriteRenderer->color.a;
    // Only the alpha moves gradually; the tint changes at once. At a rate of 4 and a frame of 0.05
    // seconds, alpha moves by at most 0.2.
    const float alpha = MoveTowards(current, wanted.a, rate * engine::Time::Delta());
    spriteRenderer->color = Color(wanted.r, wanted.g, wanted.b, alpha);
    sceneNode->SetActive(alpha > 0);
}

}  // namespace grix
