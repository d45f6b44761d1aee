/*
 * Registers the quest screens' component types and designed assets with the engine, so that
 * templates can name them. Components go through `RegisterComponents` in two batches, while the
 * asset types go through `RegisterDataAssets`. The function keeps no state and creates no screen;
 * `RegisterQuestScreens` forwards to it.
 */
#include "features/quests/screens/QuestScreenTypes.h"

#include "content/catalogue/PromotionalAssets.h"
#include "engine/render/images/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/ComponentTypes.h"
#include "features/quests/screens/LiveEventQuestsHeaderWithScore.h"
#include "features/quests/screens/LiveEventQuestsMainTab.h"
#include "features/quests/screens/QuestClaimButton.h"
#include "features/quests/screens/QuestConfigDrivenVisualisation.h"
#include "features/quests/screens/QuestDetailsPopup.h"
#include "features/quests/screens/QuestElement.h"
#include "features/quests/screens/QuestElementLayout.h"
#include "features/quests/screens/QuestFindItemLocation.h"
#include "features/quests/screens/QuestNotificationElement.h"
#include "features/quests/screens/QuestObjectiveElement.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestRewardView.h"
#include "features/quests/screens/QuestSetup.h"
#include "features/quests/screens/QuestStateBehavior.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "features/quests/screens/QuestsTab.h"
#include "features/quests/screens/UnitProfileMenuQuestButton.h"

namespace grix {

// A component type that is new to these screens has to join one of the lists below before a
// template can name it.
void RegisterQuestScreenTypes() {
    // Some of these types share a header with another: `QuestTimer` and `QuestTag` are declared
    // with the tabbed view, so a type here need not have an include of its own name.
    engine::RegisterComponents<QuestOverviewMenu, QuestStoreLayoutTabbedView, QuestTimer, QuestTag, QuestsTab,
                               QuestElementSection, QuestElement, QuestElementContainer, QuestSequenceIcon,
                               QuestSequenceIcons, QuestLiveEventPointsLabel, QuestElementCheats, QuestClaimButton,
                               QuestStateBehavior, QuestElementLayout, QuestConfigVisualisationSlots,
                               CreatureIcon2DInstantiator, QuestObjectiveElement, QuestObjectiveIcon,
                               QuestObjectivesGoButton, QuestRewardView>();
    // `RewardStateBehavior` is declared beside `QuestStateBehavior`, although it dresses
    // battle-pass reward cells, so both lists rely on that one header.
    engine::RegisterComponents<QuestDetailsPopup, QuestDetailsPopupContainer, QuestNotificationElement,
                               QuestNotificationObjectiveText, LiveEventQuestsHeaderWithScore,
                               UnitProfileMenuQuestButton, QuestConfigDrivenVisualisation, FadeTextBehavior,
                               RewardStateBehavior, LiveEventQuestsMainTab, QuestFindItemLocation>();
    // The quest icons are a promotional-asset collection, which the screens' tests load without the catalogue.
    engine::RegisterDataAssets<QuestSetup, PromotionalAssets>();
}

}  // namespace grix
