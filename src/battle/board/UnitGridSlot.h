#pragma once

#include <memory>
#include <vector>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "core/math/Vector2i.h"

namespace grix {

class ITileEffect;
class Spawner;
class Unit;
class UnitGrid;
struct GridSlotDefinition;

/// One cell of a board: its occupant, the effects that lie on it and, where the level places one, a spawner.
/// Owned by its grid, at a fixed address.
class UnitGridSlot : public Tracked {
public:
    UnitGridSlot(UnitGrid& unitGrid, const GridSlotDefinition& definition, int x, int y);
    ~UnitGridSlot();
    UnitGridSlot(const UnitGridSlot&) = delete;
    UnitGridSlot& operator=(const UnitGridSlot&) = delete;

    /// Rebuilds the spawner and the void flag after the level editor changed the definition.
    void EditorRefresh();

    /// Changes the occupant. Each tile effect hears the old one leave, then the new one enter.
    void SetUnit(Unit* newUnit);
    /// The occupant took a new form in place, and so enters every effect under it again.
    void OnUnitChangedFormInside();
    bool IsEmpty() const { return unit == nullptr; }

    bool IsVoid() const { return isVoid; }
    void SetVoid(bool value) { isVoid = value; }

    /// Steps the tile effects from the last to the first, then drops those that are done.
    void StepStartTurn();
    /// False when an effect of the same type already lies here and absorbed the new one.
    bool AddTileEffect(ITileEffect& effect);
    bool HasTileEffects() const { return !tileEffects.empty(); }
    bool HasTileEffectOfType(TileEffectType type) const;
    /// Forgets the effects without telling them.
    void ClearTileEffects();

    /// Annihilates the occupant and empties the cell.
    void Destroy();

    UnitGrid& unitGrid;
    /// The designed cell; an empty definition in the spare rows.
    const GridSlotDefinition& definition;
    /// The unit that covers this cell. A large unit is in every cell of its footprint.
    Unit* unit = nullptr;
    const Vector2i position;
    std::unique_ptr<Spawner> spawner;
    /// In order of arrival, at most one of each type.
    std::vector<ITileEffect*> tileEffects;

private:
    void OnTileEffectRemoved(ITileEffect& effect);

    /// A hole, on which no unit may stand. Designed, or made by a skill.
    bool isVoid = false;
};

}  // namespace grix
