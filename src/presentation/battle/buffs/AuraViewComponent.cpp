/*
 * Keeps an aura's ground sprite over its unit's surroundings by recomputing position and size on
 * every frame. Init supplies the battle data and places the sprite at once, OnFrame repeats the
 * placing so that it follows a moving unit, and Detach cuts the link so that later frames change
 * nothing. Before Init the component is idle in the same way.
 */
#include "presentation/battle/buffs/AuraViewComponent.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitState.h"
#include "engine/animation/Animator.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace grix {

void AuraViewComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, extraWidth, extraHeight, spriteRenderer, animator, debugActivate);
}

// The board, unit and tweak values are kept as pointers and must live until Detach; the converter
// and the size are stored as own copies.
void AuraViewComponent::Init(const Board& auraBoard, const Unit& source, const CoordinateConverter& converter,
                             const AuraSize& size, const TweakValues& tweaks) {
    board = &auraBoard;
    sourceUnit = &source;
    coordinateConverter.emplace(converter);
    auraSize.emplace(size);
    tweakValues = &tweaks;
    isLargeUnit = source.unitState && source.unitState->form == UnitForm::Large2x2;
    Place();
}

void AuraViewComponent::Activate() {
    if (animator) {
        animator->SetTrigger(activateHash);
    }
}

// Clearing these two is enough: Place returns before it touches the tweak values.
void AuraViewComponent::Detach() {
    board = nullptr;
    sourceUnit = nullptr;
}

void AuraViewComponent::OnFrame() {
    Place();
}

void AuraViewComponent::Place() {
    // A unit without a slot leaves the sprite at its last place. The converter needs no check of
    // its own, since Init sets it together with the size.
    if (sourceUnit == nullptr || sourceUnit->slot == nullptr || board == nullptr || !auraSize) {
        return;
    }
    const Vector2i cell = sourceUnit->GetPosition();
    const Vector2i gridSize = board->size();
    // Cells past the low edges are cut off: a unit at x = 0 with a reach of 1 to the left starts
    // at 0, not at -1.
    const Vector2i low(std::max(cell.x - auraSize->left, 0), std::max(cell.y - auraSize->front, 0));
    const Vector2i high(std::min(cell.x + sourceUnit->size().x - 1 + auraSize->right, gridSize.x - 1),
                        std::min(cell.y + sourceUnit->size().y - 1 + auraSize->back, gridSize.y));
    const Vector3 lowWorld = coordinateConverter->BoardToWorld(low, board->side);
    const Vector3 highWorld = coordinateConverter->BoardToWorld(high, board->side);
    // The midpoint of the two corner cells, so a reach that is longer on one side moves the sprite
    // towards that side.
    GetNode().SetPosition(Vector3((lowWorld.x + highWorld.x) / 2, 0, (lowWorld.z + highWorld.z) / 2));
    GetNode().SetLocalScale(1);
    if (spriteRenderer) {
        // Both corners are included, hence the extra 1: from x = 0 to x = 2 is three cells.
        const Vector2i cells = high - low + Vector2i(1, 1);
        spriteRenderer->size = Vector2(extraWidth + tweakValues->gridSpacingX * static_cast<float>(cells.x),
                                       extraHeight + tweakValues->gridSpacingY * static_cast<float>(cells.y));
        const Vector3 centre =
            coordinateConverter->BoardToWorld(cell + (isLargeUnit ? Vector2i(1, 1) : Vector2i(0, 0)), board->side);
        // The ground plane's x and z are packed into the vector's first two components.
        spriteRenderer->propertyBlock.SetVector("_Center", Vector4(centre.x, centre.z, 0, 0));
    }
}

}  // namespace grix
