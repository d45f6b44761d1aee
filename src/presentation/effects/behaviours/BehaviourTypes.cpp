#include "presentation/effects/behaviours/BehaviourTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "presentation/effects/behaviours/lightning/EnabledInArea.h"
#include "presentation/effects/behaviours/lightning/Lightning.h"
#include "presentation/effects/behaviours/trails/SmokeTrail.h"
#include "presentation/effects/behaviours/trails/Trail.h"
#include "presentation/effects/behaviours/trails/TrailHierarchyScale.h"

namespace grix {

void RegisterBehaviourTypes() {
    engine::RegisterComponents<Trail, SmokeTrail, TrailHierarchyScale>();
    engine::RegisterComponents<Lightning, EnabledInArea>();
}

}  // namespace grix
