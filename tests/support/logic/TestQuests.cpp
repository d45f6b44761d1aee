/*
 * Registers a client-started quest in both the content's quest map and its full list.
 */
#include "support/logic/TestQuests.h"

#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"

namespace grix {

QuestConfig& AddClientQuest(GameConfig& content, const std::string& id) {
    QuestConfig& quest = content.Add(content.quests, id);
    quest.clientInstantiated = true;
    // Needs the Add above, since at() throws on a missing id.
    content.allQuests.push_back(content.quests.at(id));
    return quest;
}

}  // namespace grix
