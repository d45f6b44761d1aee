#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitElement.h"

namespace grix {

struct CrusadeProgressionData;

/// How a crusade battle asks for creature drafts without knowing the screen that stages them: the draft picker's
/// screens answer these, and hand the picks back to `onDraftCompleted` once the player has chosen.
namespace CrusadeDraftRequests {

using OnDraftCompleted = std::function<void(const std::vector<UnitConfig>&)>;

/// Fill the line-up's slots of these elements, one pick each.
struct ToLineup {
    std::vector<UnitElement> elements;
    int maxChoices = 2;
    OnDraftCompleted onDraftCompleted;
    std::vector<UnitConfig> lineup;
    std::vector<std::string> sacrificed;
    std::shared_ptr<CrusadeProgressionData> crusade;
    std::vector<std::string> recentlySacrificed;
    /// The unit configs that the picks are taken from: the battle's own.
    std::vector<UnitConfig> fixedUnitProgression;
};

/// Open creature boxes, each reviving one imprisoned creature.
struct ToCollection {
    int numUnits = 1;
    int maxChoices = 2;
    OnDraftCompleted onDraftCompleted;
    std::vector<UnitConfig> lineup;
    std::vector<std::string> sacrificed;
    std::shared_ptr<CrusadeProgressionData> crusade;
    UnitElement fromElements = UnitElement::ALL;
    bool resetBackdropColors = true;
    bool canReplace = true;
};

extern StaticEvent<const ToLineup&> onDraftToLineup;
extern StaticEvent<const ToCollection&> onDraftToCollection;

}  // namespace CrusadeDraftRequests

}  // namespace grix
