#pragma once

#include <memory>

#include "battle/skills/movers/ISkillMover.h"

namespace grix {

/// Builds the mover of a split from its definition. One per battle, owned by the `SkillHelper`.
class SkillMoverFactory {
public:
    explicit SkillMoverFactory(GameEvents& gameEvents) : gameEvents(gameEvents) {}

    /// The mover gets its own copy of the definition, with `data` applied, and aims at the split's targets. Null
    /// without a definition, and for one of an unknown class.
    std::unique_ptr<ISkillMover> CreateSkillMover(const SkillMoverDefinition* definition, const KeyValuePairs& data,
                                                  SkillInstance& skill, const TargetSize& size) const;

private:
    GameEvents& gameEvents;
};

}  // namespace grix
