#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct UnitStatusBehaviorDefinition : UnitBehaviorDefinition {
    std::string setBackgroundEvent;
    /// Carried with the data.
    std::string resetBackgroundEvent;
    // The display modes, the first set one counting
    bool multiplier = false;
    bool spellpower = false;
    bool spellpowerBig = false;
    bool strength = false;
    bool none = false;
    bool wall = false;
    bool setFromStart = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, setBackgroundEvent, resetBackgroundEvent, multiplier, spellpower,
                        spellpowerBig, strength, none, wall, setFromStart);
};

/// Chooses what the unit's number plate shows.
class UnitStatusBehavior final : public DefinedBehavior<UnitStatusBehaviorDefinition> {
public:
    UnitStatusBehavior(Definition populated, Unit& unit);

    void OnEvent(std::string_view eventName) override;

private:
    void SetStatusMode();
};

}  // namespace grix
