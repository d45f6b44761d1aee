/*
 * Works out where a quest leads and sends the player there. GoToQuest picks an objective and hands
 * over to GoToQuestObjective, which follows the objective's own link with an encounter and a way
 * back. GetNavigateToQuestLink finds the place of the quest itself, which serves both as that way
 * back and as the goal of ForceNavigateToQuest.
 */
#include "features/quests/screens/QuestNavigationMenuUtils.h"

#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/store/StoreLayoutConfig.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/quests/QuestsProgressionData.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"

namespace grix {

bool QuestNavigationMenuUtils::GoToQuest(const QuestInstancePtr& quest, std::optional<DeepLink> returnLink,
                                         bool cheat) {
    // A null quest gives a null objective, which GoToQuestObjective answers with false.
    const AQuestObjectiveConfig* objective =
        quest != nullptr ? userProgressionData->quests.GetDefaultObjectiveForGoTo(quest) : nullptr;
    return GoToQuestObjective(quest, objective, std::move(returnLink), cheat);
}

bool QuestNavigationMenuUtils::GoToQuestObjective(const QuestInstancePtr& quest, const AQuestObjectiveConfig* objective,
                                                  std::optional<DeepLink> returnLink, bool cheat) {
    // Tested before the encounter is fetched, so a quest that leads nowhere asks for none.
    if (quest == nullptr || objective == nullptr || objective->goLink == std::nullopt) {
        return false;
    }
    std::shared_ptr<Encounter> encounter =
        userProgressionData->quests.GetQuestEncounter(quest, *objective, cheat, true);
    // A caller's link wins. The fallback can still be empty, when the quest has neither a unit nor
    // a listed place.
    if (!returnLink) {
        returnLink = GetNavigateToQuestLink(quest);
    }
    return menuSystems->NavigateTo(*objective->goLink, quest, std::move(encounter), std::move(returnLink));
}

std::optional<DeepLink> QuestNavigationMenuUtils::GetNavigateToQuestLink(const QuestInstancePtr& quest) const {
    if (quest == nullptr || quest->config == nullptr) {
        return std::nullopt;
    }
    const QuestConfig& config = *quest->config;
    // The unit comes first: a quest with one never reaches the layout lookup below.
    if (!config.GetUnitId().empty()) {
        return DeepLink::Create(gameConfig->GetUnit(config.GetUnitId(), true));
    }
    const StoreLayoutConfig* layout = gameConfig->GetQuestLayoutConfig();
    if (layout != nullptr) {
        for (const std::string& location : layout->GetDisplayLocations()) {
            // One matching location is enough, because the link is the same for each of them.
            if (config.IsVisibleIn(location)) {
                return DeepLink::Create(DeepLink::DeepLinkPart::Quests);
            }
        }
    }
    return std::nullopt;
}

void QuestNavigationMenuUtils::ForceNavigateToQuest(const QuestInstancePtr& quest, bool invokeForceNavigation) {
    std::optional<DeepLink> link = GetNavigateToQuestLink(quest);
    if (!link || !link->IsValid()) {
        return;
    }
    ForceNavigation::ForceNavigate(*link);
    if (invokeForceNavigation) {
        if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
            worldMenu->OnForceNavigate();
        }
    }
}

}  // namespace grix
