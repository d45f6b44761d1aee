/*
 * Tells the tile effects of one cell who enters and leaves, and drops them when they are done or
 * report their removal. The effects are held as plain pointers, and an effect may drop out through
 * `OnTileEffectRemoved` while it is being called, so the loops that call effects run over copies.
 */
#include "battle/board/UnitGridSlot.h"

#include <algorithm>

#include "battle/board/UnitGrid.h"
#include "battle/buffs/ITileEffect.h"
#include "battle/definitions/levels/GridDefinition.h"
#include "battle/flow/ViewEvents.h"
#include "battle/spawning/Spawner.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

void EnterTileEffect(ITileEffect& effect, Unit& unit) {
    effect.OnUnitEnter(unit);
    ViewEvents::UnitEnteredTileEffect(effect, unit);
}

}  // namespace

UnitGridSlot::UnitGridSlot(UnitGrid& unitGrid, const GridSlotDefinition& definition, int x, int y)
    : unitGrid(unitGrid), definition(definition), position(x, y) {
    EditorRefresh();
}

UnitGridSlot::~UnitGridSlot() = default;

void UnitGridSlot::EditorRefresh() {
    const SpawnerDefinition* design = definition.GetSpawner();
    const bool hasSpawner = design != nullptr && design->IsSpawner();
    spawner = hasSpawner ? std::make_unique<Spawner>(*this, unitGrid.GetSpawnerRandom()) : nullptr;
    // Back to the designed value: a hole made or filled through `SetVoid` is forgotten.
    isVoid = definition.isVoid;
}

void UnitGridSlot::SetUnit(Unit* newUnit) {
    // The sorter's commit sets every cell again, so unchanged ones must stay silent. When a piece
    // covering rows 3 and 4 moves to rows 2 and 3, row 2 hears it enter, row 4 hears it leave, and
    // row 3 hears nothing.
    if (newUnit == unit) {
        return;
    }

    // Over a copy, since an effect may use itself up on the unit.
    for (ITileEffect* effect : std::vector(tileEffects)) {
        if (unit != nullptr) {
            effect->OnUnitExit(*unit);
        }
        if (newUnit != nullptr) {
            EnterTileEffect(*effect, *newUnit);
        }
    }
    unit = newUnit;
}

void UnitGridSlot::OnUnitChangedFormInside() {
    for (ITileEffect* effect : std::vector(tileEffects)) {
        // Checked anew for each effect, as the one before may have emptied the cell.
        if (unit != nullptr) {
            EnterTileEffect(*effect, *unit);
        }
    }
}

void UnitGridSlot::StepStartTurn() {
    for (ITileEffect* effect : std::vector(tileEffects.rbegin(), tileEffects.rend())) {
        effect->StepStartTurn();
    }
    // A second copy, so effects that were removed during the stepping are not asked any more.
    for (ITileEffect* effect : std::vector(tileEffects.rbegin(), tileEffects.rend())) {
        if (effect->IsDone()) {
            RemoveFirst(tileEffects, effect);
        }
    }
}

bool UnitGridSlot::AddTileEffect(ITileEffect& effect) {
    // The effect already here keeps its place in the order; the new one is neither stored nor
    // subscribed to.
    const auto sameType = std::ranges::find(tileEffects, effect.type, &ITileEffect::type);
    if (sameType != tileEffects.end()) {
        (*sameType)->StackEffects(effect);
        return false;
    }

    tileEffects.push_back(&effect);
    effect.onRemoved.Subscribe(this, &UnitGridSlot::OnTileEffectRemoved);
    return true;
}

void UnitGridSlot::OnTileEffectRemoved(ITileEffect& effect) {
    RemoveFirst(tileEffects, &effect);
}

bool UnitGridSlot::HasTileEffectOfType(TileEffectType type) const {
    return std::ranges::find(tileEffects, type, &ITileEffect::type) != tileEffects.end();
}

void UnitGridSlot::ClearTileEffects() {
    tileEffects.clear();
}

void UnitGridSlot::Destroy() {
    if (unit != nullptr) {
        unit->Destroy(true);
        // Set directly, not through `SetUnit`, so no effect hears an exit. Other cells of a large
        // unit are left to the grid.
        unit = nullptr;
    }
}

}  // namespace grix
