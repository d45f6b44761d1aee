#include "features/debug/screens/DebugScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/debug/screens/DebugSettingsExperiment.h"
#include "features/debug/screens/DebugSettingsLiveEventsSection.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/debug/screens/DebugSettingsProductsSection.h"
#include "features/debug/screens/DebugStatsOverlay.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"

namespace grix {

void RegisterDebugScreenTypes() {
    engine::RegisterComponents<DebugSettingsMenu, DebugSettingsMenuSection, DebugSettingsMenuTab,
                               DebugSettingsMenuButton, DebugSettingsMenuValueWidget, DebugSettingsMenuLiveEventElement,
                               DebugSettingsExperiment, DebugSettingsExperimentButton, DebugSettingsLiveEventsSection,
                               DebugSettingsProductsSection, DebugStatsOverlay, PlayerTemplatesMenu,
                               PlayerTemplateElement>();
}

}  // namespace grix
