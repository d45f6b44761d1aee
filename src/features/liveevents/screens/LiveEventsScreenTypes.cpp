#include "features/liveevents/screens/LiveEventsScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/liveevents/screens/BossEventMenu.h"

namespace grix {

void RegisterLiveEventsScreenTypes() {
    engine::RegisterComponents<BossEventMenu, BossEventMenuView, BossEventElement>();
}

}  // namespace grix
