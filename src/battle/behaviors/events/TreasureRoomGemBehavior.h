#pragma once

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct TreasureRoomGemBehaviorDefinition : UnitBehaviorDefinition {};

/// A gem of the treasure room, which breaks a little after it appears.
class TreasureRoomGemBehavior final : public DefinedBehavior<TreasureRoomGemBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void FixedUpdate() override;

private:
    int frames = 0;
    bool killed = false;
};

}  // namespace grix
