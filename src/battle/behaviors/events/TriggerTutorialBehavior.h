/*
 * Ties one unit event name to one tutorial: `OnEvent` compares incoming names with `triggerEvent`
 * and hands the tutorial's name on when they match.
 */
#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct TriggerTutorialBehaviorDefinition : UnitBehaviorDefinition {
    std::string triggerEvent;
    std::string tutorialName;
    // Passed on with the name; nothing here records an earlier showing.
    bool showOnce = false;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, triggerEvent, tutorialName, showOnce);
};

/// Starts a tutorial on a unit event.
class TriggerTutorialBehavior final : public DefinedBehavior<TriggerTutorialBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void OnEvent(std::string_view eventName) override;
};

}  // namespace grix
