#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/quests/QuestInstanceConfig.h"

namespace grix {

using QuestInstancePtr = std::shared_ptr<QuestInstanceConfig>;
using QuestInstanceList = std::vector<QuestInstancePtr>;

/// The quest instances that the client makes itself, anew for every load of the content. Each has its config's id as
/// its quest id and as its state id.
struct GameConfigQuestInstances {
    OrderedMap<std::string, QuestInstancePtr> questInstances;
    /// The same, in the content's order.
    QuestInstanceList allQuestInstances;

    /// Null for a quest that is the server's to instantiate, unless a developer's tool allows a fake one.
    static QuestInstancePtr CreateQuestInstance(const std::shared_ptr<const QuestConfig>& quest, bool allowFake);

    void Init(const GameConfig& gameConfig);
    /// A miss logs a warning.
    QuestInstancePtr GetQuestInstance(const std::string& questId) const;
    QuestInstanceList GetQuestInstancesByStateId(const std::string& stateId) const;
};

/// The client's instances of the quests that the rules name. Each may be null.
struct StandardQuestInstances {
    QuestInstancePtr dailyQuestTutorialQuest;
    QuestInstancePtr completeAllDailyQuestsQuest;
    /// By world.
    QuestInstanceList endOfWorldQuests;

    void Init(const GameConfig& gameConfig, const GameConfigQuestInstances& gameConfigQuestInstances);
    bool IsCompleteAllDailyQuest(const QuestInstanceConfig& quest) const;
};

}  // namespace grix
