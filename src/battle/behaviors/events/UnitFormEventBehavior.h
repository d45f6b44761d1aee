#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct UnitFormEventBehaviorDefinition : UnitBehaviorDefinition {
    // Sent when the unit takes each form
    std::string onBaseEvent;
    std::string onColumnEvent;
    std::string onInvalid;
    std::string onLarge_2x2Event;
    std::string onTLEvent;
    std::string onWallEvent;
    std::string onFuseEvent;
    /// Sends the event of the unit's current form.
    std::string receiveEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, onBaseEvent, onColumnEvent, onInvalid, onLarge_2x2Event, onTLEvent,
                        onWallEvent, onFuseEvent, receiveEvent);
};

/// Tells the other behaviours of the unit its form, as unit events.
class UnitFormEventBehavior final : public DefinedBehavior<UnitFormEventBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void OnSetForm(UnitForm form, const UnitState* oldState, UnitState& newState) override;
    void OnFuse() override;
    void OnEvent(std::string_view eventName) override;

private:
    const std::string& GetFormEvent(UnitForm form) const;
};

}  // namespace grix
