#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct HUDItemBehaviorDefinition : UnitBehaviorDefinition {
    std::string showArrowEvent;
    std::string hideArrowEvent;
    /// The arrows that may show.
    bool useLeftArrow = false;
    bool useRightArrow = false;
    bool useUpArrow = false;
    bool useDownArrow = false;
    /// The arrows start at the unit instead of their place on the HUD.
    bool positionAtUnit = false;
    float positionAtUnitOffsetX = 0;
    float positionAtUnitOffsetY = 0;
    float scale = 1;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, showArrowEvent, hideArrowEvent, useLeftArrow, useRightArrow, useUpArrow,
                        useDownArrow, positionAtUnit, positionAtUnitOffsetX, positionAtUnitOffsetY, scale);
};

/// Shows on the HUD which way the unit's move behaviour will take it next.
class HUDItemBehavior final : public DefinedBehavior<HUDItemBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void OnEvent(std::string_view eventName) override;

    void ShowArrow();
    /// Keeps the last directions when the unit has no next move.
    void SetNextDirection();
    void HideAllArrows();

private:
    bool movingRight = false;
    bool movingLeft = false;
    bool movingUp = false;
    bool movingDown = false;
    bool unitPaused = false;
};

}  // namespace grix
