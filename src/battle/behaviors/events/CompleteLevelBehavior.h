#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class GameEvents;

struct CompleteLevelBehaviorDefinition : UnitBehaviorDefinition {
    /// Set on the asset only: killing the unit wins the battle.
    bool whenKilled = true;

    void Describe(Archive& archive) override;
};

/// Wins the battle for the player when its unit is killed.
class CompleteLevelBehavior final : public DefinedBehavior<CompleteLevelBehaviorDefinition> {
public:
    CompleteLevelBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
        : DefinedBehavior(std::move(populated), unit), gameEvents(gameEvents) {}

    void OnKilled() override;

private:
    GameEvents& gameEvents;
};

}  // namespace grix
