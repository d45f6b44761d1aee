#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class Board;
class GameEvents;

struct ColorBombBehaviorDefinition : UnitBehaviorDefinition {};

/// The match-five unit: dropped onto a unit, it becomes an attack column of that unit's element, and dropped onto
/// another colour bomb, one of all elements.
class ColorBombBehavior final : public DefinedBehavior<ColorBombBehaviorDefinition> {
public:
    ColorBombBehavior(Definition populated, Unit& unit, GameEvents& gameEvents);

    void OnUnitMoved() override { dropped = true; }
    void FixedUpdate() override;
    void Destroy() override;

private:
    /// Subscribed while the bomb waits; nothing to do.
    void OnStable(Board& /*board*/) {}
    /// The unit under the bomb that it takes its colour from, or null.
    Unit* FindColorSource() const;

    GameEvents& gameEvents;
    /// Moved, and waiting to come to rest.
    bool dropped = false;
};

}  // namespace grix
