#pragma once

#include <optional>

#include "content/world/DeepLink.h"
#include "progress/quests/GameConfigQuestInstances.h"

namespace grix {

class GameConfig;
class MenuSystems;
class UserProgressionData;
struct AQuestObjectiveConfig;

/// Takes the player from a quest or one of its objectives to where it is played, and back to the quest afterwards.
class QuestNavigationMenuUtils {
public:
    QuestNavigationMenuUtils(MenuSystems& menuSystems, UserProgressionData& userProgressionData,
                             const GameConfig& gameConfig)
        : menuSystems(&menuSystems), userProgressionData(&userProgressionData), gameConfig(&gameConfig) {}

    bool GoToQuest(const QuestInstancePtr& quest, std::optional<DeepLink> returnLink, bool cheat);
    /// False without an objective or when the link leads nowhere.
    bool GoToQuestObjective(const QuestInstancePtr& quest, const AQuestObjectiveConfig* objective,
                            std::optional<DeepLink> returnLink, bool cheat);
    /// The unit's profile for a quest about a unit, else the quests screen when the quest overview lists it.
    std::optional<DeepLink> GetNavigateToQuestLink(const QuestInstancePtr& quest) const;
    void ForceNavigateToQuest(const QuestInstancePtr& quest, bool invokeForceNavigation);

private:
    MenuSystems* menuSystems;
    UserProgressionData* userProgressionData;
    const GameConfig* gameConfig;
};

}  // namespace grix
