#include "features/debug/screens/DebugScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/debug/screens/BugReportPopup.h"
#include "features/debug/screens/CheatControlledSceneNode.h"
#include "features/debug/screens/CheatInfoPopup.h"
#include "features/debug/screens/DebugDropDown.h"
#include "features/debug/screens/DebugOverlay.h"
#include "features/debug/screens/DebugSettingsExperiment.h"
#include "features/debug/screens/DebugSettingsLiveEventsSection.h"
#include "features/debug/screens/DebugSettingsMenu.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/debug/screens/DebugSettingsProductsSection.h"
#include "features/debug/screens/DebugStatsOverlay.h"
#include "features/debug/screens/GuildChallengeParticipationDebugView.h"
#include "features/debug/screens/PlayerTemplatesMenu.h"

namespace grix {

void RegisterDebugScreenTypes() {
    engine::RegisterComponents<DebugSettingsMenu, DebugSettingsMenuSection, DebugSettingsMenuTab,
                               DebugSettingsMenuButton, DebugSettingsMenuValueWidget, DebugSettingsMenuLiveEventElement,
                               DebugSettingsExperiment, DebugSettingsExperimentButton, DebugSettingsLiveEventsSection,
                               DebugSettingsProductsSection, DebugStatsOverlay, PlayerTemplatesMenu,
                               PlayerTemplateElement, BugReportPopup, DebugOverlay, CheatInfoPopup,
                               CheatControlledSceneNode, DebugOptionView, DebugDropDown,
                               GuildChallengeParticipationDebugView, TransformPositionReporter>();
}

}  // namespace grix
