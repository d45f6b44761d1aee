#include "features/bounties/screens/BountyScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/bounties/screens/BountyPortrait.h"

namespace grix {

void RegisterBountyScreens() {
    engine::RegisterComponents<BountyPortrait>();
}

}  // namespace grix
